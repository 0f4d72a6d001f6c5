/*
 * Finds asset files below one root folder and loads texts and audio clips from them. The
 * constructor fixes the root, Locate turns a relative path into an existing file, and the loaders
 * build on it. Texts are read anew on each call, clips are cached for the life of the object, and
 * textures are only remembered while someone else owns them.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

#ifndef FW_ASSETS_DIR
#define FW_ASSETS_DIR "assets"
#endif

namespace fw {
namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p.parent_path();
}

}  // namespace

// The environment variable wins, unchecked, over an assets folder beside the executable; the
// compiled-in FW_ASSETS_DIR is the last resort.
Resources::Resources() {
    if (const char* env = std::getenv("FLETCHWIN_ASSETS"); env && *env) {
        root_ = env;
        return;
    }
    std::error_code ec;
    auto beside = ExecutableDir() / "assets";
    // If the link could not be read, beside is just "assets" and would be looked up in the working
    // directory.
    if (!ExecutableDir().empty() && std::filesystem::is_directory(beside, ec)) {
        root_ = beside;
        return;
    }
    root_ = FW_ASSETS_DIR;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) const {
    return Locate(path, {".txt", ".tsv"});
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<const char*> extensions) const {
    // Resource paths never climb out of the asset folder.
    std::filesystem::path rel(path);
    // Joining an absolute path with operator/ would replace root_ altogether.
    if (rel.is_absolute()) return std::nullopt;
    for (auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    std::error_code ec;
    auto p = root_ / std::string(path);
    if (std::filesystem::is_regular_file(p, ec)) return p;
    for (const char* ext : extensions) {
        // The extension is appended, not exchanged: LoadClip("a.b") tries "a.b", "a.b.ogg", then
        // "a.b.wav".
        p = root_ / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path) const {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Resources::LoadText(std::string_view path) {
    if (auto text = TryLoadText(path)) return *text;
    ReportMissing(path);
    return {};
}

void Resources::ReportMissing(std::string_view path) {
    // insert tells whether the path is new, so each missing path is logged once.
    if (reported_.insert(std::string(path)).second) {
        Log::Error("Resource not found: \"" + std::string(path) + "\" (asset folder " + root_.string() + ")");
    }
}

std::shared_ptr<const AudioClip> Resources::LoadClip(std::string_view path) {
    std::string key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (auto file = Locate(path, {".ogg", ".wav"})) {
        clip = AudioClip::LoadFile(*file, key);  // an unreadable file says so itself
    } else {
        ReportMissing(path);
    }
    if (!clip) clip = AudioClip::Silent(key);
    clips_.emplace(std::move(key), clip);
    return clip;
}

std::shared_ptr<Texture> Resources::SharedTexture(std::string_view path) const {
    auto it = textures_.find(std::string(path));
    // lock gives null once the last owner has let the texture go.
    return it == textures_.end() ? nullptr : it->second.lock();
}

void Resources::ShareTexture(std::string_view path, const std::shared_ptr<Texture>& texture) {
    textures_[std::string(path)] = texture;
}

}  // namespace fw
