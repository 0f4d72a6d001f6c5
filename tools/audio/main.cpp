// fw_audiogen: renders the game's sound effects and music into the asset folder, finishes recorded
// voice lines, and measures clips.
//   fw_audiogen effects ASSETS               every effect under ASSETS/Sounds/
//   fw_audiogen music SCORES ASSETS          every score in SCORES rendered under ASSETS/Music/
//   fw_audiogen voice IN.wav OUT.ogg         trims, levels and encodes one spoken line
//   fw_audiogen measure FILE...              peak, loudness, length and loop seam of each file
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "Dsp.h"
#include "Effects.h"
#include "Loudness.h"
#include "Music.h"
#include "Voice.h"

namespace {

int Usage() {
    std::fputs("usage: fw_audiogen effects ASSETS | music SCORES ASSETS | voice IN OUT | measure FILE...\n", stderr);
    return 2;
}

double Db(double x) { return 20.0 * std::log10(std::fmax(x, 1e-9)); }

void Measure(const std::string& path) {
    fw::audio::Buffer b = fw::audio::ReadAudio(path);
    std::printf("%-48s %6.2f s  peak %6.2f dBFS  loudness %6.1f LUFS  seam %.4f / step %.4f\n", path.c_str(),
                b.Seconds(), Db(fw::audio::Peak(b)), fw::audio::IntegratedLoudness(b), fw::audio::SeamStep(b),
                fw::audio::LargestStep(b));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    try {
        if (args[0] == "effects" && args.size() == 2) {
            fw::audio::GenerateEffects(args[1]);
        } else if (args[0] == "music" && args.size() == 3) {
            fw::audio::GenerateMusic(args[1], args[2]);
        } else if (args[0] == "voice" && args.size() == 3) {
            fw::audio::FinishVoice(args[1], args[2]);
        } else if (args[0] == "measure" && args.size() >= 2) {
            for (std::size_t i = 1; i < args.size(); ++i) Measure(args[i]);
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fw_audiogen: %s\n", e.what());
        return 1;
    }
    return 0;
}
