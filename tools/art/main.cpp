// fw_paint: draws the opponents' portrait sheets and parchments into an asset folder.
//   fw_paint <assets folder>      writes Opponents/<Level>/{boardFaces,Intro_Parchment,Win_Parchment,Lose_Parchment}.png
//                                 and Black_16x16.png
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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
    // The HUD's black fade stretches this over the screen.
    const std::vector<uint8_t> black = [] {
        std::vector<uint8_t> px(16 * 16 * 4, 0);
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        return px;
    }();
    if (fw::WritePng(root / "Black_16x16.png", black, 16, 16)) {
        std::printf("%s\n", (root / "Black_16x16.png").c_str());
    } else {
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
