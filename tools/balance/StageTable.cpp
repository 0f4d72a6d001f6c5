/*
 * Turns the outcomes of single bot runs into averages per stage and skill, holds those against
 * fixed difficulty goals and writes both up as Markdown. Data goes one way: Summarise builds the
 * table, CheckGoals reads it both through Find and row by row, and Markdown prints the rows and
 * the goals it is handed. The stage-to-stage goal relies on Summarise adding rows in play order.
 * No state is kept between calls.
 */
#include "tools/balance/StageTable.h"

#include <cstdio>

namespace fw::balance {
namespace {

std::string Stage(const StageRow& r) {
    return std::string(core::LevelName(r.level)) + " " + (r.stage == core::Stage::One ? "1" : "2");
}

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf, not
// written past the buffer.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Percent(double share) { return Format("%.0f%%", 100.0 * share); }

}  // namespace

// Returns null for a combination that was not played. The pointer goes into rows, so it is good
// only while that vector is left unchanged.
const StageRow* StageTable::Find(core::Level level, core::Stage stage, size_t skill) const {
    for (const StageRow& r : rows) {
        if (r.level == level && r.stage == stage && r.skill == skill) return &r;
    }
    return nullptr;
}

// runs, skillOf and outcomes are read by the same index, so the last two must be at least as long
// as runs. A run's skill is taken from skillOf; the BotSkill inside the run is not compared.
StageTable Summarise(const std::vector<SkillLevel>& skills, size_t middle, const std::vector<StageRun>& runs,
                     const std::vector<size_t>& skillOf, const std::vector<StageOutcome>& outcomes) {
    StageTable table;
    table.skills = skills;
    table.middle = middle;
    for (core::Level level : core::kOpponentLevels) {
        for (core::Stage stage : core::kAllStages) {
            for (size_t s = 0; s < skills.size(); ++s) {
                StageRow row{.level = level, .stage = stage, .skill = s};
                int boards = 0, killed = 0, escaped = 0;
                for (size_t i = 0; i < runs.size(); ++i) {
                    if (runs[i].level != level || runs[i].stage != stage || skillOf[i] != s) continue;
                    const StageOutcome& o = outcomes[i];
                    ++row.runs;
                    row.wallSeconds += o.wallSeconds;
                    // A run stopped at the cap counts in runs and wall time only. Of 20 runs with
                    // 2 not ended and 9 won, the win rate is 9 / 20 = 45%, while scores, length
                    // and arrows are divided by 18.
                    if (!o.ended) {
                        ++row.notEnded;
                        continue;
                    }
                    row.wins += o.won ? 1 : 0;
                    row.player += o.player;
                    row.opponent += o.opponent;
                    row.gameSeconds += o.gameSeconds;
                    row.arrows += o.arrows;
                    boards += o.boards;
                    killed += o.killed;
                    escaped += o.escaped;
                }
                // Without this, a quick look at one opponent would list the others as rows of
                // zeros, and CheckGoals would take them for lost stages.
                if (row.runs == 0) continue;
                const int ended = row.runs - row.notEnded;
                if (ended > 0) {
                    row.player /= ended;
                    row.opponent /= ended;
                    row.gameSeconds /= ended;
                    row.arrows /= ended;
                }
                row.wallSeconds /= row.runs;
                // Shares are pooled over the runs, not averaged run by run: 2 of 4 boards and 9 of
                // 16 give 11 / 20 = 55%. With no boards both shares stay 0.
                if (boards > 0) {
                    row.killedShare = double(killed) / boards;
                    row.escapedShare = double(escaped) / boards;
                }
                table.rows.push_back(row);
            }
        }
    }
    return table;
}

// Needs at least one skill, a valid middle index, and skills ordered from weakest to strongest,
// since the ends of the list are taken as those two. The same seven goals come back in the same
// order whatever the result; the offending stages are named in the text.
std::vector<Goal> CheckGoals(const StageTable& t) {
    std::vector<Goal> goals;
    const size_t weakest = 0, strongest = t.skills.size() - 1;
    const StageRow* first = t.Find(core::Level::Wilbur, core::Stage::One, t.middle);
    const StageRow* last = t.Find(core::Level::Leonard, core::Stage::Two, t.middle);
    const std::string who = t.skills[t.middle].name + " skill";
    // The test uses the exact rate and the text a rounded one: 43 wins of 48 is 0.896, which
    // prints as 90% and is still not met. A stage that was not played shows "-" and is not met.
    goals.push_back({who + " wins Wilbur 1 at least 90% of the time (" + (first ? Percent(first->winRate()) : "-") + ")",
                     first && first->winRate() >= 0.9});
    goals.push_back({who + " wins Leonard 2 25% to 45% of the time (" + (last ? Percent(last->winRate()) : "-") + ")",
                     last && last->winRate() >= 0.25 && last->winRate() <= 0.45});
    // Each stage harder than the one before: a rise, or a stage only as hard as the one before (two stages
    // won every time included), is out of line.
    std::string rises, level;
    const StageRow* before = nullptr;
    for (const StageRow& r : t.rows) {
        if (r.skill != t.middle) continue;
        // Only neighbouring stages are compared, so rates of 90%, 50%, 60%, 55% give one rise. The
        // tolerance is far below a real difference: with 40 runs one win moves the rate by 0.025.
        if (before && r.winRate() > before->winRate() + 1e-9) {
            rises += (rises.empty() ? "" : ", ") + Stage(*before) + " to " + Stage(r);
        } else if (before && r.winRate() > before->winRate() - 1e-9) {
            level += (level.empty() ? "" : ", ") + Stage(*before) + " to " + Stage(r);
        }
        before = &r;
    }
    goals.push_back({who + "'s win rate falls from each stage to the next" +
                         (rises.empty() ? "" : " (rises: " + rises + ")") +
                         (level.empty() ? "" : " (level: " + level + ")"),
                     rises.empty() && level.empty()});
    std::string always, never, shortOrLong, unfinished;
    for (const StageRow& r : t.rows) {
        // An unfinished run is not a win, so one of them is enough to keep a stage off this list.
        if (r.skill == weakest && r.runs > 0 && r.wins == r.runs) always += (always.empty() ? "" : ", ") + Stage(r);
        if (r.skill == strongest && r.wins == 0) never += (never.empty() ? "" : ", ") + Stage(r);
        // A stage with no ended run has a mean length of 0, so it is listed here as "0 s" as well
        // as among the unfinished ones.
        if (r.skill == t.middle && (r.gameSeconds < 60.0 || r.gameSeconds > 180.0)) {
            shortOrLong += (shortOrLong.empty() ? "" : ", ") + Stage(r) + " " + Format("%.0f s", r.gameSeconds);
        }
        if (r.notEnded > 0) unfinished += (unfinished.empty() ? "" : ", ") + Stage(r);
    }
    goals.push_back({"no stage is won in every run by the " + t.skills[weakest].name + " skill" +
                         (always.empty() ? "" : " (" + always + ")"),
                     always.empty()});
    goals.push_back({"no stage is lost in every run by the " + t.skills[strongest].name + " skill" +
                         (never.empty() ? "" : " (" + never + ")"),
                     never.empty()});
    goals.push_back({who + "'s stages last 60 to 180 s on average" +
                         (shortOrLong.empty() ? "" : " (" + shortOrLong + ")"),
                     shortOrLong.empty()});
    goals.push_back({"every stage ends" + (unfinished.empty() ? "" : " (not always: " + unfinished + ")"),
                     unfinished.empty()});
    return goals;
}

std::string Markdown(const StageTable& t, const std::vector<Goal>& goals, const std::string& command, int seeds,
                     int middleSeeds) {
    std::string md = "# How hard each stage is\n\n";
    md += "The bot played every stage of every opponent from a fresh data folder, " + std::to_string(seeds) +
          " seeds (1 to " + std::to_string(seeds) + ") at each of " + std::to_string(t.skills.size()) + " skills";
    // Continues the sentence begun above, whose full stop comes with the next piece, so this text
    // must not end in one.
    if (middleSeeds != seeds) {
        md += ", the " + t.skills[t.middle].name + " one " + std::to_string(middleSeeds) + " (1 to " +
              std::to_string(middleSeeds) + "): its win rates are what the goals compare, stage with stage";
    }
    md += ". Made by `" + command + "` (`make balance`).\n\n";
    md += "Skills: ";
    for (size_t s = 0; s < t.skills.size(); ++s) {
        md += (s ? ", " : "") + t.skills[s].name + " (aim error " + Format("%.2f m", t.skills[s].skill.aimError) +
              ", " + Format("%.1f s", t.skills[s].skill.thinkSeconds) + " between shots)";
    }
    md += ".\n\n![Win rate per stage](balance.png)\n\n";
    md += "| stage | skill | won | player | opponent | boards shot down | boards escaped | length (s) | bot's arrows |\n";
    md += "|---|---|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const StageRow& r : t.rows) {
        // The cells must keep the order of the header row. The count of unfinished runs goes
        // inside the last cell, so the table keeps its nine columns.
        md += "| " + Stage(r) + " | " + t.skills[r.skill].name + " | " + Percent(r.winRate()) + " | " +
              Format("%.0f", r.player) + " | " + Format("%.0f", r.opponent) + " | " + Percent(r.killedShare) + " | " +
              Percent(r.escapedShare) + " | " + Format("%.0f", r.gameSeconds) + " | " + Format("%.1f", r.arrows) +
              (r.notEnded ? " (" + std::to_string(r.notEnded) + " not ended)" : "") + " |\n";
    }
    md += "\nThe means are over the runs that ended; a tie is a loss. Boards shot down and escaped are shares of all "
          "the boards in play, a catapult's ducks included.\n\n## Goals\n\n";
    for (const Goal& g : goals) md += std::string("- ") + (g.met ? "met" : "**not met**") + ": " + g.text + "\n";
    return md;
}

}  // namespace fw::balance
