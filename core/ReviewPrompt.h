#pragma once
// The review prompt a store offers, as this game provides it for itself: the main menu arms it with
// how many launches and hours must pass before the first prompt and between prompts; it counts the
// launches and keeps its dates in the settings store, and says when the prompt is due. The prompt it
// brings up is the game's own (AskForReviewProcess).

#include <cstdint>
#include <string>

#include "core/ConfigurationManager.h"

namespace fw::core {

class ReviewPrompt {
public:
    using Date = ConfigurationManager::Date;

    struct Conditions {
        int32_t launchesBeforeFirstPrompt = 20;
        double hoursBeforeFirstPrompt = 200.0;  // since the first launch counted
        double hoursBetweenPrompts = 200.0;
        std::string title;    // translated texts of the prompt
        std::string message;
    };

    ReviewPrompt() = delete;

    // One launch of the game (once per run); the first one dates the record.
    static void CountLaunch(ConfigurationManager& config, Date now);
    // Whether the prompt may come now: the player has neither declined nor rated, enough launches
    // and hours have passed, and enough hours since the last prompt.
    static bool IsDue(const ConfigurationManager& config, const Conditions& conditions, Date now);
    // The prompt came now.
    static void MarkPrompted(ConfigurationManager& config, Date now);
    // The wall clock, to the second.
    static Date Now();
};

}  // namespace fw::core
