/*
 * Answers for the device through a replaceable backend. Locale names from the backend are matched
 * against a fixed language table on the first request, and the result is kept until the backend
 * changes; an override takes precedence over it. Vibrations are counted whether or not the device
 * can perform them. Addresses must pass a check of length, characters and scheme before they are
 * recorded and handed on.
 */
#include "platform/Device.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace fw {
namespace {

// The language names a translation table header may use.
constexpr std::string_view kLanguageNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
};

struct CodeEntry {
    std::string_view code;  // ISO 639-1, and the older codes some systems still report
    std::string_view name;
};

// Codes must be lower case, because they are compared with a lowered locale. Several may share a
// name, as "he" and "iw" do. Chinese is absent: LanguageForLocale settles it by script or region
// before it searches here.
constexpr CodeEntry kCodes[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"}, {"eu", "Basque"}, {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"}, {"cs", "Czech"}, {"da", "Danish"}, {"nl", "Dutch"}, {"en", "English"},
    {"et", "Estonian"}, {"fo", "Faroese"}, {"fi", "Finnish"}, {"fr", "French"}, {"de", "German"},
    {"el", "Greek"}, {"he", "Hebrew"}, {"iw", "Hebrew"}, {"hu", "Hungarian"}, {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},
    {"lv", "Latvian"}, {"lt", "Lithuanian"}, {"no", "Norwegian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},
    {"pl", "Polish"}, {"pt", "Portuguese"}, {"ro", "Romanian"}, {"mo", "Romanian"}, {"ru", "Russian"},
    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
    {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"}, {"sv", "Swedish"}, {"th", "Thai"},
    {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

// In bytes; an address of exactly this length still passes.
constexpr size_t kMaxUrlLength = 4096;

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

// A short, printable form of an address for the log.
std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        // Line breaks and other control bytes become '?', which keeps the text on one log line. A
        // two-byte UTF-8 letter gives two of them.
        out += (u >= 0x20 && u < 0x7f) ? c : '?';
    }
    if (s.size() > 200) out += "...";
    return out;
}

}  // namespace

Device::Device() = default;
Device::~Device() = default;

// Forgets the resolved language, so the next language() without an override asks the new backend.
// An override stays in force.
void Device::SetBackend(std::unique_ptr<DeviceBackend> backend) {
    backend_ = std::move(backend);
    languageResolved_ = false;
}

std::span<const std::string_view> Device::LanguageNames() { return kLanguageNames; }

// Drops charset and modifier, lowers the rest and splits it at '_' or '-'. For example,
// "zh_TW.UTF-8" gives "zh" and "tw", hence ChineseTraditional, while "de_AT" gives "de", hence
// German.
std::string_view Device::LanguageForLocale(std::string_view locale) {
    // language[_-]script-or-region[_-]region[.charset][@modifier]
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    // The parts are views into this string, so it must outlive them. The returned names are
    // literals and stay valid.
    std::string lower = Lower(locale);
    std::vector<std::string_view> parts;
    std::string_view rest = lower;
    while (!rest.empty()) {
        size_t cut = rest.find_first_of("_-");
        parts.push_back(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    if (parts.empty()) return {};
    const std::string_view lang = parts[0];
    if (lang == "zh") {
        for (size_t i = 1; i < parts.size(); ++i) {
            // "mo" is the region Macao here; as a language in kCodes it stands for Romanian.
            // Starting at the second part keeps the two apart.
            if (parts[i] == "hant" || parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo")
                return "ChineseTraditional";
        }
        return "ChineseSimplified";
    }
    for (const auto& e : kCodes) {
        if (e.code == lang) return e.name;
    }
    return {};
}

// The first preferred locale with a known name wins: "cy" followed by "de_DE" gives German, since
// "cy" is not in the table. When none matches, "Unknown" is kept too, and the backend is not asked
// again.
void Device::ResolveLanguage() {
    systemLanguage_ = "Unknown";
    for (const auto& locale : backend().PreferredLocales()) {
        std::string_view name = LanguageForLocale(locale);
        if (!name.empty()) {
            systemLanguage_ = std::string(name);
            break;
        }
    }
    languageResolved_ = true;
}

// The reference is to a member, so its text can change with a later override or backend; copy it
// to keep it.
const std::string& Device::language() {
    if (!override_.empty()) return override_;
    if (!languageResolved_) ResolveLanguage();
    return systemLanguage_;
}

bool Device::SetLanguageOverride(std::string_view nameOrLocale) {
    if (nameOrLocale.empty()) {
        override_.clear();
        return true;
    }
    // Full names are tried before locales, in any letter case, and stored in the table's spelling:
    // "german" becomes "German". "Unknown" is a result, not a choice, so it is skipped.
    for (std::string_view name : kLanguageNames) {
        if (name != "Unknown" && Lower(name) == Lower(nameOrLocale)) {
            override_ = std::string(name);
            return true;
        }
    }
    std::string_view fromLocale = LanguageForLocale(nameOrLocale);
    if (!fromLocale.empty()) {
        override_ = std::string(fromLocale);
        return true;
    }
    Log::Error("Device: unknown language '" + Printable(nameOrLocale) +
               "'; give a name such as German or a code such as de");
    return false;
}

bool Device::canVibrate() { return backend().CanVibrate(); }

void Device::Vibrate() {
    ++vibrations_;
    if (backend().CanVibrate()) backend().Vibrate();
}

bool Device::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;  // no spaces, controls or raw non-ASCII bytes
    }
    if (StartsWithIgnoreCase(url, "file:/")) return true;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithIgnoreCase(url, scheme)) {
            std::string_view host = url.substr(scheme.size());
            return !host.empty() && host.front() != '/';
        }
    }
    return false;
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Device: refusing to open '" + Printable(url) +
                     "': only file:, http:// and https:// addresses are opened");
        return false;
    }
    // Recorded before the backend is asked, so the list also holds addresses that then failed to
    // open.
    openedUrls_.emplace_back(url);
    bool ok = backend().OpenUrl(openedUrls_.back());
    if (!ok) Log::Warning("Device: could not open '" + Printable(url) + "'");
    return ok;
}

bool Device::internetReachable() { return backend().InternetReachable(); }

}  // namespace fw
