/*
 * Turns the path of a shipped page into a file: address and hands it to the device to open. A page
 * that cannot be located gives an empty address, which OpenLocalPage takes as failure without
 * asking the device.
 */
#include "menus/LocalPage.h"

#include "core/TranslationManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace fw::menus {

namespace {

// Letters, digits and the few marks a path may carry as they are; every other byte as %XX.
std::string PercentEncoded(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 give indexes from 0 to 15 below and not negative ones.
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // The high half of the byte comes first: a space is 32, so 32 >> 4 gives 2, 32 & 15
            // gives 0, and the result is %20.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string LocalPageUrl(Engine& engine, std::string_view assetPath) {
    const auto file = engine.resources().Locate(assetPath);
    if (!file) {
        engine.resources().ReportMissing(assetPath);
        return {};
    }
    return "file://" + PercentEncoded(std::filesystem::absolute(*file).string());
}

bool OpenLocalPage(Engine& engine, std::string_view assetPath) {
    const std::string url = LocalPageUrl(engine, assetPath);
    return !url.empty() && engine.device().OpenUrl(url);
}

std::string_view PageForLanguage(std::string_view germanPage, std::string_view otherPage) {
    return core::TranslationManager::Instance().usedLanguage() == "German" ? germanPage : otherPage;
}

}  // namespace fw::menus
