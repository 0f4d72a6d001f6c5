#pragma once
// The pages the game ships (the about pages, the review page): files under the assets, opened in the
// system's browser as file: addresses through the device, never through a shell.

#include <string>
#include <string_view>

namespace fw {
class Engine;
}

namespace fw::menus {

// The page's file: address, its path percent-encoded; empty (and reported once) when it is missing.
std::string LocalPageUrl(Engine& engine, std::string_view assetPath);
// Opens the page; false when it is missing or the system would not open it.
bool OpenLocalPage(Engine& engine, std::string_view assetPath);
// "About/German.html" style: the German page when the text language is German, else the other one.
std::string_view PageForLanguage(std::string_view germanPage, std::string_view otherPage);

}  // namespace fw::menus
