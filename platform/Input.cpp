/*
 * Turns input events fed between frames into one steady picture per frame. Finger events wait in a
 * queue that BeginFrame plays through Apply, which refuses an event when its finger has already
 * begun or ended in this frame; refused events stay queued in order. Keys and mouse buttons
 * collect their changes in pending flags, which Latch copies to the flags the getters read. The
 * eased axes come last, since they are computed from the keys just latched.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Log.h"

namespace fw {
namespace {

// From rest, a held key brings the axis to 0.3 after 0.1 s and to its full 1 after a third of a
// second.
constexpr float kAxisSensitivity = 3.0f;  // units per second towards the held keys
constexpr float kAxisGravity = 3.0f;      // units per second back to rest

struct KeyNameEntry {
    Key key;
    std::string_view name;
};

// Names as players and scripts write them; the first name of a key is its canonical one.
constexpr KeyNameEntry kKeyNames[] = {
    {Key::A, "a"}, {Key::B, "b"}, {Key::C, "c"}, {Key::D, "d"}, {Key::E, "e"}, {Key::F, "f"},
    {Key::G, "g"}, {Key::H, "h"}, {Key::I, "i"}, {Key::J, "j"}, {Key::K, "k"}, {Key::L, "l"},
    {Key::M, "m"}, {Key::N, "n"}, {Key::O, "o"}, {Key::P, "p"}, {Key::Q, "q"}, {Key::R, "r"},
    {Key::S, "s"}, {Key::T, "t"}, {Key::U, "u"}, {Key::V, "v"}, {Key::W, "w"}, {Key::X, "x"},
    {Key::Y, "y"}, {Key::Z, "z"},
    {Key::Alpha0, "0"}, {Key::Alpha1, "1"}, {Key::Alpha2, "2"}, {Key::Alpha3, "3"}, {Key::Alpha4, "4"},
    {Key::Alpha5, "5"}, {Key::Alpha6, "6"}, {Key::Alpha7, "7"}, {Key::Alpha8, "8"}, {Key::Alpha9, "9"},
    {Key::Space, "space"}, {Key::Return, "return"}, {Key::Return, "enter"}, {Key::Escape, "escape"},
    {Key::Escape, "back"}, {Key::Backspace, "backspace"}, {Key::Tab, "tab"},
    {Key::Left, "left"}, {Key::Right, "right"}, {Key::Up, "up"}, {Key::Down, "down"},
    {Key::LeftShift, "left shift"}, {Key::RightShift, "right shift"},
    {Key::LeftControl, "left ctrl"}, {Key::RightControl, "right ctrl"},
    {Key::LeftAlt, "left alt"}, {Key::RightAlt, "right alt"},
    {Key::F1, "f1"}, {Key::F2, "f2"}, {Key::F3, "f3"}, {Key::F4, "f4"}, {Key::F5, "f5"}, {Key::F6, "f6"},
    {Key::F7, "f7"}, {Key::F8, "f8"}, {Key::F9, "f9"}, {Key::F10, "f10"}, {Key::F11, "f11"},
    {Key::F12, "f12"},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

Input::Input() { pending_.reserve(64); }

const Touch& Input::GetTouch(int i) const {
    // A static object, so the returned reference stays valid; its fingerId is -1.
    static const Touch kNone{};
    if (i < 0 || i >= touchCount_) return kNone;
    return touches_[i];
}

Key Input::KeyFromName(std::string_view name) {
    for (const auto& e : kKeyNames) {
        if (EqualsIgnoreCase(e.name, name)) return e.key;
    }
    return Key::None;
}

// The table is scanned from the top, so a key with two names gives the first: Escape reads
// "escape", not "back".
std::string_view Input::KeyName(Key k) {
    for (const auto& e : kKeyNames) {
        if (e.key == k) return e.name;
    }
    return "none";
}

void Input::ComplainOnce(std::string_view what, std::string_view name) const {
    for (const auto& n : complained_) {
        if (n == name) return;
    }
    // Remembered for the life of the object, so a script that asks every frame logs the name once.
    complained_.emplace_back(name);
    Log::Error("Input: unknown " + std::string(what) + " '" + std::string(name) + "'");
}

Key Input::NamedKey(std::string_view name) const {
    Key k = KeyFromName(name);
    if (k == Key::None) ComplainOnce("key", name);
    return k;  // Key::None reads as never pressed
}

bool Input::GetKey(std::string_view name) const { return GetKey(NamedKey(name)); }
bool Input::GetKeyDown(std::string_view name) const { return GetKeyDown(NamedKey(name)); }
bool Input::GetKeyUp(std::string_view name) const { return GetKeyUp(NamedKey(name)); }

namespace {
// The position of an entry in this table is also its index in axisValue_, so the two must keep the
// same order and length.
struct AxisDef {
    std::string_view name;
    Key negative[2];
    Key positive[2];
};
constexpr AxisDef kAxes[] = {
    {"Horizontal", {Key::Left, Key::A}, {Key::Right, Key::D}},
    {"Vertical", {Key::Down, Key::S}, {Key::Up, Key::W}},
};
// Axis names must match exactly, unlike key names, which ignore case.
int AxisIndex(std::string_view name) {
    for (int i = 0; i < 2; ++i) {
        if (kAxes[i].name == name) return i;
    }
    return -1;
}
}  // namespace

float Input::RawAxis(int axis) const {
    const AxisDef& a = kAxes[axis];
    bool neg = GetKey(a.negative[0]) || GetKey(a.negative[1]);
    bool pos = GetKey(a.positive[0]) || GetKey(a.positive[1]);
    // Opposite keys held together cancel to 0, while both keys of one direction still give 1.
    return float(pos) - float(neg);
}

float Input::GetAxisRaw(std::string_view axis) const {
    int i = AxisIndex(axis);
    if (i < 0) {
        ComplainOnce("axis", axis);
        return 0.0f;
    }
    return RawAxis(i);
}

float Input::GetAxis(std::string_view axis) const {
    int i = AxisIndex(axis);
    if (i < 0) {
        ComplainOnce("axis", axis);
        return 0.0f;
    }
    return axisValue_[i];
}

std::optional<ControlScheme> Input::ControlSchemeFromName(std::string_view name) {
    if (name == "auto") return ControlScheme::Auto;
    if (name == "mouse") return ControlScheme::Mouse;
    if (name == "touch") return ControlScheme::Touch;
    return std::nullopt;
}

bool Input::mouseControls() const {
    switch (scheme_) {
        case ControlScheme::Mouse: return true;
        case ControlScheme::Touch: return false;
        case ControlScheme::Auto: break;
    }
    return !touchScreen_;
}

// ---- feeding ------------------------------------------------------------------------------------

void Input::FingerDown(int fingerId, Vector2 position) {
    pending_.push_back({FingerEvent::Down, fingerId, position, true});
}
void Input::FingerMove(int fingerId, Vector2 position) {
    // Moves between two frames collapse into the last one.
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        // Only the finger's latest event may be overwritten, and only if it is a move. After Down,
        // Move, Up a further move gets its own entry, so it can't slip in ahead of the lift.
        if (it->fingerId != fingerId) continue;
        if (it->type == FingerEvent::Move) {
            it->position = position;
            return;
        }
        break;
    }
    pending_.push_back({FingerEvent::Move, fingerId, position, true});
}
void Input::FingerUp(int fingerId, Vector2 position) {
    pending_.push_back({FingerEvent::Up, fingerId, position, true});
}
// The false flag tells Apply to ignore the zero position and leave the touch where it was.
void Input::FingerUp(int fingerId) { pending_.push_back({FingerEvent::Up, fingerId, {0, 0}, false}); }
void Input::FingerCancel(int fingerId) { pending_.push_back({FingerEvent::Cancel, fingerId, {0, 0}, false}); }

void Input::Press(Button& b) {
    if (b.pendingHeld) return;  // auto-repeat or a duplicate: no new press
    b.pendingHeld = true;
    b.pendingDown = true;
}

void Input::Release(Button& b) {
    // A release without a press before it is dropped, so no stray up is reported.
    if (!b.pendingHeld) return;
    b.pendingHeld = false;
    b.pendingUp = true;
}

// The edge flags last one frame, but pendingHeld carries over. A key pressed and released between
// two frames reads down and up together, with held false.
void Input::Latch(Button& b) {
    b.held = b.pendingHeld;
    b.down = b.pendingDown;
    b.up = b.pendingUp;
    b.pendingDown = b.pendingUp = false;
}

void Input::KeyPressed(Key k) {
    // Slot 0 must stay unpressed, since unknown names and out-of-range keys are read from it.
    if (k != Key::None) Press(keys_[Index(k)]);
}
void Input::KeyReleased(Key k) {
    if (k != Key::None) Release(keys_[Index(k)]);
}
void Input::MouseButtonPressed(MouseButton b) { Press(mouse_[Index(b)]); }
void Input::MouseButtonReleased(MouseButton b) { Release(mouse_[Index(b)]); }

void Input::ReleaseAll() {
    for (int i = 0; i < touchCount_; ++i) FingerCancel(touches_[i].fingerId);
    const size_t fed = pending_.size();  // cancelling adds to the list being read
    for (size_t i = 0; i < fed; ++i) {
        // A finger whose Down is still queued has no slot yet, so the loop over touches_ misses
        // it. Its cancel lands behind the Down, and Apply then holds it back for one frame, so the
        // touch is seen to begin and then to be cancelled.
        if (pending_[i].type == FingerEvent::Down) FingerCancel(pending_[i].fingerId);
    }
    for (auto& k : keys_) Release(k);
    for (auto& b : mouse_) Release(b);
}

bool Input::IsFingerInUse(int fingerId) const {
    // A lifted finger still counts here until the next BeginFrame removes its slot.
    if (FindTouch(fingerId) >= 0) return true;
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& e) { return e.fingerId == fingerId && e.type == FingerEvent::Down; });
}

int Input::FindTouch(int fingerId) const {
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].fingerId == fingerId) return i;
    }
    return -1;
}

// ---- the frame ----------------------------------------------------------------------------------

bool Input::Apply(const Pending& e, uint32_t& began, uint32_t& ended) {
    int slot = FindTouch(e.fingerId);
    // One bit per slot, which fits because kMaxTouches is 16. Slots don't move while events are
    // applied, so a bit keeps meaning the same finger.
    const uint32_t bit = slot >= 0 ? (1u << slot) : 0u;
    switch (e.type) {
        case FingerEvent::Down:
            if (slot >= 0) {
                if (ended & bit) return false;         // lifted this frame: down again next frame
                touches_[slot].position = e.position;  // a lift was lost: take it as a move
                return true;
            }
            if (touchCount_ == kMaxTouches) {
                if (!complainedFull_) {
                    Log::Warning("Input: more than " + std::to_string(kMaxTouches) +
                                 " fingers at once; the extra ones are ignored");
                }
                complainedFull_ = true;
                // True means the event is used up, not that it took effect. The later moves and
                // lift of an ignored finger find no slot and are used up in the same way.
                return true;
            }
            touches_[touchCount_] = Touch{e.fingerId, TouchPhase::Began, e.position, {0, 0}};
            // The previous position starts at the touch-down point, so the next frame's movement
            // is not measured from an earlier finger's place.
            previousPositions_[touchCount_] = e.position;
            began |= 1u << touchCount_;
            ++touchCount_;
            return true;
        case FingerEvent::Move:
            if (slot < 0) return true;
            if (ended & bit) return false;
            touches_[slot].position = e.position;
            return true;
        case FingerEvent::Up:
        case FingerEvent::Cancel:
            if (slot < 0) return true;
            if (ended & bit) return true;  // already lifted
            if (began & bit) return false;  // began this frame: it lifts next frame
            if (e.hasPosition) touches_[slot].position = e.position;
            touches_[slot].phase = e.type == FingerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            ended |= bit;
            return true;
    }
    return true;
}

void Input::BeginFrame(float unscaledDeltaTime) {
    // Lifted fingers were reported for one frame; now they go.
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i) {
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) continue;
        // Closing the gaps from the front keeps the touches in the order the fingers went down.
        touches_[kept] = touches_[i];
        ++kept;
    }
    touchCount_ = kept;
    // With room again, the next overflow is reported anew.
    if (touchCount_ < kMaxTouches) complainedFull_ = false;
    // Taken after the gaps are closed, so that the indexes match, and before events change the
    // positions.
    for (int i = 0; i < touchCount_; ++i) previousPositions_[i] = touches_[i].position;

    // Fed events in order; once one of a finger's events waits for the next frame, so do its later ones.
    uint32_t began = 0, ended = 0;
    // Finger ids with an event held back in this frame.
    int waiting[kMaxTouches * 2];
    int waitingCount = 0;
    size_t keep = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Pending e = pending_[i];
        bool waits = std::find(waiting, waiting + waitingCount, e.fingerId) != waiting + waitingCount;
        // Down, Up, Down of one finger between two frames takes three frames. The first applies
        // the Down and holds the Up, and the second Down waits behind it; the second frame applies
        // the Up and refuses the Down; the third has dropped the old touch and begins a new one.
        if (!waits && !Apply(e, began, ended)) {
            waits = true;
            if (waitingCount < int(std::size(waiting))) waiting[waitingCount++] = e.fingerId;
        }
        // Held events move to the front of the same list; keep never passes i, so no unread event
        // is overwritten.
        if (waits) pending_[keep++] = e;
    }
    pending_.resize(keep);

    for (int i = 0; i < touchCount_; ++i) {
        Touch& t = touches_[i];
        const uint32_t bit = 1u << i;
        if (began & bit) {
            t.deltaPosition = {0, 0};
            continue;
        }
        t.deltaPosition = t.position - previousPositions_[i];
        // A lifted finger gets its last movement but keeps the Ended or Canceled phase set by
        // Apply.
        if (ended & bit) continue;
        t.phase = t.deltaPosition == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }

    acceleration_ = pendingAcceleration_;
    mousePosition_ = pendingMousePosition_;
    for (auto& b : mouse_) Latch(b);
    // The keys must be latched before the axes below, because RawAxis reads their held flags.
    for (auto& k : keys_) Latch(k);

    // The eased axes.
    const float dt = std::clamp(unscaledDeltaTime, 0.0f, 1.0f / 3.0f);
    for (int i = 0; i < 2; ++i) {
        const float raw = RawAxis(i);
        float& v = axisValue_[i];
        if (raw != 0.0f) {
            // With v at -0.6 and the right key held, v drops to 0 and then rises to 0.3 in a step
            // of 0.1 s, instead of creeping up from -0.6.
            if (Sign(v) == -raw) v = 0.0f;  // a reversal starts from rest
            v = raw > 0 ? std::min(raw, v + kAxisSensitivity * dt) : std::max(raw, v - kAxisSensitivity * dt);
        } else {
            // The limit at 0 stops the return from overshooting: 0.1 less 0.3 gives 0, not -0.2.
            v = v > 0 ? std::max(0.0f, v - kAxisGravity * dt) : std::min(0.0f, v + kAxisGravity * dt);
        }
    }
}

}  // namespace fw
