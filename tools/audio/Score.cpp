/*
 * Parses the text of a score into settings, voices and a flat list of notes timed in beats. The
 * text is first cut into numbered lines of words; one pass over them reads settings, voices and
 * chords, and a second expands patterns and melodies into notes, which need the finished chord
 * list and voices. Errors that the parser detects itself go through Fail, which ends parsing with
 * an exception. Notes come out grouped by their source line, not sorted by beat.
 */
#include "Score.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace fw::audio {
namespace {

struct Chord {
    int root;                // MIDI pitch class 0..11
    std::vector<int> tones;  // semitones above the root
};

// The message reads "file:line: what". Because the function does not return, callers can go on
// after a failed check as if it had passed.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

// On success `i` moves past the letter and its sign, so the caller finds the rest of the word
// there. Returns -1 and leaves `i` alone if no note letter is found, which covers an empty string
// too. The result wraps within the octave: "cb" gives 11.
int PitchClass(const std::string& s, std::size_t& i) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    if (c < 'a' || c > 'g') return -1;
    int pc = base[c - 'a'];
    ++i;
    if (i < s.size() && s[i] == '#') {
        ++pc;
        ++i;
    } else if (i < s.size() && s[i] == 'b') {  // a flat: "bb4", "Eb"
        --pc;
        ++i;
    }
    return (pc + 12) % 12;
}

// What follows the root must match one of the listed qualities exactly, in lower case, while the
// root letter may be either case. "Ebmaj7" becomes root 3 with tones 0, 4, 7, 11.
bool ParseChord(const std::string& s, Chord& out) {
    std::size_t i = 0;
    int pc = PitchClass(s, i);
    if (pc < 0) return false;
    std::string q = s.substr(i);
    out.root = pc;
    if (q.empty()) out.tones = {0, 4, 7};
    else if (q == "m") out.tones = {0, 3, 7};
    else if (q == "7") out.tones = {0, 4, 7, 10};
    else if (q == "m7") out.tones = {0, 3, 7, 10};
    else if (q == "maj7") out.tones = {0, 4, 7, 11};
    else if (q == "sus2") out.tones = {0, 2, 7};
    else if (q == "sus4") out.tones = {0, 5, 7};
    else if (q == "5") out.tones = {0, 7};
    else return false;
    return true;
}

// "c#5" → 73. Octave numbers as usual: c4 is middle C (60).
bool ParseNote(const std::string& s, int& midi) {
    std::size_t i = 0;
    int pc = PitchClass(s, i);
    if (pc < 0 || i >= s.size()) return false;
    // The flat sign and the octave: "bb4" is B flat 4.
    std::string oct = s.substr(i);
    // Only digits may follow the pitch, so "c-1" is refused and the lowest note is c0, MIDI 12.
    for (char c : oct) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    midi = 12 * (std::stoi(oct) + 1) + pc;
    return true;
}

// Accepts a plain number or a fraction, so that "1/3" can be written as a step or length. The
// whole word must be used up: "4x" fails, as does a zero denominator. Zero and negative values
// pass, so range checks are up to the caller, and `v` may have been changed even when the result
// is false.
bool ParseNumber(const std::string& s, double& v) {
    auto slash = s.find('/');
    try {
        std::size_t used = 0;
        if (slash == std::string::npos) {
            v = std::stod(s, &used);
            return used == s.size();
        }
        double a = std::stod(s.substr(0, slash), &used);
        if (used != slash) return false;
        double b = std::stod(s.substr(slash + 1), &used);
        if (used != s.size() - slash - 1 || b == 0) return false;
        v = a / b;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Splits on white space alone, so the '|' and ':' of a score need spaces around them to be seen as
// separate words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

}  // namespace

// The pointer leads into `voices` and is good only until that vector changes. Of two voices with
// the same name, the first is found.
const ScoreVoice* Score::Voice(const std::string& name) const {
    for (const ScoreVoice& v : voices) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

Score ParseScore(const std::string& text, const std::string& file) {
    Score sc;
    std::vector<Chord> chords;  // one per beat
    struct Line {
        int number;
        std::vector<std::string> words;
    };
    std::vector<Line> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            // '#' starts a comment only at the start of a word: "f#5" is a note.
            if (hash == 0 || std::isspace(static_cast<unsigned char>(raw[hash - 1]))) raw = raw.substr(0, hash);
        }
        auto w = Words(raw);
        // Blank lines and pure comments are dropped here, so the passes below can read the first
        // word unchecked. The stored number still counts them, which keeps error messages true to
        // the file.
        if (!w.empty()) lines.push_back({number, std::move(w)});
    }

    // Header and chords first, so that lines may refer to voices declared further down.
    for (const Line& l : lines) {
        const auto& w = l.words;
        const std::string& key = w[0];
        // Writes straight into the field it is given, so a range check can follow the call.
        auto number1 = [&](double& v) {
            if (w.size() != 2 || !ParseNumber(w[1], v)) Fail(file, l.number, key + " needs one number");
        };
        double v = 0;
        if (key == "title") {
            for (std::size_t i = 1; i < w.size(); ++i) sc.title += (i > 1 ? " " : "") + w[i];
        } else if (key == "tempo") {
            number1(sc.tempo);
            if (sc.tempo < 20 || sc.tempo > 300) Fail(file, l.number, "tempo must be 20..300");
        } else if (key == "meter" || key == "bars" || key == "seed") {
            number1(v);
            if (v < 1 || v != std::floor(v)) Fail(file, l.number, key + " must be a whole number from 1");
            if (key == "meter") sc.meter = static_cast<int>(v);
            if (key == "bars") sc.bars = static_cast<int>(v);
            if (key == "seed") sc.seed = static_cast<unsigned>(v);
        } else if (key == "loop") {
            if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) Fail(file, l.number, "loop is yes or no");
            sc.loop = w[1] == "yes";
        } else if (key == "birds") {
            number1(sc.birds);
        } else if (key == "room") {
            number1(sc.room);
        } else if (key == "ending") {
            number1(sc.ending);
        } else if (key == "output") {
            sc.outputs.assign(w.begin() + 1, w.end());
            if (sc.outputs.empty() || sc.outputs.size() > 2) Fail(file, l.number, "output names one or two clips");
        } else if (key == "voice") {
            if (w.size() < 3) Fail(file, l.number, "voice NAME KIND [key=value...]");
            ScoreVoice voice{w[1], w[2], {}};
            // Instruments::Render plays a kind it does not recognise as a block, so a misspelt one
            // has to be caught here. A new kind must be added to this list and to Render, and if
            // it is percussive also to the `drum` test below and the `struck` test in RenderSong.
            static const char* kinds[] = {"pluck", "flute", "drone", "drum", "shaker", "block"};
            bool known = false;
            for (const char* k : kinds) known = known || voice.kind == k;
            if (!known) Fail(file, l.number, "unknown voice kind " + voice.kind);
            for (std::size_t i = 3; i < w.size(); ++i) {
                auto eq = w[i].find('=');
                if (eq == std::string::npos || !ParseNumber(w[i].substr(eq + 1), v)) Fail(file, l.number, "bad parameter " + w[i]);
                voice.params[w[i].substr(0, eq)] = v;
            }
            sc.voices.push_back(std::move(voice));
        } else if (key == "chords") {
            // One chord is stored per beat, and each '|' checks the beats counted since the last
            // one. With a meter of 4, "am . . . |" is a full bar. The check uses the meter known
            // at this point, so a meter line must stand above the chords.
            int beatInBar = 0;
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (w[i] == "|") {
                    if (beatInBar != sc.meter) Fail(file, l.number, "a bar of chords has " + std::to_string(beatInBar) + " beats");
                    beatInBar = 0;
                    continue;
                }
                Chord c;
                if (w[i] == ".") {
                    if (chords.empty()) Fail(file, l.number, "'.' before the first chord");
                    // "." holds the previous beat's chord, also across the start of a new chords
                    // line.
                    c = chords.back();
                } else if (!ParseChord(w[i], c)) {
                    Fail(file, l.number, "unknown chord " + w[i]);
                }
                chords.push_back(c);
                ++beatInBar;
            }
        }
    }
    // An empty list must stop here: chordAt divides by its size.
    if (chords.empty()) Fail(file, 1, "no chords");
    if (sc.outputs.empty()) Fail(file, 1, "no output");

    auto chordAt = [&](double beat) -> const Chord& {
        // The progression repeats when the song outlasts it: with 16 chords, beat 18 takes chord
        // 2. The small margin keeps a beat built up from thirds, such as 2.9999999, from falling
        // into the beat before.
        auto i = static_cast<std::size_t>(std::floor(beat + 1e-6)) % chords.size();
        return chords[i];
    };

    // Lines: "pattern VOICE OCTAVE STEP [bars=A-B] : tokens" and "melody VOICE [bars=A-B] : notes".
    for (const Line& l : lines) {
        const auto& w = l.words;
        if (w[0] != "pattern" && w[0] != "melody") {
            // The first pass skips words it does not know, and they are reported here. A new
            // setting therefore has to be added both there and to this list.
            static const char* known[] = {"title", "tempo", "meter", "bars", "seed", "loop", "birds", "room", "ending", "output", "voice", "chords"};
            bool ok = false;
            for (const char* k : known) ok = ok || w[0] == k;
            if (!ok) Fail(file, l.number, "unknown line " + w[0]);
            continue;
        }
        std::size_t colon = 0;
        while (colon < w.size() && w[colon] != ":") ++colon;
        if (colon == w.size() || colon < 2) Fail(file, l.number, w[0] + " needs a voice and a ':'");
        const ScoreVoice* voice = sc.Voice(w[1]);
        if (!voice) Fail(file, l.number, "unknown voice " + w[1]);
        bool drum = voice->kind == "drum" || voice->kind == "shaker" || voice->kind == "block";
        double firstBar = 1, lastBar = sc.bars, octave = 4, step = 1;
        std::size_t pos = 2;
        if (w[0] == "pattern") {
            // A step of zero or less would keep the pattern loop below from ever reaching its end.
            if (colon < 4 || !ParseNumber(w[2], octave) || !ParseNumber(w[3], step) || step <= 0)
                Fail(file, l.number, "pattern VOICE OCTAVE STEP : tokens");
            pos = 4;
        }
        for (; pos < colon; ++pos) {
            auto dash = w[pos].find('-');
            // The prefix is tested first, so the substr calls are reached only when the word
            // really begins with "bars=" and holds a dash.
            if (w[pos].rfind("bars=", 0) != 0 || dash == std::string::npos || !ParseNumber(w[pos].substr(5, dash - 5), firstBar) ||
                !ParseNumber(w[pos].substr(dash + 1), lastBar) || firstBar < 1 || lastBar < firstBar)
                Fail(file, l.number, "bad option " + w[pos] + " (bars=FIRST-LAST)");
        }
        // Bars count from 1 and the last is included: in a meter of 4, bars=5-8 covers beats 16 up
        // to 32, cut short if the song ends earlier.
        double from = (firstBar - 1) * sc.meter, to = std::fmin(lastBar * sc.meter, sc.Beats());
        std::vector<std::string> tokens;
        for (std::size_t i = colon + 1; i < w.size(); ++i) {
            if (w[i] == "|") continue;
            // "TOKEN*N" stands for N copies: ".*12" is twelve rests.
            auto star = w[i].find('*');
            double count = 1;
            if (star != std::string::npos && (!ParseNumber(w[i].substr(star + 1), count) || count < 1 || count > 4096))
                Fail(file, l.number, "bad repeat " + w[i]);
            // Without a star, substr(0, npos) is the whole word and it is added once. The repeat
            // copies a single token, so in a melody it does not copy a pitch and length pair.
            for (int c = 0; c < static_cast<int>(count); ++c) tokens.push_back(w[i].substr(0, star));
        }
        if (tokens.empty()) Fail(file, l.number, "no tokens");
        if (w[0] == "pattern") {
            double beat = from;
            // The tokens start over when they run out, counted from the first bar of the range and
            // not from the start of the song. The margin stops rounding in the summed steps from
            // adding one more note at the end.
            for (std::size_t i = 0; beat < to - 1e-6; ++i, beat += step) {
                const std::string& t = tokens[i % tokens.size()];
                if (t == ".") continue;
                if (drum) {
                    if (t != "x" && t != "o") Fail(file, l.number, "drum tokens are x, o and .");
                    // Percussion carries pitch 0, since its renderers take no note number. An "o"
                    // is a softer stroke than an "x".
                    sc.notes.push_back({voice->name, beat, step, 0, t == "x" ? 1.0 : 0.45});
                    continue;
                }
                double index = 0;
                if (!ParseNumber(t, index) || index < 0 || index != std::floor(index)) Fail(file, l.number, "bad chord tone " + t);
                const Chord& c = chordAt(beat);
                auto n = static_cast<int>(index);
                // Indexes beyond the chord's tones climb into the next octave. For "am" in octave
                // 4, token 4 picks tone 4 % 3 = 1, three semitones up, plus 12 for 4 / 3 = 1: 60 +
                // 9 + 3 + 12 = 84.
                int midi = 12 * (static_cast<int>(octave) + 1) + c.root + c.tones[static_cast<std::size_t>(n) % c.tones.size()] +
                           12 * (n / static_cast<int>(c.tones.size()));
                // An accent on the first beat of a bar, a lighter touch elsewhere.
                double vel = std::fmod(beat, sc.meter) < 1e-6 ? 1.0 : 0.75;
                sc.notes.push_back({voice->name, beat, step, midi, vel});
            }
        } else {
            // The loop below moves on by two and wraps around; with an odd count, pitches and
            // lengths would trade places on the second round.
            if (tokens.size() % 2 != 0) Fail(file, l.number, "melody tokens come in pairs: pitch length");
            double beat = from;
            for (std::size_t i = 0; beat < to - 1e-6; i += 2) {
                const std::string& p = tokens[i % tokens.size()];
                double len = 0;
                // A length above zero is required for the loop to advance.
                if (!ParseNumber(tokens[(i + 1) % tokens.size()], len) || len <= 0) Fail(file, l.number, "bad length " + tokens[(i + 1) % tokens.size()]);
                if (p != "r") {
                    int midi = 0;
                    if (!ParseNote(p, midi)) Fail(file, l.number, "bad note " + p);
                    // A note that would run past the range is shortened to end with it. A rest
                    // stores nothing and just moves the beat on.
                    sc.notes.push_back({voice->name, beat, std::fmin(len, to - beat), midi, 0.85});
                }
                beat += len;
            }
        }
    }
    return sc;
}

}  // namespace fw::audio
