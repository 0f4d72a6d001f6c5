// fw_paint: draws the opponents' portrait sheets and parchments into an asset folder.
//   fw_paint <assets folder>      writes Opponents/<Level>/{boardFaces,Intro_Parchment,Win_Parchment,Lose_Parchment}.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/ImageFile.h"
#include "tools/art/Pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: fw_paint <assets folder>\n", stderr);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int failures = 0;
    for (const fw::art::Character& who : fw::art::Opponents()) {
        const std::filesystem::path dir = root / "Opponents" / std::string(who.level);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "fw_paint: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
            return 1;
        }
        auto write = [&](const char* name, const fw::art::Picture& p) {
            const std::filesystem::path file = dir / name;
            if (fw::WritePng(file, p.rgba, p.width, p.height)) {
                std::printf("%s\n", file.c_str());
            } else {
                ++failures;
            }
        };
        write("boardFaces.png", fw::art::FaceSheet(who));
        write("Intro_Parchment.png", fw::art::ParchmentPicture(who, fw::art::Parchment::Intro));
        write("Win_Parchment.png", fw::art::ParchmentPicture(who, fw::art::Parchment::Win));
        write("Lose_Parchment.png", fw::art::ParchmentPicture(who, fw::art::Parchment::Lose));
    }
    return failures == 0 ? 0 : 1;
}
