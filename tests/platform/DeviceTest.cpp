/*
 * Checks how a Device picks its language from locale names, which addresses it passes on to the
 * system, and what it records about vibration and quitting. A test builds its own Device and,
 * where the system's answers matter, hands it a fake backend through SetBackend. The Device takes
 * ownership of that backend, so a test that wants to read the backend's records later copies the
 * shared pointer to them first. A Device without a backend behaves as a headless one.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"

namespace fw {
namespace {

// A system that answers what the test says and counts what it was asked to do.
class FakeBackend : public DeviceBackend {
public:
    FakeBackend(std::vector<std::string> locales, bool vibrates) : locales_(std::move(locales)), vibrates_(vibrates) {}
    std::vector<std::string> PreferredLocales() override { return locales_; }
    bool CanVibrate() override { return vibrates_; }
    void Vibrate() override { ++*vibrations; }
    // The address is recorded before the answer is given, so an open that fails still leaves an
    // entry in the list.
    bool OpenUrl(const std::string& url) override {
        opened->push_back(url);
        return opensFine;
    }
    bool InternetReachable() override { return true; }

    // Held by shared_ptr because the backend itself is moved into the Device. A copy taken before
    // that move sees later changes and stays valid even if the backend is destroyed.
    std::shared_ptr<int> vibrations = std::make_shared<int>(0);
    std::shared_ptr<std::vector<std::string>> opened = std::make_shared<std::vector<std::string>>();
    // Has to be set before the backend is moved into the Device, since the test keeps no pointer
    // to the backend afterwards.
    bool opensFine = true;

private:
    std::vector<std::string> locales_;
    bool vibrates_;
};

// The rows vary separator, letter case, encoding suffix and modifier: de_AT.UTF-8 and DE-ch both
// give German. A locale with no entry gives an empty string, not an error.
TEST(DeviceTest, LocalesMapToTheTranslationTableLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"en", "English"},         {"en_US", "English"},       {"en-GB", "English"},
        {"de", "German"},          {"de_AT.UTF-8", "German"},  {"DE-ch", "German"},
        {"fr_CA", "French"},       {"es_MX", "Spanish"},       {"it_IT@euro", "Italian"},
        {"pt_BR", "Portuguese"},   {"nl_BE", "Dutch"},         {"ru", "Russian"},
        {"ja_JP", "Japanese"},     {"ko", "Korean"},           {"sv_FI", "Swedish"},
        {"nb_NO", "Norwegian"},    {"nn", "Norwegian"},        {"he_IL", "Hebrew"},
        {"iw", "Hebrew"},          {"in", "Indonesian"},       {"sr_RS", "SerboCroatian"},
        {"hr", "SerboCroatian"},   {"zh", "ChineseSimplified"}, {"zh_CN", "ChineseSimplified"},
        {"zh-Hans-HK", "ChineseTraditional"},  // the region says traditional
        {"zh_TW", "ChineseTraditional"},       {"zh-Hant", "ChineseTraditional"},
        {"C", ""},                 {"POSIX", ""},              {"", ""},
        {"sw_KE", ""},  // not in the list
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::LanguageForLocale(c.locale), c.language) << c.locale;
    }
    // Every name a locale maps to is one the table knows.
    auto names = Device::LanguageNames();
    // Catches a spelling that the mapping produces but the list of names lacks. Rows with an empty
    // language have no name to look up and are skipped.
    for (const auto& c : cases) {
        if (*c.language == 0) continue;
        EXPECT_NE(std::find(names.begin(), names.end(), std::string_view(c.language)), names.end());
    }
}

TEST(DeviceTest, LanguageIsTheFirstPreferredOneInTheList) {
    Device device;
    EXPECT_EQ(device.language(), "English");  // headless

    // The locales are tried in order of preference: sw_KE maps to nothing, de_DE gives German, and
    // so fr has no say.
    device.SetBackend(std::make_unique<FakeBackend>(std::vector<std::string>{"sw_KE", "de_DE", "fr"}, false));
    EXPECT_EQ(device.language(), "German");

    // With a backend present, a list holding no known locale gives Unknown, unlike the English of
    // a headless Device.
    device.SetBackend(std::make_unique<FakeBackend>(std::vector<std::string>{"sw_KE"}, false));
    EXPECT_EQ(device.language(), "Unknown");  // the text table then falls back to English

    device.SetBackend(std::make_unique<FakeBackend>(std::vector<std::string>{}, false));
    EXPECT_EQ(device.language(), "Unknown");
}

TEST(DeviceTest, LanguageOverrideTakesNamesAndCodesAndRefusesNonsense) {
    Device device;
    // The name is matched whatever its letter case, but language() answers in the spelling of the
    // table.
    EXPECT_TRUE(device.SetLanguageOverride("german"));
    EXPECT_EQ(device.language(), "German");
    EXPECT_TRUE(device.SetLanguageOverride("fr_FR"));
    EXPECT_EQ(device.language(), "French");

    LogCapture log;
    EXPECT_FALSE(device.SetLanguageOverride("Klingon"));
    // Unknown is an answer of language(), not a language, so it cannot be chosen either.
    EXPECT_FALSE(device.SetLanguageOverride("Unknown"));
    EXPECT_EQ(device.language(), "French");  // unchanged
    EXPECT_EQ(log.Count(LogLevel::Error, "Device: unknown language 'Klingon'"), 1);

    // An empty override removes the earlier one, and the Device is back at its headless default.
    EXPECT_TRUE(device.SetLanguageOverride(""));
    EXPECT_EQ(device.language(), "English");
}

// The scheme is accepted in either letter case, but it is not enough by itself: file: needs a full
// path after it, and a web address needs a host.
TEST(DeviceTest, OnlyFileAndWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"file:///android_asset/About/index.html", true},
        {"FILE:///home/a/About/German.html", true},
        {"http://example.org/", true},
        {"https://example.org/a?b=c&d=e", true},
        {"HTTPS://example.org", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"mailto:a@example.org", false},
        {"file:relative/page.html", false},
        {"http:///no-host", false},
        {"https://", false},
        {"-oProxyCommand=x", false},
        {"about:blank", false},
        {"/etc/passwd", false},
        {"https://example.org/a b", false},           // spaces must be encoded
        {"https://example.org/;\nrm -rf ~", false},  // control characters
        {"https://example.org/\xc3\xa4", false},     // raw bytes outside ASCII
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Device::IsOpenableUrl(c.url), c.opens) << c.url;
    }
    // 5,020 characters of well-formed address, refused for its length alone.
    EXPECT_FALSE(Device::IsOpenableUrl("https://example.org/" + std::string(5000, 'a')));
}

TEST(DeviceTest, RefusedAddressNeverReachesTheSystem) {
    Device device;
    auto backend = std::make_unique<FakeBackend>(std::vector<std::string>{"en"}, false);
    // Copied before the move, because backend is null once the Device owns it.
    auto opened = backend->opened;
    device.SetBackend(std::move(backend));

    LogCapture log;
    // The escape byte at the end shows up as a question mark in the expected message, so the raw
    // control character is not written to the log.
    EXPECT_FALSE(device.OpenUrl("javascript:alert(1)\x1b[2J"));
    EXPECT_TRUE(opened->empty());
    // The Device keeps its own list of opened addresses besides the fake's, and a refusal must
    // leave both empty.
    EXPECT_TRUE(device.openedUrls().empty());
    ASSERT_EQ(log.Count(LogLevel::Warning, "Device: refusing to open 'javascript:alert(1)?[2J'"), 1);

    EXPECT_TRUE(device.OpenUrl("file:///android_asset/About/index.html"));
    EXPECT_EQ(*opened, (std::vector<std::string>{"file:///android_asset/About/index.html"}));
    EXPECT_EQ(device.openedUrls().size(), 1u);
}

TEST(DeviceTest, FailureOfTheSystemToOpenAPageIsReported) {
    Device device;
    auto backend = std::make_unique<FakeBackend>(std::vector<std::string>{"en"}, false);
    backend->opensFine = false;
    device.SetBackend(std::move(backend));
    LogCapture log;
    // This address passes the Device's own check, so the false comes from the backend and the
    // warning differs from that of a refusal.
    EXPECT_FALSE(device.OpenUrl("https://example.org/"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Device: could not open 'https://example.org/'"), 1);
}

TEST(DeviceTest, VibrationIsRecordedAndReachesOnlyADeviceThatCanVibrate) {
    Device headless;
    EXPECT_FALSE(headless.canVibrate());
    // The Device counts the call even though nothing can vibrate, which lets a headless run check
    // that a vibration was asked for.
    headless.Vibrate();
    EXPECT_EQ(headless.vibrationCount(), 1);
    EXPECT_FALSE(headless.internetReachable());

    Device phone;
    auto backend = std::make_unique<FakeBackend>(std::vector<std::string>{"en"}, true);
    auto vibrations = backend->vibrations;
    phone.SetBackend(std::move(backend));
    EXPECT_TRUE(phone.canVibrate());
    phone.Vibrate();
    phone.Vibrate();
    // One count is kept by the fake and the other by the Device; they agree here because this
    // backend can vibrate.
    EXPECT_EQ(*vibrations, 2);
    EXPECT_EQ(phone.vibrationCount(), 2);
    EXPECT_TRUE(phone.internetReachable());
}

TEST(DeviceTest, QuitIsARequestTheLoopReads) {
    Device device;
    EXPECT_FALSE(device.quitRequested());
    // Asking to quit sets a flag and returns, so the code after the call still runs.
    device.RequestQuit();
    EXPECT_TRUE(device.quitRequested());
}

}  // namespace
}  // namespace fw
