#pragma once
// The levels (one per opponent, plus the tutorial) and their two stages. The names are also the level
// scenes' names, parts of resource paths and keys of the progress files, so they never change.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fw::core {

enum class Level : int32_t { Wilbur = 0, Bjorn = 1, Fitzroy = 2, Albert = 3, Leonard = 4, Tutorial = 5 };
enum class Stage : int32_t { One = 1, Two = 2 };

inline constexpr std::array<Level, 6> kAllLevels = {Level::Wilbur, Level::Bjorn,   Level::Fitzroy,
                                                    Level::Albert, Level::Leonard, Level::Tutorial};
// The five opponents in the order they are played.
inline constexpr std::array<Level, 5> kOpponentLevels = {Level::Wilbur, Level::Bjorn, Level::Fitzroy, Level::Albert,
                                                         Level::Leonard};
inline constexpr std::array<Stage, 2> kAllStages = {Stage::One, Stage::Two};

// "Wilbur", ..., "Tutorial"; "" for a value outside the enumeration.
constexpr std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Wilbur: return "Wilbur";
        case Level::Bjorn: return "Bjorn";
        case Level::Fitzroy: return "Fitzroy";
        case Level::Albert: return "Albert";
        case Level::Leonard: return "Leonard";
        case Level::Tutorial: return "Tutorial";
    }
    return "";
}

// "One" or "Two"; "" for a value outside the enumeration.
constexpr std::string_view StageName(Stage stage) {
    switch (stage) {
        case Stage::One: return "One";
        case Stage::Two: return "Two";
    }
    return "";
}

constexpr std::optional<Level> LevelFromName(std::string_view name) {
    for (Level level : kAllLevels) {
        if (LevelName(level) == name) return level;
    }
    return std::nullopt;
}

constexpr std::optional<Stage> StageFromName(std::string_view name) {
    for (Stage stage : kAllStages) {
        if (StageName(stage) == name) return stage;
    }
    return std::nullopt;
}

}  // namespace fw::core
