#pragma once
// A song as note data, read from a small text format (see scores/README.md): tempo, metre and length,
// a chord per beat, the voices, and their lines (arpeggio or drum patterns over the chords, and
// written-out melodies).

#include <map>
#include <string>
#include <vector>

namespace fw::audio {

struct ScoreVoice {
    std::string name;
    std::string kind;  // pluck, flute, drone, drum, shaker, block
    std::map<std::string, double> params;  // gain, pan, tone, decay, release, ...
    double Param(const std::string& key, double fallback) const {
        auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
};

struct ScoreNote {
    std::string voice;
    double beat;      // start, in beats from the song's start
    double beats;     // length in beats
    int midi;         // pitch; unused by drums
    double velocity;  // 0..1
};

struct Score {
    std::string title;
    double tempo = 100;  // beats per minute
    int meter = 4;       // beats per bar
    int bars = 16;
    bool loop = true;
    double birds = 0;    // bird-song density in the version with birds; 0 when there is none
    double room = 0.2;
    double ending = 3.0; // seconds of ring-out after the last bar of a song that does not loop
    unsigned seed = 1;
    std::vector<std::string> outputs;  // clip names: with birds, then without (or just one)
    std::vector<ScoreVoice> voices;
    std::vector<ScoreNote> notes;

    double Beats() const { return static_cast<double>(bars) * meter; }
    double Seconds() const { return Beats() * 60.0 / tempo; }
    double SecondsOf(double beat) const { return beat * 60.0 / tempo; }
    const ScoreVoice* Voice(const std::string& name) const;
};

// Parses a score; throws std::runtime_error naming the file and line of the first mistake.
Score ParseScore(const std::string& text, const std::string& fileName);

}  // namespace fw::audio
