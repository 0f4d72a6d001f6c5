#pragma once
// What every run sets up before the first frame, whichever backend it uses: the data folder, the
// random seed, the language and control overrides, and the settings store.

namespace fw {
class Engine;
}

namespace fw::game {

struct Options;

// Returns false (after logging why) when a flag's value cannot be used.
bool ApplyStartupOptions(Engine& engine, const Options& options);

}  // namespace fw::game
