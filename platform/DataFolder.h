#pragma once
// The application's private data folder, where the saves live. A process-wide setting: the window
// backend sets it from the platform's per-app folder, the --data-dir flag overrides it, tests point it
// at a temporary folder. Until then it is $XDG_DATA_HOME/fletchwin, else ~/.local/share/fletchwin.

#include <filesystem>

namespace fw {

class DataFolder {
public:
    // The folder, created (with its parents) on first use after each Set; a failure is logged once.
    static std::filesystem::path Path();
    // Takes effect at the next Path(); an empty path goes back to the default. Relative paths are made
    // absolute at once, so a later change of working folder does not move the saves.
    static void Set(std::filesystem::path path);
    // The folder used when none was set.
    static std::filesystem::path Default();
    // After a save has replaced a file: makes the change last where the platform needs a step for it.
    // Natively the synced rename already has (DataFolderPersist.cpp); in the browser this copies the
    // folder to IndexedDB (platform/web/WebDataFolderPersist.cpp).
    static void Persist();
};

}  // namespace fw
