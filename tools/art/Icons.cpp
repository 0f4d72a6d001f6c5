#include "tools/art/Icons.h"

#include <algorithm>
#include <cmath>

#include "tools/art/IconPen.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace fw::art {
namespace {

constexpr Color kInk = palette::kInk;
constexpr float kLine = 22.0f;    // the weight of a symbol's lines
constexpr float kGap = 10.0f;     // the clear gap round a line that crosses a shape

// A filled shape with its corners rounded off by `round` pixels.
void Soft(IconPen& pen, const std::vector<Vector2>& shape, float round) {
    pen.Fill(shape);
    pen.Stroke(Closed(shape), round * 2.0f);
}

// An arrowhead whose tip is at `tip`, pointing along `heading`.
void Head(IconPen& pen, Vector2 tip, Vector2 heading, float length, float halfWidth) {
    const Vector2 d = glm::normalize(heading), side(-d.y, d.x);
    Soft(pen, {tip - d * 4.0f, tip - d * length + side * halfWidth, tip - d * length - side * halfWidth}, 4.0f);
}

// A line with an arrowhead at one end or both, ending exactly at the tips.
void Arrow(IconPen& pen, Vector2 from, Vector2 to, bool bothEnds, float width = kLine) {
    const Vector2 d = glm::normalize(to - from);
    const float head = width * 2.0f;
    pen.Stroke({bothEnds ? from + d * head * 0.8f : from, to - d * head * 0.8f}, width);
    Head(pen, to, d, head, width * 1.45f);
    if (bothEnds) Head(pen, from, -d, head, width * 1.45f);
}

// A phone: a dark body with the screen left clear; `length` its long side, lying along `degrees`.
void Phone(IconPen& pen, Vector2 centre, float length, float degrees) {
    const float w = length * 0.5f, h = length * 0.27f, end = length * 0.13f, side = 13.0f;
    pen.Fill(Turned(RoundedBox(centre - Vector2(w, h), centre + Vector2(w, h), h * 0.38f), centre, degrees));
    pen.Cut(Turned(RoundedBox(centre - Vector2(w - end, h - side), centre + Vector2(w - end, h - side), 5.0f), centre, degrees));
    pen.CutDisc(centre + Heading(degrees) * (w - end * 0.5f), end * 0.2f);
}

// A line struck through the box `like` covers, with a clear gap either side.
void StrikeThrough(IconPen& pen, void (*like)(IconPen&)) {
    IconPen measure(nullptr, kInk, Vector2(0), false, float(kIconSize));
    like(measure);
    const Vector2 a = measure.low() + Vector2(10.0f), b = measure.high() - Vector2(10.0f);
    pen.CutStroke({a, b}, kLine + kGap * 2.0f);
    pen.Stroke({a, b}, kLine);
}

void Speaker(IconPen& pen) {
    Soft(pen, {{34, 98}, {80, 98}, {80, 158}, {34, 158}}, 6.0f);
    Soft(pen, {{76, 98}, {128, 56}, {128, 200}, {76, 158}}, 6.0f);
}

void SoundOn(IconPen& pen) {
    Speaker(pen);
    pen.Stroke(Arc({126, 128}, 46, -40, 40, 16), kLine);
    pen.Stroke(Arc({126, 128}, 84, -42, 42, 24), kLine);
}

void SoundOff(IconPen& pen) {
    Speaker(pen);
    StrikeThrough(pen, SoundOn);
}

void MusicOn(IconPen& pen) {
    pen.Fill(EllipsePoints({82, 190}, {33, 24}, -22.0f));
    pen.Fill(EllipsePoints({184, 168}, {33, 24}, -22.0f));
    pen.Stroke({{106, 184}, {106, 60}}, 17.0f);
    pen.Stroke({{208, 162}, {208, 38}}, 17.0f);
    Soft(pen, {{100, 44}, {212, 22}, {212, 56}, {100, 78}}, 3.0f);
}

void MusicOff(IconPen& pen) {
    MusicOn(pen);
    StrikeThrough(pen, MusicOn);
}

void VibrationOn(IconPen& pen) {
    Phone(pen, {128, 128}, 150, 90);
    for (float side : {0.0f, 180.0f}) {
        pen.Stroke(Arc({128, 128}, 66, side - 24, side + 24, 12), 18.0f);
        pen.Stroke(Arc({128, 128}, 98, side - 26, side + 26, 12), 18.0f);
    }
}

void VibrationOff(IconPen& pen) {
    Phone(pen, {128, 128}, 150, 90);
    StrikeThrough(pen, VibrationOn);
}

void Question(IconPen& pen) {
    std::vector<Vector2> hook = Arc({128, 88}, 50, 172, 400, 28);
    std::vector<Vector2> down = Bezier(hook.back(), {150, 138}, {128, 138}, {128, 170}, 12);
    hook.insert(hook.end(), down.begin() + 1, down.end());
    pen.Stroke(hook, 32.0f);
    pen.Disc({128, 214}, 19);
}

void Exclamation(IconPen& pen) {
    pen.Fill({{100, 42}, {156, 42}, {142, 162}, {114, 162}});
    pen.Disc({128, 42}, 28);
    pen.Disc({128, 162}, 14);
    pen.Disc({128, 212}, 22);
}

// A hare in full stride, facing right, with lines of speed behind it.
void TiltFast(IconPen& pen) {
    pen.Fill(EllipsePoints({120, 150}, {64, 36}, -12.0f));
    pen.Fill(EllipsePoints({78, 160}, {36, 30}, 20.0f));
    pen.Fill(EllipsePoints({190, 112}, {32, 24}, -18.0f));
    pen.Stroke({{172, 120}, {150, 132}}, 40.0f);  // neck
    pen.Fill(EllipsePoints({160, 64}, {13, 40}, -52.0f));
    pen.Fill(EllipsePoints({176, 60}, {12, 38}, -36.0f));
    pen.Stroke({{84, 178}, {56, 194}, {30, 194}}, 18.0f);  // hind leg stretched back
    pen.Stroke({{162, 160}, {190, 182}, {218, 186}}, 16.0f);  // forelegs reaching
    pen.Stroke({{148, 168}, {168, 194}, {194, 202}}, 16.0f);
    pen.Disc({56, 134}, 14);  // tail
    pen.CutDisc({200, 106}, 5.5f);
    for (int i = 0; i < 3; ++i) {
        const float y = 96.0f + 26.0f * float(i), x = 26.0f + 10.0f * float(i == 1);
        pen.Stroke({{x, y}, {x + 26.0f + 8.0f * float(i == 1), y}}, 9.0f);
    }
}

// A snail: a round shell with a spiral on a long foot, horns up.
void TiltSlow(IconPen& pen) {
    pen.Fill(RoundedBox({30, 172}, {216, 200}, 14));
    pen.Fill(EllipsePoints({196, 162}, {24, 36}, 10.0f));
    pen.Stroke({{192, 136}, {186, 92}}, 9.0f);
    pen.Stroke({{206, 138}, {218, 98}}, 9.0f);
    pen.Disc({186, 90}, 9);
    pen.Disc({218, 96}, 9);
    pen.CutDisc({112, 126}, 70);
    pen.Disc({112, 126}, 62);
    std::vector<Vector2> spiral;
    for (int i = 0; i <= 60; ++i) {
        const float t = float(i) / 60.0f;
        spiral.push_back(Vector2(112, 126) + Heading(-90.0f + 720.0f * t) * (6.0f + 48.0f * t));
    }
    pen.CutStroke(spiral, 9.0f);
    pen.CutDisc({205, 154}, 4.5f);
}

// A phone with a solid arrowhead either side of it along `degrees`: which way the tilt moves the view.
void TiltAxis(IconPen& pen, float degrees) {
    const Vector2 c(128, 128);
    Phone(pen, c, 124, 0);
    const Vector2 d = Heading(degrees);
    const float reach = std::abs(d.x) * 62.0f + std::abs(d.y) * 33.5f + 9.0f + 38.0f;
    Head(pen, c + d * reach, d, 38.0f, 36.0f);
    Head(pen, c - d * reach, -d, 38.0f, 36.0f);
}

void VertTilt(IconPen& pen) { TiltAxis(pen, 90.0f); }
void HorizTilt(IconPen& pen) { TiltAxis(pen, 0.0f); }

// A bow drawn by the right hand: the string pulled back to the right, the hand at the nock.
void RightHanded(IconPen& pen) {
    const Vector2 top(84, 30), bottom(84, 226), nock(176, 128);
    pen.Stroke(Bezier(top, {34, 66}, {34, 190}, bottom, 24), 20.0f);
    pen.Stroke({top, nock, bottom}, 9.0f);
    Arrow(pen, {nock.x + 6.0f, nock.y}, {20, 128}, false, 12.0f);
    // The drawing hand: a fist round the string, the wrist going off to the right.
    pen.CutDisc({186, 132}, 34);
    pen.Stroke({{196, 138}, {226, 146}}, 36.0f);
    pen.Fill(RoundedBox({160, 104}, {212, 160}, 18));
    for (float y : {118.0f, 132.0f, 146.0f}) pen.CutStroke({{164, y}, {180, y}}, 4.0f);
    pen.Fill(EllipsePoints({178, 102}, {20, 11}, -12.0f));  // thumb over the top
}

void LeftHanded(IconPen& pen) {
    pen.SetMirror(!pen.mirrored());
    RightHanded(pen);
    pen.SetMirror(!pen.mirrored());
}

void Menu(IconPen& pen) {
    for (float y : {70.0f, 128.0f, 186.0f}) pen.Stroke({{50, y}, {206, y}}, 28.0f);
}

void Cog(IconPen& pen) {
    const Vector2 c(128, 128);
    std::vector<Vector2> wheel;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const float a = 360.0f * float(i) / float(teeth);
        for (float d : {-22.5f + 1.0f, -12.0f}) wheel.push_back(c + Heading(a + d) * 78.0f);
        for (float d : {-8.5f, 8.5f}) wheel.push_back(c + Heading(a + d) * 104.0f);
        for (float d : {12.0f, 22.5f - 1.0f}) wheel.push_back(c + Heading(a + d) * 78.0f);
    }
    Soft(pen, wheel, 4.0f);
    pen.CutDisc(c, 34);
}

void Ok(IconPen& pen) { pen.Stroke({{54, 134}, {104, 186}, {204, 70}}, 36.0f); }

void Play(IconPen& pen) { Soft(pen, {{76, 50}, {206, 128}, {76, 206}}, 14.0f); }

void Restart(IconPen& pen) {
    const Vector2 c(128, 132);
    const float r = 80.0f;
    pen.Stroke(Arc(c, r, -128.0f, -360.0f - 80.0f, 48), 26.0f);
    const float end = -360.0f - 72.0f;
    const Vector2 tip = c + Heading(end) * r, along = Vector2(std::sin(end * math::kDeg2Rad), -std::cos(end * math::kDeg2Rad));
    Head(pen, tip + along * 22.0f, along, 54.0f, 38.0f);
}

// An open door with an arrow going out through it.
void Quit(IconPen& pen) {
    pen.Stroke({{150, 92}, {150, 40}, {50, 40}, {50, 216}, {150, 216}, {150, 164}}, kLine);
    Soft(pen, {{50, 40}, {106, 62}, {106, 236}, {50, 216}}, 4.0f);
    pen.CutDisc({94, 146}, 7);
    Arrow(pen, {122, 128}, {234, 128}, false);
}

void Controls(IconPen& pen) {
    Phone(pen, {128, 96}, 200, 0);
    // A pointing hand from below right touches the screen; a ring round the fingertip.
    const Vector2 tip(120, 88), knuckle(146, 168);
    const std::vector<Vector2> fist = Turned(RoundedBox({128, 160}, {212, 236}, 26), {170, 198}, -14.0f);
    pen.Stroke(Arc(tip, 32, 196, 344, 12), 10.0f);
    pen.CutStroke({tip, knuckle}, 30.0f + kGap * 2.0f);
    pen.Cut(Turned(RoundedBox({128 - kGap, 160 - kGap}, {212 + kGap, 236 + kGap}, 26 + kGap), {170, 198}, -14.0f));
    pen.Stroke({tip, knuckle}, 30.0f);
    pen.Fill(fist);
    // The curled fingers' creases and the thumb along the side.
    for (float y : {186.0f, 206.0f}) pen.CutStroke(Turned({{130, y}, {158, y}}, {170, 198}, -14.0f), 5.0f);
    pen.CutStroke(Turned({{180, 166}, {196, 200}}, {170, 198}, -14.0f), 5.0f);
}

void Calibrate(IconPen& pen) {
    Phone(pen, {128, 128}, 210, 0);
    const Vector2 c(128, 128);
    pen.Stroke(Closed(EllipsePoints(c, Vector2(27), 0.0f, 48)), 13.0f);
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) pen.Stroke({c + Heading(a) * 14.0f, c + Heading(a) * 42.0f}, 11.0f);
    pen.Disc(c, 6);
}

void View(IconPen& pen) {
    const Vector2 l(26, 128), r(230, 128);
    std::vector<Vector2> lids = Bezier(l, {70, 58}, {186, 58}, r, 24);
    std::vector<Vector2> lower = Bezier(r, {186, 198}, {70, 198}, l, 24);
    lids.insert(lids.end(), lower.begin() + 1, lower.end());
    pen.Stroke(lids, 18.0f);
    pen.Disc({128, 128}, 42);
    pen.CutDisc({128, 128}, 16);
    pen.CutDisc({146, 110}, 8);
}

void MainMenu(IconPen& pen) {
    pen.Fill({{160, 44}, {188, 44}, {188, 96}, {160, 96}});  // chimney
    pen.CutStroke({{28, 128}, {128, 42}, {228, 128}}, 28.0f + kGap * 2.0f);
    pen.Stroke({{34, 124}, {128, 44}, {222, 124}}, 28.0f);
    pen.Fill({{66, 126}, {128, 74}, {190, 126}, {190, 214}, {66, 214}});
    pen.Cut(RoundedBox({110, 156}, {146, 230}, 14));
}

// The path of a shot: a dotted arc rising and falling, ending in an arrowhead.
void AimTrailOn(IconPen& pen) {
    const Vector2 c(124, 188);
    const float r = 86.0f;
    for (float a = 188.0f; a <= 320.0f; a += 18.857f) pen.Disc(c + Heading(a) * r, 10.0f);
    const float end = 350.0f;
    const Vector2 along(-std::sin(end * math::kDeg2Rad), std::cos(end * math::kDeg2Rad));
    Head(pen, c + Heading(end) * r + along * 12.0f, along, 46.0f, 28.0f);
}

void AimTrailOff(IconPen& pen) {
    AimTrailOn(pen);
    StrikeThrough(pen, AimTrailOn);
}

// A battery lying on its side, a leaf on it: the frame rate halved to make the charge last.
void BatterySaverOn(IconPen& pen) {
    pen.Fill(RoundedBox({30, 78}, {204, 178}, 20));
    pen.Cut(RoundedBox({52, 100}, {182, 156}, 8));
    pen.Fill(RoundedBox({200, 104}, {226, 152}, 7));
    // A leaf pointed at both ends, its midrib cut in.
    const Vector2 stalk(72, 146), tip(164, 110);
    std::vector<Vector2> leaf = Bezier(stalk, {92, 104}, {136, 100}, tip, 16);
    const std::vector<Vector2> under = Bezier(tip, {146, 146}, {100, 156}, stalk, 16);
    leaf.insert(leaf.end(), under.begin() + 1, under.end());
    pen.Fill(leaf);
    pen.CutStroke({{84, 138}, {150, 116}}, 5.0f);
}

void BatterySaverOff(IconPen& pen) {
    BatterySaverOn(pen);
    StrikeThrough(pen, BatterySaverOn);
}

IconPen MeasureFor(const IconDesign& icon, bool mirror) {
    IconPen measure(nullptr, kInk, Vector2(0), mirror, float(kIconSize));
    (icon.placeLike ? icon.placeLike : icon.draw)(measure);
    return measure;
}

}  // namespace

const std::vector<IconDesign>& MenuIcons() {
    static const std::vector<IconDesign> all = {
        {"VibrationOn", VibrationOn},
        {"VibrationOff", VibrationOff, VibrationOn},
        {"Question", Question},
        {"Exclamation", Exclamation},
        {"SoundOn", SoundOn},
        {"SoundOff", SoundOff, SoundOn},
        {"MusicOn", MusicOn},
        {"MusicOff", MusicOff, MusicOn},
        {"TiltFast", TiltFast},
        {"TiltSlow", TiltSlow},
        {"VertTilt", VertTilt},
        {"HorizTilt", HorizTilt},
        {"RightHanded", RightHanded},
        {"LeftHanded", LeftHanded},
        {"Menu", Menu},
        {"Cog", Cog},
        {"Ok", Ok},
        {"Play", Play, nullptr, 8.0f},
        {"Restart", Restart},
        {"Quit", Quit},
        {"Controls", Controls},
        {"Calibrate", Calibrate},
        {"View", View},
        {"MainMenu", MainMenu},
        {"AimTrailOn", AimTrailOn},
        {"AimTrailOff", AimTrailOff, AimTrailOn},
        {"BatterySaverOn", BatterySaverOn},
        {"BatterySaverOff", BatterySaverOff, BatterySaverOn},
    };
    return all;
}

Picture IconPicture(const IconDesign& icon) {
    const float size = float(kIconSize);
    IconPen measure = MeasureFor(icon, false);
    const Vector2 offset = Vector2(size * 0.5f) - (measure.low() + measure.high()) * 0.5f + Vector2(icon.nudgeX, 0.0f);
    Canvas c(kIconSize, kIconSize, 4);
    IconPen pen(&c, kInk, offset, false, size);
    icon.draw(pen);
    return {c.width(), c.height(), c.Resolve()};
}

}  // namespace fw::art
