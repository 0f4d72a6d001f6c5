// fw_paint: draws the game's pictures into an asset folder.
//   fw_paint <assets folder>           every picture below
//   fw_paint <assets folder> <group>   one group: opponents, icons, backdrops, group, credits, tips, hud
//     opponents  Opponents/<Level>/{boardFaces,Intro_Parchment,Win_Parchment,Lose_Parchment}.png
//     icons      Menus/Icons/<Name>Icon.png
//     backdrops  Menus/Textures/{MenuBackground,CreditsBackground}.png
//     group      Menus/Textures/GroupShot.png
//     credits    Menus/Textures/{Rudlo,Vemko,Kesti}_credits.png
//     tips       Menus/Textures/ArrowDrawBackDiagram.png
//     hud        Black_16x16.png, the HUD's black fade
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/render/ImageFile.h"
#include "tools/art/Backdrops.h"
#include "tools/art/Credits.h"
#include "tools/art/Diagram.h"
#include "tools/art/GroupShot.h"
#include "tools/art/Icons.h"
#include "tools/art/Pictures.h"

namespace {

namespace fs = std::filesystem;

// Writes pictures under the assets folder and counts what failed.
struct Writer {
    fs::path root;
    // Added to by every group run with this writer; main turns it into the exit status.
    int failures = 0;

    // A failure is counted and not thrown, so the remaining pictures are still attempted.
    void operator()(const fs::path& relative, const fw::art::Picture& p) {
        const fs::path file = root / relative;
        std::error_code ec;
        // Folders that already exist are no error. The error_code form reports a failure here
        // instead of throwing past the count.
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "fw_paint: cannot make %s: %s\n", file.parent_path().c_str(), ec.message().c_str());
            ++failures;
        } else if (fw::WritePng(file, p.rgba, p.width, p.height)) {
            std::printf("%s\n", file.c_str());
        } else {
            ++failures;
        }
    }
};

// The level name becomes the folder name, so each opponent needs a different one or its four
// pictures overwrite another's.
void Opponents(Writer& write) {
    for (const fw::art::Character& who : fw::art::Opponents()) {
        const fs::path dir = fs::path("Opponents") / std::string(who.level);
        write(dir / "boardFaces.png", fw::art::FaceSheet(who));
        write(dir / "Intro_Parchment.png", fw::art::ParchmentPicture(who, fw::art::Parchment::Intro));
        write(dir / "Win_Parchment.png", fw::art::ParchmentPicture(who, fw::art::Parchment::Win));
        write(dir / "Lose_Parchment.png", fw::art::ParchmentPicture(who, fw::art::Parchment::Lose));
    }
}

// The file name is built from the design's name: a design called "Foo" lands in FooIcon.png.
void Icons(Writer& write) {
    for (const fw::art::IconDesign& icon : fw::art::MenuIcons()) {
        write(fs::path("Menus/Icons") / (std::string(icon.name) + "Icon.png"), fw::art::IconPicture(icon));
    }
}

void Backdrops(Writer& write) {
    write("Menus/Textures/MenuBackground.png", fw::art::MenuBackground());
    write("Menus/Textures/CreditsBackground.png", fw::art::CreditsBackground());
}

void GroupShot(Writer& write) { write("Menus/Textures/GroupShot.png", fw::art::GroupShot()); }

// Each entry brings its own paint function, which is called only when its file is about to be
// written.
void Credits(Writer& write) {
    for (const fw::art::CreditsPortrait& p : fw::art::CreditsPortraits()) {
        write(fs::path("Menus/Textures") / (std::string(p.name) + "_credits.png"), p.paint());
    }
}

void Tips(Writer& write) { write("Menus/Textures/ArrowDrawBackDiagram.png", fw::art::ArrowDrawBackDiagram()); }

// The HUD's black fade stretches this over the screen.
void Hud(Writer& write) {
    fw::art::Picture black;
    black.width = black.height = 16;
    // Four bytes a pixel make 1024 bytes, all zero: black but fully transparent. The loop then
    // sets bytes 3, 7, ... 1023, the alpha of each of the 256 pixels, to opaque.
    black.rgba.assign(16 * 16 * 4, 0);
    for (size_t i = 3; i < black.rgba.size(); i += 4) black.rgba[i] = 255;
    write("Black_16x16.png", black);
}

struct Group {
    const char* name;
    void (*paint)(Writer&);
};
// The order here is the order of a full run. A new group must also be named in the usage line and
// the unknown-group message in main, which spell the names out by hand.
constexpr Group kGroups[] = {{"opponents", Opponents}, {"icons", Icons}, {"backdrops", Backdrops}, {"group", GroupShot}, {"credits", Credits}, {"tips", Tips}, {"hud", Hud}};

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means a wrong command line, 1 that at least one picture failed, and 0 that all
    // were written.
    if (argc != 2 && argc != 3) {
        std::fputs("usage: fw_paint <assets folder> [opponents|icons|backdrops|group|credits|tips|hud]\n", stderr);
        return 2;
    }
    Writer write{argv[1]};
    bool known = false;
    for (const Group& g : kGroups) {
        // Without a group argument nothing is skipped. With one, the name must match exactly,
        // capitals included.
        if (argc == 3 && std::strcmp(argv[2], g.name) != 0) continue;
        known = true;
        g.paint(write);
    }
    // Reached only when a group was given and matched nothing, because a run without one marks the
    // first entry as known. So argv[2] exists here.
    if (!known) {
        std::fprintf(stderr, "fw_paint: no group \"%s\" (opponents, icons, backdrops, group, credits, tips, hud)\n", argv[2]);
        return 2;
    }
    return write.failures == 0 ? 0 : 1;
}
