/*
 * Synthesises the game's sound effects from noise, tones and resonances and writes each one as an
 * Ogg file. Recipes() builds the table of paths, loop lengths, room amounts and make functions;
 * EffectList reads just the path and loop flag from it, while GenerateEffects also runs the make
 * functions. Each recipe gets a fresh EffectKit seeded by its position in the table, so moving or
 * inserting an entry changes the random detail of those after it. Make functions return raw
 * signals of free level, since the finishing steps in GenerateEffects set edges, room and
 * loudness.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>

#include "AudioFile.h"
#include "Dsp.h"
#include "EffectKit.h"
#include "Loudness.h"

namespace fw::audio {
namespace {

// Creak and the sawtooth loops turn sample indices into time with this constant and not with the
// kit's own rate, so the kits must be built at the same rate.
constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEffectPeakDb = -3.0;
// A long, bright sound (the vane's squeak) peaked at -3 dBFS would stand far out: no louder than the music.
constexpr double kEffectMaxLufs = -16.0;
constexpr double kEffectQuality = 0.3;

using Env = std::function<double(double)>;
Env Decay(double attack, double decay) {
    // Captures by value, because the returned function is called after this one has ended.
    return [=](double t) { return EffectKit::Env(t, attack, decay); };
}

// A knock on wood: a strike into a few plate modes. `pitch` scales the body (a small board rings higher).
Signal Knock(EffectKit& k, double pitch, double hardness, double ring) {
    Signal s = k.Strike(hardness);
    // Pitch moves the frequencies and ring the decay times, independently of each other. Higher
    // modes die sooner, as in wood. Pitch 0.45 puts the lowest mode at 81 Hz. The strike draws new
    // noise at each call, so two knocks with equal arguments still differ slightly.
    return k.Resonate(s, {{180 * pitch, 0.14 * ring, 0.9},
                          {420 * pitch, 0.12 * ring, 1.0},
                          {980 * pitch, 0.07 * ring, 0.6},
                          {1650 * pitch, 0.05 * ring, 0.35},
                          {2600 * pitch, 0.03 * ring, 0.2}});
}

// A board falling flat onto the ground; `size` 0 small … 2 big.
Signal Thump(EffectKit& k, int size) {
    // Bigger boards sound lower and ring longer. For size 2 the knock gets pitch 0.68 × 0.55 =
    // 0.374, which puts its lowest mode near 67 Hz.
    double pitch = size == 0 ? 1.5 : size == 1 ? 1.0 : 0.68;
    double ring = size == 0 ? 0.8 : size == 1 ? 1.1 : 1.5;
    Signal out = Knock(k, pitch * 0.55, 0.35, ring * 1.4);
    Signal dull = k.LowPass(k.Noise(0.2, Decay(0.002, 0.09 * ring)), 350 * pitch);
    k.MixInto(out, dull, 0, 1.6);
    // The boom sinks as it fades: at size 1 it lasts 0.385 s and slides from 95 Hz to about 83 Hz.
    Signal boom = k.Tone(0.35 * ring, [&](double t) { return (95 - 30 * t) * pitch; }, Decay(0.002, 0.2 * ring));
    k.MixInto(out, boom, 0, 0.5);
    Signal dust = k.HighPass(k.Noise(0.25, Decay(0.01, 0.2)), 2500);
    k.MixInto(out, dust, 0.01, 0.08);
    if (size == 2) k.MixInto(out, Knock(k, 0.45, 0.3, 1.2), 0.13, 0.35);  // a heavy board bounces once
    return out;
}

Signal Whoosh(EffectKit& k, double seconds, double from, double to, double attack) {
    Signal n = k.Noise(seconds, [=](double t) {
        double rise = std::fmin(1.0, t / attack);
        // t stays below seconds, so the base of the power stays positive.
        return rise * std::pow(1.0 - t / seconds, 1.6);
    });
    // A second, gentler slope above the band: moving air is dark.
    return k.LowPass(k.SweepBand(n, [=](double t) { return from + (to - from) * (t / seconds); }, 1.3), 2.5 * std::fmax(from, to));
}

// A creak: stick-slip pulses, their rate following rate(t), ringing a wooden body.
Signal Creak(EffectKit& k, double seconds, const Env& rate, double body, const Env& level) {
    Signal pulses = k.Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Phase counts pulses: at a rate of 35 per second one falls due about every 1260 samples.
        phase += rate(t) / kRate;
        if (phase >= 1.0) {
            // Subtracting 1 keeps the leftover fraction, so the pulses hold the asked rate on
            // average; resetting to 0 would make them drift late.
            phase -= 1.0;
            pulses[i] = static_cast<float>(level(t) * (0.6 + 0.4 * k.rng().Uniform()));
        }
    }
    return k.Resonate(pulses, {{body, 0.05, 1.0}, {body * 2.3, 0.035, 0.6}, {body * 3.7, 0.02, 0.3}});
}

Signal Chime(EffectKit& k, double freq, double decay) {
    Signal s = k.Strike(0.9, 0.002);
    // The upper partials fade sooner, so a chime starts bright and ends almost pure. The third
    // sits at 3.01, slightly off the exact harmonic.
    return k.Resonate(s, {{freq, decay, 1.0}, {freq * 2.0, decay * 0.5, 0.3}, {freq * 3.01, decay * 0.3, 0.12}});
}

// A second, answering chime after `delay` seconds: the score and kill signals.
Signal TwoChimes(EffectKit& k, double first, double second, double delay, double decay) {
    Signal out = Chime(k, first, decay);
    // The answer is softer and a little shorter than the first chime. MixInto lengthens the
    // signal, so its ring isn't cut.
    k.MixInto(out, Chime(k, second, decay * 0.9), delay, 0.75);
    return out;
}

// Short grains of band noise scattered in time: leaves, bubbles' fizz, gravel.
Signal Grains(EffectKit& k, double seconds, int count, double lo, double hi) {
    // The extra 0.05 s leaves room for a grain that starts at the very end, the longest being
    // 0.018 s.
    Signal out = k.Silence(seconds + 0.05);
    for (int i = 0; i < count; ++i) {
        // A draw of 0.5 lands at about 0.29 of the span, which crowds the grains towards the
        // start.
        double at = seconds * std::pow(k.rng().Uniform(), 1.8);  // dense at first, thinning out
        double len = k.rng().Range(0.005, 0.018);
        // Half a sine opens and closes the grain at zero, so it doesn't click.
        Signal g = k.Noise(len, [=](double t) { return std::sin(std::numbers::pi * t / len); });
        // The centre is drawn once, in the capture, and holds for the whole grain; drawn in the
        // body, it would jump at each redesign of the filter.
        g = k.SweepBand(g, [f = k.rng().Range(lo, hi)](double) { return f; }, 2.0);
        k.MixInto(out, g, at, (1.0 - at / seconds) * k.rng().Range(0.5, 1.0));
    }
    return out;
}

// Water: a low-passed burst, bubbles rising in pitch, droplets falling back. `size` 1 is an arrow.
Signal Splash(EffectKit& k, double size) {
    // Size makes the splash longer, darker and fuller. Size 1.8 cuts near 1640 Hz and gets 16
    // bubbles and 45 grains, against 2200 Hz, 9 and 25 at size 1.
    Signal out = k.LowPass(k.Noise(0.3 * size, Decay(0.004, 0.22 * size)), 2200 / std::sqrt(size));
    for (int i = 0; i < static_cast<int>(9 * size); ++i) {
        double f0 = k.rng().Range(500, 1100) / std::sqrt(size), len = k.rng().Range(0.02, 0.05) * std::sqrt(size);
        // Each bubble climbs to 3.5 times its starting pitch under a half-sine level.
        Signal bubble = k.Tone(len, [=](double t) { return f0 * (1.0 + 2.5 * t / len); },
                               [=](double t) { return std::sin(std::numbers::pi * t / len); });
        k.MixInto(out, bubble, k.rng().Range(0.03, 0.45 * size), k.rng().Range(0.15, 0.35));
    }
    k.MixInto(out, Grains(k, 0.5 * size, static_cast<int>(25 * size), 2500, 6000), 0.05, 0.25);
    return out;
}

// One table entry: what to make and how to finish it. For a loop, make must return more than
// loopSeconds of sound, because the surplus is what gets faded into the start.
struct Recipe {
    EffectInfo info;
    double loopSeconds;  // length of a looped effect; 0 for one-shots
    double room;         // reverb amount
    std::function<Signal(EffectKit&)> make;
};

// Building the table renders nothing. The make functions outlive this call, so they must not hold
// references to its locals; inside a make function, capturing the kit by reference is fine, as
// those lambdas are used up before it returns.
std::vector<Recipe> Recipes() {
    std::vector<Recipe> r;
    auto add = [&](std::string path, double room, std::function<Signal(EffectKit&)> f) {
        r.push_back({{std::move(path), false}, 0.0, room, std::move(f)});
    };
    auto addLoop = [&](std::string path, double seconds, std::function<Signal(EffectKit&)> f) {
        // Loops share one room amount, while one-shots name their own.
        r.push_back({{std::move(path), true}, seconds, 0.08, std::move(f)});
    };

    // The arrow in flight: a falling band of air with the fletching's flutter.
    add("Sounds/Arrow/FlySound", 0.05, [](EffectKit& k) {
        // The level rises in 60 ms and then dies away, wavering by 35 percent 31 times a second.
        // The band sinks along with it, from 1900 Hz to about 790 Hz at 2.5 s.
        Signal n = k.Noise(2.5, [](double t) {
            return std::fmin(1.0, t / 0.06) * std::exp(-t * 0.9) * (1.0 + 0.35 * std::sin(kTwoPi * 31 * t));
        });
        return k.SweepBand(n, [](double t) { return 1900 * std::exp(-t * 0.35); }, 1.6);
    });
    add("Sounds/Arrow/HitWoodSound", 0.12, [](EffectKit& k) {
        Signal out = Knock(k, 1.0, 0.8, 1.0);
        // The cosine swings the level between full and nothing 19 times a second, which is heard
        // as shaking and not as a pitch.
        k.MixInto(out, k.Tone(0.4, [](double) { return 95.0; }, [](double t) {
            return EffectKit::Env(t, 0.003, 0.35) * (0.5 + 0.5 * std::cos(kTwoPi * 19 * t));
        }, 0.8), 0.0, 0.12);  // the shaft's short quiver
        return out;
    });
    add("Sounds/Arrow/HitWaterSound", 0.10, [](EffectKit& k) { return Splash(k, 1.0); });
    add("Sounds/Arrow/HitVibrateSound", 0.12, [](EffectKit& k) {
        Signal out = Knock(k, 1.1, 0.8, 0.8);
        // A longer and stronger quiver than in the plain wood hit: about 18 swings in 0.8 s, each
        // dipping to a tenth of the envelope, while the pitch sags from 150 to about 140 Hz.
        k.MixInto(out, k.Tone(0.8, [](double t) { return 150 - 12 * t; }, [](double t) {
            return EffectKit::Env(t, 0.004, 0.75) * (0.55 + 0.45 * std::cos(kTwoPi * 23 * t));
        }, 1.0), 0.005, 0.35);
        return out;
    });
    add("Sounds/Arrow/HitRockSound", 0.12, [](EffectKit& k) {
        auto clack = [&](double hard) {
            return k.Resonate(k.Strike(hard, 0.002), {{2150, 0.05, 1.0}, {3320, 0.04, 0.8}, {4710, 0.03, 0.6}, {6230, 0.02, 0.4}});
        };
        Signal out = clack(1.0);
        // Each bounce is softer and also duller, since a lower hardness lowers the strike's
        // cutoff: 9800, 8000, then 6200 Hz.
        k.MixInto(out, clack(0.8), 0.065, 0.4);   // the arrow skitters
        k.MixInto(out, clack(0.6), 0.125, 0.18);
        k.MixInto(out, Grains(k, 0.2, 10, 3000, 7000), 0.01, 0.2);
        return out;
    });
    add("Sounds/Arrow/HitGrassSound", 0.08, [](EffectKit& k) {
        Signal out = k.HighPass(k.Noise(0.25, Decay(0.006, 0.16)), 2500);
        // The low-pass at 300 Hz removes most of the noise's energy, so this body layer needs a
        // gain above 1 to be heard under the rustle.
        k.MixInto(out, k.LowPass(k.Noise(0.15, Decay(0.002, 0.08)), 300), 0.0, 1.5);
        k.MixInto(out, k.Tone(0.15, [](double t) { return 110 - 200 * t; }, Decay(0.001, 0.1)), 0.0, 0.35);
        return out;
    });
    add("Sounds/Arrow/HitFoliageSound", 0.08, [](EffectKit& k) {
        Signal out = Grains(k, 0.45, 60, 1800, 6500);
        k.MixInto(out, k.Resonate(k.Strike(1.0, 0.002), {{1500, 0.02, 1.0}, {3100, 0.015, 0.5}}), 0.0, 0.5);  // a twig
        return out;
    });
    add("Sounds/Arrow/HitMetalSound", 0.12, [](EffectKit& k) {
        // The first four modes stand near 1 : 2.76 : 5.40 : 8.93, the bending modes of a free bar.
        // That uneven spacing, with decays of up to 1.2 s, makes it ring as metal and not as a
        // musical note.
        return k.Resonate(k.Strike(1.0, 0.002), {{820, 1.2, 1.0}, {2263, 0.9, 0.7}, {4428, 0.6, 0.45},
                                                  {7323, 0.4, 0.3}, {1240, 0.7, 0.3}});
    });
    add("Sounds/Arrow/HitDefaultSound", 0.10, [](EffectKit& k) {
        Signal out = k.LowPass(k.Noise(0.2, Decay(0.002, 0.12)), 450);
        // The pitch drops from 115 to 85 Hz over the layer, which gives the dull thud its weight.
        k.MixInto(out, k.Tone(0.2, [](double t) { return 115 - 150 * t; }, Decay(0.001, 0.15)), 0.0, 0.4);
        k.MixInto(out, Knock(k, 1.3, 0.6, 0.5), 0.0, 0.3);
        return out;
    });

    // The bow.
    add("Sounds/Bow/DrawSound", 0.08, [](EffectKit& k) {
        // The creak quickens from 35 to 123 pulses a second as the string comes back, while its
        // level eases to about two thirds.
        Signal out = Creak(k, 0.8, [](double t) { return 35 + 110 * t; }, 620,
                           [](double t) { return std::fmin(1.0, t / 0.1) * (1.0 - 0.4 * t); });
        Signal stretch = k.SweepBand(k.Noise(0.8, [](double t) { return 0.3 * std::fmin(1.0, t / 0.3) * (1.0 - t / 0.8); }),
                                     [](double t) { return 400 + 600 * t; }, 3.0);
        k.MixInto(out, stretch, 0, 1.0);
        return out;
    });
    add("Sounds/Bow/ReleaseSound", 0.10, [](EffectKit& k) {
        // The strong harmonics turn a low sine into the buzz of a string, sinking from 98 to about
        // 87 Hz.
        Signal out = k.Tone(0.45, [](double t) { return 98 - 25 * t; }, Decay(0.002, 0.35), 1.2);
        k.MixInto(out, k.HighPass(k.Noise(0.04, Decay(0.0005, 0.03)), 2000), 0.0, 0.8);
        k.MixInto(out, Whoosh(k, 0.18, 1500, 900, 0.01), 0.005, 0.8);
        return out;
    });
    add("Sounds/Bow/EquipSound", 0.08, [](EffectKit& k) {
        Signal out = Knock(k, 0.8, 0.3, 0.4);
        k.MixInto(out, k.SweepBand(k.Noise(0.3, Decay(0.05, 0.25)), [](double) { return 1500.0; }, 1.0), 0.02, 0.6);
        return out;
    });

    // Boards falling flat.
    add("Sounds/thump SMALL", 0.12, [](EffectKit& k) { return Thump(k, 0); });
    add("Sounds/thump MED", 0.12, [](EffectKit& k) { return Thump(k, 1); });
    add("Sounds/thump BIG", 0.12, [](EffectKit& k) { return Thump(k, 2); });

    // Menus: a column of hanging boards sliding on wooden rails.
    auto rumble = [](EffectKit& k, double seconds, double from, double to) {
        Signal n = k.Noise(seconds, [=](double t) {
            return std::fmin(1.0, t / 0.08) * std::fmin(1.0, (seconds - t) / 0.15);
        });
        // Low-passing at 35 Hz leaves a slow wander of very small level, hence the factor of 8
        // below. Both signals are made from the same length, so one index serves both.
        Signal grit = k.LowPass(k.Noise(seconds, [](double) { return 1.0; }), 35);  // slow roughness
        for (std::size_t i = 0; i < n.size(); ++i) n[i] *= 1.0f + 8.0f * grit[i];
        return k.SweepBand(n, [=](double t) { return from + (to - from) * t / seconds; }, 2.2);
    };
    // Captures rumble by value, because the stored function runs after Recipes() has returned. The
    // band rises on the way in and falls on the way out.
    add("Sounds/Menu/SlideIn", 0.10, [=](EffectKit& k) { return rumble(k, 0.7, 260, 720); });
    add("Sounds/Menu/SlideOut", 0.10, [=](EffectKit& k) { return rumble(k, 0.5, 700, 240); });
    add("Sounds/Menu/HitTop", 0.12, [](EffectKit& k) {
        Signal out = Knock(k, 0.45, 0.6, 1.4);
        k.MixInto(out, k.Resonate(k.Strike(1.0, 0.002), {{2500, 0.06, 1.0}, {3700, 0.04, 0.6}}), 0.012, 0.15);  // iron hinge
        return out;
    });
    add("Sounds/Menu/HitBoard", 0.10, [](EffectKit& k) { return Knock(k, 1.25, 0.7, 0.55); });
    add("Sounds/Menu/FlapIn", 0.10, [](EffectKit& k) {
        Signal out = Whoosh(k, 0.35, 700, 1300, 0.04);
        k.MixInto(out, Creak(k, 0.3, [](double t) { return 60 + 40 * t; }, 800,
                             [](double t) { return 0.6 * std::sin(std::numbers::pi * t / 0.3); }), 0.05, 1.0);
        // Lands just before the 0.35 s whoosh runs out, so the movement seems to end in the knock.
        k.MixInto(out, Knock(k, 1.1, 0.4, 0.4), 0.33, 0.35);  // settles against the hinge
        return out;
    });
    add("Sounds/Menu/FlapOut", 0.08, [](EffectKit& k) {
        Signal out = Whoosh(k, 0.22, 900, 1700, 0.02);
        k.MixInto(out, k.Resonate(k.Strike(1.0, 0.002), {{2700, 0.04, 1.0}}), 0.0, 0.15);
        return out;
    });
    add("Sounds/Menu/Rotate", 0.08, [](EffectKit& k) {
        // The 9 Hz swing chops the noise into about four puffs over 0.45 s, each weaker than the
        // last.
        Signal n = k.Noise(0.45, [](double t) {
            return std::fmin(1.0, t / 0.03) * (1.0 - t / 0.45) * (0.5 + 0.5 * std::cos(kTwoPi * 9 * t));
        });
        Signal out = k.SweepBand(n, [](double t) { return 1100 + 500 * std::sin(kTwoPi * 2 * t); }, 1.5);
        k.MixInto(out, Creak(k, 0.4, [](double) { return 90.0; }, 1400, [](double t) { return 0.3 * (1.0 - t / 0.4); }), 0.0, 0.6);
        return out;
    });
    add("Sounds/Menu/ButtonPress", 0.08, [](EffectKit& k) {
        Signal out = k.Resonate(k.Strike(1.0, 0.002), {{1800, 0.025, 1.0}, {3200, 0.02, 0.5}});
        k.MixInto(out, Knock(k, 1.5, 0.5, 0.35), 0.0, 0.6);
        return out;
    });
    // The player's chimes step up by a fifth; the opponent's start an octave lower, step down and
    // lose their brightness to the low-pass.
    add("Sounds/Menu/PlayerScored", 0.15, [](EffectKit& k) { return TwoChimes(k, 1318.5, 1975.5, 0.06, 0.35); });
    add("Sounds/Menu/OpponentScored", 0.15, [](EffectKit& k) { return k.LowPass(TwoChimes(k, 659.3, 493.9, 0.07, 0.35), 2500); });

    // The catapult.
    add("Sounds/Catapult/CockingSound", 0.10, [](EffectKit& k) {
        // Longer than the 5 s of ratcheting, so the last click can ring.
        Signal out = k.Silence(5.2);
        double t = 0.05;
        while (t < 5.0) {  // a ratchet that slows as the arm winds down against the rope
            k.MixInto(out, k.Resonate(k.Strike(0.9, 0.002), {{1400, 0.035, 1.0}, {2650, 0.025, 0.6}, {620, 0.05, 0.5}}), t, 0.7);
            // The gap between clicks grows from about 0.11 s at the start to about 0.16 s at the
            // end.
            t += 0.11 + 0.05 * t / 5.0;
        }
        k.MixInto(out, Creak(k, 5.0, [](double s) { return 28 + 6 * std::sin(kTwoPi * 0.7 * s); }, 210,
                             [](double s) { return 0.5 * std::fmin(1.0, s / 0.5) * std::fmin(1.0, (5.0 - s) / 0.3); }), 0.0, 1.0);
        return out;
    });
    add("Sounds/Catapult/FireSound", 0.10, [](EffectKit& k) {
        Signal out = Whoosh(k, 1.2, 300, 1300, 0.08);
        // The creak slows from 120 to 70 pulses a second as it fades, the reverse of a bow being
        // drawn.
        k.MixInto(out, Creak(k, 0.5, [](double t) { return 120 - 100 * t; }, 260, [](double t) { return 0.7 * (1.0 - t / 0.5); }), 0.0, 1.0);
        return out;
    });
    add("Sounds/Catapult/ReleaseSound", 0.12, [](EffectKit& k) {
        Signal out = Knock(k, 0.6, 0.7, 1.5);
        k.MixInto(out, k.Tone(0.6, [](double t) { return 78 - 10 * t; }, Decay(0.002, 0.5), 1.0), 0.0, 0.35);  // the rope
        // A softer second knock, 0.16 s after the first, with nearly the same pitch.
        k.MixInto(out, Knock(k, 0.62, 0.5, 1.0), 0.16, 0.3);
        return out;
    });

    // Props and weather.
    add("Sounds/Props/WeatherVaneTurn", 0.10, [](EffectKit& k) {
        auto squeak = [&](double seconds, double f0) {
            // Tone asks for the frequency at each sample, so the noise term roughens the pitch
            // continuously on top of the slow 3.5 Hz sway.
            return k.Tone(seconds, [=, &k](double t) { return f0 + 140 * std::sin(kTwoPi * 3.5 * t) + 25 * k.rng().Noise(); },
                          [=](double t) { return std::sin(std::numbers::pi * t / seconds); }, 1.4);
        };
        Signal out = squeak(0.35, 1150);
        k.MixInto(out, squeak(0.18, 930), 0.3, 0.6);
        return k.LowPass(out, 5000);
    });
    addLoop("Sounds/WindSound", 20.0, [](EffectKit& k) {
        // The sines below fit a whole number of cycles (2, 3, 4, 5 or 7) into the period, so level
        // and band at 20 s match those at 0 s and the crossfade joins like with like. A fractional
        // count would make the wind jump at the loop point.
        const double period = 20.0, total = period + 1.0;  // one extra second to fade into the start
        auto gust = [=](double t) {
            return 0.55 + 0.25 * std::sin(kTwoPi * 3 * t / period + 1.0) + 0.15 * std::sin(kTwoPi * 7 * t / period);
        };
        Signal n = k.LowPass(k.Noise(total, gust), 1400);
        Signal out = k.SweepBand(n, [=](double t) { return 420 + 220 * std::sin(kTwoPi * 2 * t / period) + 90 * std::sin(kTwoPi * 5 * t / period); }, 0.9);
        // The high q narrows the band until the noise is heard almost as a pitch.
        Signal whistle = k.SweepBand(k.Noise(total, gust), [=](double t) { return 880 + 160 * std::sin(kTwoPi * 4 * t / period); }, 12.0);
        k.MixInto(out, whistle, 0, 0.6);
        return out;
    });

    // Animals.
    add("Sounds/Animals/Appear", 0.10, [](EffectKit& k) {
        Signal out = Knock(k, 1.2, 0.6, 0.5);
        // Three knocks at 0, 50 and 90 ms, closer together and softer each time, like a board
        // rattling to rest.
        k.MixInto(out, Knock(k, 1.3, 0.5, 0.4), 0.05, 0.6);
        k.MixInto(out, Knock(k, 1.25, 0.4, 0.35), 0.09, 0.35);
        k.MixInto(out, Creak(k, 0.25, [](double) { return 70.0; }, 700, [](double t) { return 0.5 * (1.0 - t / 0.25); }), 0.02, 0.8);
        return out;
    });
    add("Sounds/Animals/Kill", 0.18, [](EffectKit& k) { return TwoChimes(k, 784.0, 1174.7, 0.12, 0.65); });
    add("Sounds/Animals/Quack", 0.10, [](EffectKit& k) {
        auto quack = [&](double seconds) {
            Signal buzz = k.Silence(seconds);
            double phase = 0;
            for (std::size_t i = 0; i < buzz.size(); ++i) {  // a nasal sawtooth with a falling pitch
                double t = static_cast<double>(i) / kRate;
                phase += (260 - 120 * t / seconds) / kRate;
                // Dropping the whole part keeps the phase in [0, 1), which the next line stretches
                // to a sawtooth between -1 and 1.
                phase -= std::floor(phase);
                buzz[i] = static_cast<float>((2 * phase - 1) * std::sin(std::numbers::pi * std::fmin(1.0, t / seconds)));
            }
            // Two bands over the same sawtooth act like the resonances of a throat: the lower
            // slides from 1250 to 850 Hz, the upper stays at 2600 Hz.
            Signal a = k.SweepBand(buzz, [=](double t) { return 1250 - 400 * t / seconds; }, 5.0);
            k.MixInto(a, k.SweepBand(buzz, [](double) { return 2600.0; }, 6.0), 0, 0.5);
            return a;
        };
        Signal out = quack(0.16);
        k.MixInto(out, quack(0.2), 0.22, 1.0);
        return out;
    });
    add("Sounds/Animals/DuckSplash", 0.10, [](EffectKit& k) { return Splash(k, 1.8); });
    addLoop("Sounds/Animals/BoardMove", 3.0, [](EffectKit& k) {
        Signal out = k.LowPass(k.Noise(3.5, [](double t) { return 0.6 + 0.2 * std::sin(kTwoPi * t / 1.5); }), 260);
        // Twelve knocks fill the 3 s loop. The two extra, at 3.0 and 3.25 s, line up with those at
        // 0 and 0.25 s, so the beat holds through the crossfade. A new spacing must still divide 3
        // s evenly.
        for (int i = 0; i < 14; ++i) k.MixInto(out, Knock(k, 1.6, 0.2, 0.25), i * 0.25, 0.12);  // wheels over the rail joints
        return out;
    });

    // The bow let down without a shot: a quick draw run backwards, the strain first. (Last in the list,
    // so that every effect above keeps its seed.)
    add("Sounds/Bow/UndrawSound", 0.08, [](EffectKit& k) {
        // Being constexpr, it can be read by the lambdas below without a capture.
        constexpr double seconds = 0.3;
        Signal out = Creak(k, seconds, [](double t) { return 35 + 110 * t / seconds; }, 620,
                           [](double t) { return std::fmin(1.0, t / 0.04) * (1.0 - 0.4 * t / seconds); });
        Signal stretch = k.SweepBand(k.Noise(seconds, [](double t) { return 0.3 * std::fmin(1.0, t / 0.1) * (1.0 - t / seconds); }),
                                     [](double t) { return 400 + 600 * t / seconds; }, 3.0);
        k.MixInto(out, stretch, 0, 1.0);
        // Reversed, the creak slows down, its rings swell into each pulse, and the 40 ms attack
        // becomes the fade at the end.
        std::reverse(out.begin(), out.end());
        return out;
    });

    // The ranges' scenery: quiet loops that start when the view comes near where they are. (After the
    // others, so that every effect above keeps its seed.)
    addLoop("Sounds/Scenery/Brook", 12.0, [](EffectKit& k) {
        // One second more than the loop, for the crossfade. The swells of 3 and 4 s both divide 12
        // s, so they meet themselves at the loop point.
        const double total = 13.0;
        // A bed of running water, and many small bubbles and trickles over it.
        Signal out = k.LowPass(k.Noise(total, [](double t) { return 0.35 + 0.08 * std::sin(kTwoPi * t / 3.0); }), 900);
        k.MixInto(out, k.SweepBand(k.Noise(total, [](double) { return 0.5; }), [](double t) { return 1800 + 500 * std::sin(kTwoPi * t / 4.0); }, 3.0), 0, 0.35);
        for (int i = 0; i < 260; ++i) {
            const double f0 = k.rng().Range(350, 1300), len = k.rng().Range(0.015, 0.05);
            Signal bubble = k.Tone(len, [=](double t) { return f0 * (1.0 + 1.5 * t / len); },
                                   [=](double t) { return std::sin(std::numbers::pi * t / len); });
            // About 20 bubbles a second. Starting at least 0.1 s before the end leaves room for
            // the longest, 0.05 s, without lengthening the signal.
            k.MixInto(out, bubble, k.rng().Range(0.0, total - 0.1), k.rng().Range(0.05, 0.2));
        }
        return out;
    });
    addLoop("Sounds/Scenery/Lake", 12.0, [](EffectKit& k) {
        const double total = 13.0;
        // Slow swells breaking softly on the shore, and now and then a plop.
        Signal out = k.LowPass(k.Noise(total, [](double t) {
            // Four waves of 3 s fit the loop. The fourth power narrows each crest, leaving long
            // quiet stretches between them; the level moves from 0.15 to 0.65.
            const double wave = std::fmod(t, 3.0) / 3.0;
            return 0.15 + 0.5 * std::pow(std::sin(std::numbers::pi * wave), 4.0);
        }), 700);
        // These times stay clear of the first 0.4 s and of the loop point, so no plop is caught in
        // the crossfade.
        for (double at : {1.7, 5.2, 8.9, 11.4}) {
            const double f0 = k.rng().Range(300, 500);
            Signal plop = k.Tone(0.08, [=](double t) { return f0 * (1.0 + 3.0 * t / 0.08); }, [](double t) { return std::exp(-t * 40.0); });
            k.MixInto(out, plop, at, 0.25);
        }
        return out;
    });
    addLoop("Sounds/Scenery/Pines", 16.0, [](EffectKit& k) {
        const double period = 16.0, total = period + 1.0;
        // The band below uses the same sine and phase, so both peak together: level 0.65 goes with
        // 3500 Hz, and 0.35 with 1700 Hz. Change the two as a pair.
        auto gust = [=](double t) { return 0.35 + 0.3 * std::pow(0.5 + 0.5 * std::sin(kTwoPi * 2 * t / period + 0.5), 2.0); };
        // The soft hiss of wind combing through needles, brighter in the gusts.
        Signal out = k.SweepBand(k.Noise(total, gust), [=](double t) { return 2600 + 900 * std::sin(kTwoPi * 2 * t / period + 0.5); }, 0.8);
        k.MixInto(out, k.LowPass(k.Noise(total, gust), 500), 0, 0.5);
        return out;
    });
    addLoop("Sounds/Scenery/Leaves", 12.0, [](EffectKit& k) {
        const double total = 13.0;
        // Dry leaves stirring in bursts.
        Signal out = k.LowPass(k.Noise(total, [](double) { return 0.12; }), 1500);
        // Bursts start at random gaps, but none from 12 s on. One that runs over the loop point is
        // carried on at the start by the crossfade.
        for (double at = 0.3; at < total - 1.0; at += k.rng().Range(1.2, 2.6)) {
            k.MixInto(out, Grains(k, k.rng().Range(0.5, 1.1), 90, 2000, 7000), at, k.rng().Range(0.5, 0.9));
        }
        return out;
    });
    addLoop("Sounds/Scenery/CanyonWind", 16.0, [](EffectKit& k) {
        const double period = 16.0, total = period + 1.0;
        // One and three cycles per period, with two and three in the bands below, bring each curve
        // back to its starting value at 16 s.
        auto swell = [=](double t) { return 0.4 + 0.3 * std::sin(kTwoPi * t / period) + 0.15 * std::sin(kTwoPi * 3 * t / period + 1.0); };
        // A low moan through the rocks, a thin whistle over it.
        Signal out = k.SweepBand(k.Noise(total, swell), [=](double t) { return 260 + 90 * std::sin(kTwoPi * 2 * t / period); }, 4.0);
        // A q of 18 against 4 makes this layer a thin whistle above the broad moan.
        k.MixInto(out, k.SweepBand(k.Noise(total, swell), [=](double t) { return 1200 + 250 * std::sin(kTwoPi * 3 * t / period); }, 18.0), 0, 0.3);
        return out;
    });
    addLoop("Sounds/Scenery/Crows", 14.0, [](EffectKit& k) {
        const double total = 15.0;
        auto caw = [&](double seconds, double f0) {
            Signal buzz = k.Silence(seconds);
            double phase = 0;
            for (std::size_t i = 0; i < buzz.size(); ++i) {  // a hoarse sawtooth, falling, with a rough edge
                const double t = static_cast<double>(i) / kRate;
                // Noise added to the frequency at each sample gives the hoarseness; the pitch
                // itself falls by 120 Hz over the call.
                phase += (f0 - 120 * t / seconds + 30 * k.rng().Noise()) / kRate;
                phase -= std::floor(phase);
                // The power of 0.6 fattens the half sine, so the call comes in quickly and stays
                // loud until near its end.
                buzz[i] = static_cast<float>((2 * phase - 1) * std::pow(std::sin(std::numbers::pi * t / seconds), 0.6));
            }
            Signal c = k.SweepBand(buzz, [](double) { return 1250.0; }, 3.0);
            k.MixInto(c, k.SweepBand(buzz, [](double) { return 2300.0; }, 4.0), 0, 0.5);
            return c;
        };
        Signal out = k.LowPass(k.Noise(total, [](double) { return 0.05; }), 800);
        // Calls come in groups of two, three and one. They keep away from the loop point, so the
        // crossfade has just the faint bed to blend.
        for (double at : {0.8, 1.25, 6.1, 6.5, 6.95, 10.6}) k.MixInto(out, caw(k.rng().Range(0.22, 0.32), k.rng().Range(430, 520)), at, 0.6);
        return out;
    });
    return r;
}

}  // namespace

// Keeps the table's order, and runs no make function, so it costs no rendering.
std::vector<EffectInfo> EffectList() {
    std::vector<EffectInfo> out;
    for (const Recipe& r : Recipes()) out.push_back(r.info);
    return out;
}

void GenerateEffects(const std::string& assetDir) {
    std::uint64_t seed = 1;
    for (const Recipe& r : Recipes()) {
        EffectKit kit(kRate, seed++);
        Signal s = r.make(kit);
        // Mono, so the signal's sample count is also its frame count and it can be moved in
        // directly.
        Buffer b(kRate, 1, 0);
        b.samples = std::move(s);
        if (r.info.loop) {
            // Must come before the room, which treats the buffer as exactly one period. The fade
            // uses 0.4 s of the surplus and the rest is dropped.
            CrossfadeLoop(b, static_cast<std::size_t>(r.loopSeconds * kRate), static_cast<std::size_t>(0.4 * kRate));
            ApplyRoom(b, r.room, 0.5, 0.4, true);
        } else {
            // A few milliseconds of silence ahead of the attack, so the encoder's start stays quiet,
            // and room for the room's tail.
            b.samples.insert(b.samples.begin(), static_cast<std::size_t>(0.004 * kRate), 0.0f);
            // Without this padding the reverb would stop with the last dry sample, because
            // ApplyRoom doesn't lengthen the buffer.
            b.samples.resize(b.samples.size() + static_cast<std::size_t>(0.12 * kRate), 0.0f);
            ApplyRoom(b, r.room, 0.5, 0.4, false);
            // Follows the room, since the reverb's tail decides where the sound ends, and removes
            // whatever padding stayed quiet.
            TrimTail(b, -60.0);
            // The 1 ms fade-in falls within the 4 ms of silence added above, so the attack keeps
            // its edge. Loops skip these fades, which would leave a dip at the seam.
            FadeEdges(b, 0.001, 0.03);
        }
        NormalisePeak(b, kEffectPeakDb);
        // This step can only lower the level, so the peak limit set above still holds. A sound at
        // -12 LUFS is cut by 4 dB, a gain of about 0.63, which leaves its peak at -7 dBFS.
        if (double lufs = IntegratedLoudness(b); lufs > kEffectMaxLufs) b.Scale(static_cast<float>(std::pow(10.0, (kEffectMaxLufs - lufs) / 20.0)));
        auto path = std::filesystem::path(assetDir) / (r.info.resource + ".ogg");
        // The resource path contains folders, which have to exist before the file is written.
        std::filesystem::create_directories(path.parent_path());
        WriteOgg(path.string(), b, kEffectQuality);
        std::printf("%-34s %6.2f s\n", r.info.resource.c_str(), b.Seconds());
    }
}

}  // namespace fw::audio
