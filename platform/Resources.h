#pragma once
// Resources by path under the asset folder ("Translations", "Levels/Wilbur.json"). A missing
// resource is reported once, clearly, and reads as empty.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace fw {

class AudioClip;
class Texture;

class Resources {
public:
    Resources();

    // The asset folder: $FLETCHWIN_ASSETS, else "assets" beside the executable, else the source tree's.
    const std::filesystem::path& root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The file for a resource path, trying the path as given and then with .txt and .tsv.
    std::optional<std::filesystem::path> Locate(std::string_view path) const;
    // The same with these endings tried after the path as given.
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                std::initializer_list<const char*> extensions) const;
    bool Exists(std::string_view path) const { return Locate(path).has_value(); }
    // The text of a resource; empty (with one error line per path) when it is missing.
    std::string LoadText(std::string_view path);
    // Same, without the error line: for optional files.
    std::optional<std::string> TryLoadText(std::string_view path) const;
    // A sound by path ("Sounds/thump SMALL": .ogg or .wav), decoded once and shared. A missing or
    // unreadable one is reported once and plays as silence; never null.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
    // Reports a missing resource once per path.
    void ReportMissing(std::string_view path);
    // Pictures loaded by path are shared while anything holds them, so that loading one again (the
    // opponent's face sheet when a level starts) neither reads its file nor uploads it again.
    std::shared_ptr<Texture> SharedTexture(std::string_view path) const;
    void ShareTexture(std::string_view path, const std::shared_ptr<Texture>& texture);

private:
    std::filesystem::path root_;
    std::unordered_set<std::string> reported_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::unordered_map<std::string, std::weak_ptr<Texture>> textures_;
};

}  // namespace fw
