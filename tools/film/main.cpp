// fw_film: films the shot that the tutorial's first board shows, for either hand, in the game itself,
// and writes the sheets into an asset folder:
//   fw_film <assets folder>   VideoTextures/{Shooting1,Shooting2,Shooting3,ShootingL1,ShootingL2,ShootingL3}.png
// It draws offscreen (no display needed) and writes the same bytes every run of the same build.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/render/ImageFile.h"
#include "tools/film/FilmRecorder.h"

// The GL driver keeps a few small blocks to the end of the process, as under the render tests.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fw_film <assets folder>\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fw::Log::SetStderrLevel(fw::LogLevel::Error);  // the game's own chatter while it plays for the camera
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "VideoTextures";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "fw_film: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const bool rightHanded : {true, false}) {
        fw::film::Film film;
        std::string error;
        if (!fw::film::RecordFilm(rightHanded, film, error)) {
            std::fprintf(stderr, "fw_film: the %s-handed film: %s\n", rightHanded ? "right" : "left", error.c_str());
            ++failures;
            continue;
        }
        for (int s = 0; s < fw::film::kSheets; ++s) {
            const std::filesystem::path file = dir / (fw::film::SheetName(s, rightHanded) + ".png");
            const fw::art::Picture& sheet = film.sheets[size_t(s)];
            if (fw::WritePng(file, sheet.rgba, sheet.width, sheet.height)) {
                std::printf("%s\n", file.c_str());
            } else {
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
