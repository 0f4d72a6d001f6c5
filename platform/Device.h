#pragma once
// The device the game runs on: its language, vibration, quitting, opening a page in the browser and
// whether the internet is reachable. A backend answers for the real system; without one the answers
// are the headless ones (English, no vibration, no internet), and every request is recorded.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// What the operating system tells and does. The defaults are the headless answers.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    // The user's languages, most preferred first, as locale names ("de_DE", "pt-BR", "en").
    virtual std::vector<std::string> PreferredLocales() { return {"en"}; }
    virtual bool CanVibrate() { return false; }
    virtual void Vibrate() {}
    // Only ever called with an address that passed Device::IsOpenableUrl.
    virtual bool OpenUrl(const std::string& /*url*/) { return true; }
    virtual bool InternetReachable() { return false; }
    // Whether the game can end itself, as an application (a phone's or a desktop's) can and a page in
    // a browser cannot.
    virtual bool CanQuit() { return true; }
};

class Device {
public:
    Device();
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Replaces the backend (null: the headless one) and asks it for the language again.
    void SetBackend(std::unique_ptr<DeviceBackend> backend);

    // The language as the text table names its columns ("English", "German", ...); "Unknown" when
    // the system prefers only languages outside the list.
    const std::string& language();
    // A language name or locale ("German", "de", "de_AT"); empty goes back to the system's.
    // An unknown one logs an error, changes nothing and returns false.
    bool SetLanguageOverride(std::string_view nameOrLocale);

    bool canVibrate();
    // One short vibration where the device can; recorded either way.
    void Vibrate();
    int vibrationCount() const { return vibrations_; }

    // Whether the game offers to quit (its Quit boards).
    bool canQuit() { return backend().CanQuit(); }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens a file:, http: or https: address in the system's browser; anything else is refused with
    // a warning. The address goes to the system as it is, never through a shell.
    bool OpenUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    static bool IsOpenableUrl(std::string_view url);

    // False where it cannot be known.
    bool internetReachable();

    // ---- the language table ---------------------------------------------------------------------
    // Every language name, spelled as the translation table's header spells it.
    static std::span<const std::string_view> LanguageNames();
    // "de", "de_DE", "de-AT.UTF-8", "zh_TW", "zh-Hans" → the language name; "" when unknown.
    static std::string_view LanguageForLocale(std::string_view locale);

private:
    DeviceBackend& backend() { return backend_ ? *backend_ : nullBackend_; }
    void ResolveLanguage();

    std::unique_ptr<DeviceBackend> backend_;
    DeviceBackend nullBackend_;
    std::string systemLanguage_;
    bool languageResolved_ = false;
    std::string override_;
    int vibrations_ = 0;
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
};

}  // namespace fw
