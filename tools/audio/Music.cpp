/*
 * Turns score files into finished stereo clips. For each score the notes are rendered one at a
 * time and summed into a single buffer, which then gets its loop fold or fade, its room and its
 * level, in that order. A score with two outputs is written twice, first with a bird layer on top
 * and then plain. The random draws come from the score's seed and follow the order of its notes,
 * so reordering the notes changes their timing and strength.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "AudioFile.h"
#include "BirdSong.h"
#include "Dsp.h"
#include "Instruments.h"
#include "Loudness.h"
#include "Rng.h"

namespace fw::audio {
namespace {

constexpr double kQuality = 0.12;        // Vorbis q ≈ 1.2: about 48 kbit/s stereo at this rate
constexpr double kBirdsUnderMusic = 9.0;  // LU the bird layer sits below the music
constexpr double kBirdsOnlySeconds = 40.0;
constexpr double kTailSeconds = 6.0;      // longest ring-out folded back into a loop's start

// Each pass measures afresh, because the limiter of the pass before has changed the loudness. A
// buffer at -22 LUFS with a target of -16 gets +6 dB, a factor of about 2. The limiter runs last,
// so the final loudness can differ a little from the target.
void Level(Buffer& b, double targetLufs) {
    // Gain, then the soft knee; twice, since the knee takes a little loudness off the loudest songs.
    for (int pass = 0; pass < 3; ++pass) {
        double now = IntegratedLoudness(b);
        b.Scale(static_cast<float>(std::pow(10.0, (targetLufs - now) / 20.0)));
        SoftLimit(b, 0.6f, 0.93f);
    }
}

void Write(const Buffer& b, const std::string& assetDir, const std::string& name) {
    auto path = std::filesystem::path(assetDir) / "Music" / (name + ".ogg");
    std::filesystem::create_directories(path.parent_path());
    WriteOgg(path.string(), b, kQuality);
    std::printf("Music/%-24s %6.2f s  %6.1f LUFS  peak %6.2f dBFS\n", name.c_str(), b.Seconds(), IntegratedLoudness(b),
                20.0 * std::log10(std::fmax(Peak(b), 1e-9f)));
}

Buffer BirdLayer(double seconds, double density, unsigned seed, bool loop) {
    Buffer birds = RenderBirds(kMusicRate, seconds, density, seed);
    auto frames = static_cast<std::size_t>(seconds * kMusicRate);
    if (loop) FoldLoop(birds, frames);
    ApplyRoom(birds, 0.25, 1.4, 0.3, loop);
    return birds;
}

// Adds by raw sample index, so both buffers must share rate and channel count. Where the lengths
// differ, the shorter one sets the range and the rest of `into` stays as it was.
void MixInto(Buffer& into, const Buffer& add, double gainDb) {
    auto g = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    std::size_t n = std::min(into.samples.size(), add.samples.size());
    for (std::size_t i = 0; i < n; ++i) into.samples[i] += add.samples[i] * g;
}

}  // namespace

Buffer RenderSong(const Score& sc) {
    double length = sc.Seconds();
    auto loopFrames = static_cast<std::size_t>(std::llround(length * kMusicRate));
    double total = length + (sc.loop ? kTailSeconds : sc.ending);
    Buffer mix(kMusicRate, 2, static_cast<std::size_t>(total * kMusicRate));
    Instruments band(kMusicRate, sc.seed);
    // A generator apart from the band's own: the noise an instrument draws does not shift the
    // timing and strength of later notes.
    Rng feel(sc.seed + 1000u);
    for (const ScoreNote& n : sc.notes) {
        // The lookup is dereferenced unchecked: every note must name a declared voice, which
        // ParseScore ensures.
        const ScoreVoice& v = *sc.Voice(n.voice);
        bool struck = v.kind == "drum" || v.kind == "shaker" || v.kind == "block";
        // A player's hands: a few milliseconds late now and then, never quite the same strength.
        double at = sc.SecondsOf(n.beat) + (struck ? 0.0 : feel.Range(0.0, 0.008));
        // Voices other than plucks are let go a little early by default, so that repeated notes
        // stay separate: a half-second note is held for 0.46 s.
        double held = sc.SecondsOf(n.beats) * v.Param("legato", v.kind == "pluck" ? 1.0 : 0.92);
        double vel = n.velocity * feel.Range(0.88, 1.04);
        std::vector<float> note = band.Render(v, n.midi + static_cast<int>(v.Param("transpose", 0)), held, vel);
        double gain = v.Param("gain", 0.5), pan = std::clamp(v.Param("pan", 0.0), -1.0, 1.0);
        // Equal-power panning: the squares of left and right add up to gain squared. Pan 0 gives
        // both sides 0.707 of the gain, pan -1 puts everything on the left.
        auto left = static_cast<float>(gain * std::cos((pan + 1) * std::numbers::pi / 4));
        auto right = static_cast<float>(gain * std::sin((pan + 1) * std::numbers::pi / 4));
        auto start = static_cast<std::size_t>(at * kMusicRate);
        for (std::size_t i = 0; i < note.size() && start + i < mix.Frames(); ++i) {
            mix.At(start + i, 0) += note[i] * left;
            mix.At(start + i, 1) += note[i] * right;
        }
    }
    if (sc.loop) {
        FoldLoop(mix, loopFrames);
        ApplyRoom(mix, sc.room, 1.1, 0.45, true);
    } else {
        ApplyRoom(mix, sc.room, 1.1, 0.45, false);
        FadeEdges(mix, 0.0, std::min(1.5, sc.ending));
    }
    // Levelling follows the fold and the room, since both change the loudness. Only a song that
    // does not loop is trimmed afterwards; a loop has to keep its exact length.
    Level(mix, kMusicLufs);
    if (!sc.loop) TrimTail(mix, -60.0);
    return mix;
}

void GenerateMusic(const std::string& scoreDir, const std::string& assetDir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(scoreDir)) {
        if (e.path().extension() == ".score") files.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting makes the order of work repeatable.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw std::runtime_error("no .score files in " + scoreDir);
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream text;
        text << in.rdbuf();
        Score sc = ParseScore(text.str(), f.filename().string());
        Buffer song = RenderSong(sc);
        if (sc.outputs.size() == 2) {
            Buffer birds = BirdLayer(sc.Seconds(), sc.birds, sc.seed, sc.loop);
            double birdsLufs = IntegratedLoudness(birds);
            Buffer withBirds = song;
            // The birds' own loudness is taken out of the gain: a layer measured at -30 LUFS gets
            // +5 dB and lands at -25, 9 below the music.
            MixInto(withBirds, birds, kMusicLufs - kBirdsUnderMusic - birdsLufs);
            SoftLimit(withBirds, 0.6f, 0.93f);
            Write(withBirds, assetDir, sc.outputs[0]);
            Write(song, assetDir, sc.outputs[1]);
        } else {
            Write(song, assetDir, sc.outputs[0]);
        }
    }
    // Bird song alone, over a soft bed of air in the grass, as one seamless loop.
    Buffer birds = BirdLayer(kBirdsOnlySeconds, 14.0, 4242u, true);
    // Rendered one second longer than the loop, to leave material for the crossfade.
    Buffer bed = RenderMeadowBed(kMusicRate, kBirdsOnlySeconds + 1.0, 4243u);
    CrossfadeLoop(bed, static_cast<std::size_t>(kBirdsOnlySeconds * kMusicRate), kMusicRate);
    MixInto(birds, bed, 0.0);
    Level(birds, kMusicLufs);
    Write(birds, assetDir, "birdSoundsOnly");
}

}  // namespace fw::audio
