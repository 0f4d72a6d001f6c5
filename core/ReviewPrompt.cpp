/*
 * Works out from counters and dates in the settings store whether the rating prompt may appear.
 * CountLaunch writes the launch count and the first date, MarkPrompted writes the last prompt
 * date, and IsDue only reads them. kEarliestDate stands for a date not yet set.
 */
#include "core/ReviewPrompt.h"

#include <chrono>
#include <limits>

namespace fw::core {

namespace {

double HoursBetween(ReviewPrompt::Date from, ReviewPrompt::Date to) {
    // Fractions are kept: 5400 seconds give 1.5 hours.
    return std::chrono::duration<double, std::ratio<3600>>(to - from).count();
}

}  // namespace

void ReviewPrompt::CountLaunch(ConfigurationManager& config, Date now) {
    // Lives to the end of the function, so both setters run inside it.
    const ConfigurationManager::SaveBatch batch(config);
    const int32_t launches = config.reviewPrompt_launches();
    // At the maximum the count stays put, as signed overflow is undefined.
    if (launches < std::numeric_limits<int32_t>::max()) config.SetReviewPrompt_launches(launches + 1);
    if (config.reviewPrompt_dateOfFirstLaunch() == ConfigurationManager::kEarliestDate) {
        config.SetReviewPrompt_dateOfFirstLaunch(now);
    }
}

bool ReviewPrompt::IsDue(const ConfigurationManager& config, const Conditions& conditions, Date now) {
    if (config.askForReview_hasUserDeclinedToRate() || config.askForReview_hasUserRatedCurrentVersion()) return false;
    if (config.reviewPrompt_launches() < conditions.launchesBeforeFirstPrompt) return false;
    const Date first = config.reviewPrompt_dateOfFirstLaunch();
    // With 200 hours asked for, 199.5 hours is too early and exactly 200 is enough.
    if (first == ConfigurationManager::kEarliestDate || HoursBetween(first, now) < conditions.hoursBeforeFirstPrompt)
        return false;
    const Date last = config.reviewPrompt_dateOfLastPrompt();
    return last == ConfigurationManager::kEarliestDate || HoursBetween(last, now) >= conditions.hoursBetweenPrompts;
}

void ReviewPrompt::MarkPrompted(ConfigurationManager& config, Date now) { config.SetReviewPrompt_dateOfLastPrompt(now); }

ReviewPrompt::Date ReviewPrompt::Now() {
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace fw::core
