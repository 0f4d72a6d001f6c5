// The game's own review prompt: it counts the launches, dates the first one, and is due only after
// enough launches and hours, and enough hours after the last prompt, unless the player has declined
// or rated.
#include <gtest/gtest.h>

#include <chrono>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "core/ReviewPrompt.h"
#include "SettingsFolder.h"

namespace fw::test {
namespace {

using core::ConfigurationManager;
using core::ReviewPrompt;
using std::chrono::hours;

// Each test gets its own settings store in a temporary folder, because CountLaunch, IsDue and
// MarkPrompted keep their whole record in ConfigurationManager.
class ReviewPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseSettingsIn(folder.path());
    }
    // Runs before the folder member is destroyed, so the shared instance is dropped while its
    // folder still exists.
    void TearDown() override { ConfigurationManager::Reset(); }
    ConfigurationManager& config() { return ConfigurationManager::Instance(); }

    TempFolder folder;
    // A fixed instant instead of the clock, so the hour limits below can be tested exactly.
    const ReviewPrompt::Date now = ReviewPrompt::Date{std::chrono::seconds{1800000000}};
};

TEST_F(ReviewPromptTest, EveryLaunchCountsAndTheFirstDatesTheRecord) {
    ReviewPrompt::CountLaunch(config(), now);
    // Five hours later the count goes up, but the date of the first launch must stay at the
    // earlier now.
    ReviewPrompt::CountLaunch(config(), now + hours(5));
    EXPECT_EQ(config().reviewPrompt_launches(), 2);
    EXPECT_EQ(config().reviewPrompt_dateOfFirstLaunch(), now);
    // Replaces the instance with a new one on the same folder, so the 2 read next has to come from
    // what was stored and not from memory.
    ConfigurationManager::Reset(ConfigurationManager::Setup{.dataFolder = folder.path(),
                                                            .savePassword = "a test password, not the game's"});
    EXPECT_EQ(config().reviewPrompt_launches(), 2) << "kept in the settings store";
}

TEST_F(ReviewPromptTest, IsDueAfterTwentyLaunchesAndTwoHundredHoursAndAgainTwoHundredHoursAfterAPrompt) {
    // The rows sit on the limits, which are inclusive: 20 launches and 200 hours are due, while 19
    // launches fail even after 500 hours, and 199 hours fail even with 20 launches. The last four
    // rows are well past both, so just the last prompt, the refusal or the rating decides.
    const struct {
        int launches;
        hours sinceFirst;
        int sinceLastPrompt;  // hours; -1 for never prompted
        bool declined, rated;
        bool due;
    } cases[] = {
        {20, hours(200), -1, false, false, true},
        {19, hours(500), -1, false, false, false},
        {20, hours(199), -1, false, false, false},
        {40, hours(900), 199, false, false, false},
        {40, hours(900), 200, false, false, true},
        {40, hours(900), -1, true, false, false},
        {40, hours(900), -1, false, true, false},
    };
    ReviewPrompt::Conditions conditions;  // 20 launches, 200 hours, 200 hours between
    // The rows share one store, so each must write all five settings; a declined flag left from
    // one row would otherwise decide the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.launches) + " launches, " + std::to_string(c.sinceFirst.count()) + " h, last " +
                     std::to_string(c.sinceLastPrompt));
        config().SetReviewPrompt_launches(c.launches);
        config().SetReviewPrompt_dateOfFirstLaunch(now - c.sinceFirst);
        // "Never prompted" is stored as the earliest date, not as a missing value.
        config().SetReviewPrompt_dateOfLastPrompt(c.sinceLastPrompt < 0 ? ConfigurationManager::kEarliestDate
                                                                        : now - hours(c.sinceLastPrompt));
        config().SetAskForReview_hasUserDeclinedToRate(c.declined);
        config().SetAskForReview_hasUserRatedCurrentVersion(c.rated);
        EXPECT_EQ(ReviewPrompt::IsDue(config(), conditions, now), c.due);
    }
}

TEST_F(ReviewPromptTest, NeverDueBeforeTheFirstLaunchIsDatedAndNotTwiceInARow) {
    ReviewPrompt::Conditions conditions;
    config().SetReviewPrompt_launches(50);
    EXPECT_FALSE(ReviewPrompt::IsDue(config(), conditions, now)) << "no first launch on record";
    config().SetReviewPrompt_dateOfFirstLaunch(now - hours(300));
    // Asserted, so that the refusal below can be put down to MarkPrompted and not to an unmet
    // condition.
    ASSERT_TRUE(ReviewPrompt::IsDue(config(), conditions, now));
    ReviewPrompt::MarkPrompted(config(), now);
    // The first launch is now 301 hours old, but the last prompt just one hour, short of the 200
    // between prompts.
    EXPECT_FALSE(ReviewPrompt::IsDue(config(), conditions, now + hours(1)));
}

}  // namespace
}  // namespace fw::test
