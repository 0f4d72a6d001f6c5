/*
 * Turns a request to animate a float, a pose or a colour into a pooled record and drives it frame
 * by frame. The starters go through Make, which takes a record from spare_ and appends it to
 * tweens_. Advance then counts its time, calls Begin once the delay has passed and Apply with the
 * eased fraction until the goal is reached. Stopping sets only the done flag; Compact moves
 * finished records back to spare_. While Advance runs, Compact does nothing, so callbacks can
 * start or stop tweens without shifting the list under the loop.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace fw {

float EaseValue(Ease ease, float u) {
    // Pins both ends, because the elastic curves miss 1 by themselves: at u = 1 OutElastic would
    // give about 1.0005 and SmoothElasticOut about 0.999.
    if (u <= 0.0f) return 0.0f;
    if (u >= 1.0f) return 1.0f;
    constexpr float pi = math::kPi;
    switch (ease) {
        case Ease::Linear: return u;
        case Ease::InSine: return 1.0f - std::cos(u * pi * 0.5f);
        case Ease::OutSine: return std::sin(u * pi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(pi * u) - 1.0f);
        case Ease::OutCubic: {
            float v = 1.0f - u;
            return 1.0f - v * v * v;
        }
        // Overshoots before it settles: at u = 0.5, v is -0.5 and the result about 1.088, so Apply
        // has to cope with fractions above 1.
        case Ease::OutBack: {
            constexpr float s = 1.70158f;
            float v = u - 1.0f;
            return v * v * ((s + 1.0f) * v + s) + 1.0f;
        }
        case Ease::OutElastic: {
            constexpr float p = 0.3f, s = p / 4.0f;
            return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * pi) / p) + 1.0f;
        }
        // Four parabolas of equal steepness that meet at 1. The second dips to 0.75 at u = 1.5 /
        // 2.75 and is back at 1 when u reaches 2 / 2.75.
        case Ease::OutBounce: {
            if (u < 1.0f / 2.75f) return 7.5625f * u * u;
            if (u < 2.0f / 2.75f) {
                u -= 1.5f / 2.75f;
                return 7.5625f * u * u + 0.75f;
            }
            if (u < 2.5f / 2.75f) {
                u -= 2.25f / 2.75f;
                return 7.5625f * u * u + 0.9375f;
            }
            u -= 2.625f / 2.75f;
            return 7.5625f * u * u + 0.984375f;
        }
        case Ease::SmoothBounceOut: {
            // Reaches 1 at the end of this piece, as 2.25 * 4/9 = 1; the dips that follow go down
            // to 0.984375 once and to 0.99609375 twice.
            if (u < 2.0f / 3.0f) return 2.25f * u * u;
            if (u < 5.0f / 6.0f) {
                float v = u - 0.75f;
                return 2.25f * v * v + 0.984375f;
            }
            if (u < 11.0f / 12.0f) {
                float v = u - 0.875f;
                return 2.25f * v * v + 0.99609375f;
            }
            float v = u - 0.9583334f;
            return 2.25f * v * v + 0.99609375f;
        }
        case Ease::SmoothElasticOut:
            return 1.0f + std::pow(2.0f, -10.0f * u) * std::sin(pi * (4.0f * u - 0.5f));
    }
    return u;
}

Tweens::Tweens() { MakeSpares(kSpareTweens); }

void Tweens::MakeSpares(size_t count) {
    for (size_t i = 0; i < count; ++i) spare_.push_back(NewTween());
}

std::unique_ptr<Tweens::Tween> Tweens::NewTween() {
    // The lists hold at most every tween made: room for all of them, so that moving one between the
    // two never allocates.
    ++made_;
    tweens_.reserve(made_);
    spare_.reserve(made_);
    auto t = std::make_unique<Tween>();
    t->name.reserve(kNameRoom);
    return t;
}

Tweens::Tween& Tweens::Make(GameObject& owner, Component* component, std::string_view name, TweenOptions options) {
    std::unique_ptr<Tween> t;
    if (spare_.empty()) {
        t = NewTween();
    } else {
        t = std::move(spare_.back());
        spare_.pop_back();
        std::string keptName = std::move(t->name);  // its memory serves the next name
        *t = Tween{};
        t->name = std::move(keptName);
    }
    // Ids count up and do not return with a reused record, so an old id kept by a caller cannot
    // hit the record's next tween.
    t->id = nextId_++;
    t->owner = Ref<GameObject>(&owner);
    t->component = Ref<Component>(component);
    // Lets Advance tell a component that has since died, whose reference is empty, from one that
    // was never given.
    t->hasComponent = component != nullptr;
    t->name.assign(name);
    t->options = std::move(options);
    // A negative duration becomes 0, which Advance treats as finished in the first frame after the
    // delay.
    t->options.duration = std::max(0.0f, t->options.duration);
    // The list holds pointers, so the reference returned stays valid when tweens_ grows or its
    // entries move.
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

TweenId Tweens::Pose(Transform& t, Tween::Property property, const char* name, const glm::vec4& goal,
                     TweenOptions options) {
    // Pose tweens carry no component: the Component overloads of StopAll, PauseAll and ResumeAll
    // pass them by, and only the object or the id reaches them.
    Tween& tween = Make(t.gameObject(), nullptr, name, std::move(options));
    tween.property = property;
    tween.goal = goal;
    return tween.id;
}

TweenId Tweens::Float(GameObject& owner, Component* ownerComponent, std::string_view name, std::function<float()> get,
                      std::function<void(float)> set, float to, TweenOptions options, std::optional<float> from) {
    Tween& t = Make(owner, ownerComponent, name, std::move(options));
    t.property = Tween::Property::Float;
    // Kept apart from the value, since 0 is a legitimate start; without it Begin asks the getter.
    t.hasFrom = from.has_value();
    t.from = from.value_or(0.0f);
    t.to = to;
    t.get = std::move(get);
    t.set = std::move(set);
    return t.id;
}

TweenId Tweens::MoveTo(Transform& t, const Vector3& to, TweenOptions options, bool local) {
    return Pose(t, local ? Tween::Property::LocalPosition : Tween::Property::Position, local ? "localPosition" : "position",
                glm::vec4(to, 0.0f), std::move(options));
}

TweenId Tweens::RotateTo(Transform& t, const Quaternion& to, TweenOptions options, bool local) {
    // Packed as x, y, z, w. Apply unpacks in this order, but hands w to the Quaternion constructor
    // first.
    return Pose(t, local ? Tween::Property::LocalRotation : Tween::Property::Rotation, local ? "localRotation" : "rotation",
                glm::vec4(to.x, to.y, to.z, to.w), std::move(options));
}

TweenId Tweens::LocalEulerTo(Transform& t, const Vector3& to, TweenOptions options) {
    return Pose(t, Tween::Property::LocalEuler, "localEulerAngles", glm::vec4(to, 0.0f), std::move(options));
}

TweenId Tweens::ScaleTo(Transform& t, const Vector3& to, TweenOptions options) {
    return Pose(t, Tween::Property::Scale, "scale", glm::vec4(to, 0.0f), std::move(options));
}

TweenId Tweens::ColorTo(GameObject& owner, Component* ownerComponent, std::function<Color()> get,
                        std::function<void(Color)> set, const Color& to, TweenOptions options) {
    Tween& t = Make(owner, ownerComponent, "color", std::move(options));
    t.property = Tween::Property::Color;
    t.goal = glm::vec4(to.r, to.g, to.b, to.a);
    t.getColor = std::move(get);
    t.setColor = std::move(set);
    return t.id;
}

template <typename F>
void Tweens::ForOwner(const GameObject& owner, F f) {
    for (auto& t : tweens_) {
        // Finished tweens can linger here during Advance and must not be touched again. f may
        // change the tween but not the list being walked.
        if (!t->done && t->owner.get() == &owner) f(*t);
    }
}

template <typename F>
void Tweens::ForOwner(const Component& owner, F f) {
    for (auto& t : tweens_) {
        if (!t->done && t->hasComponent && t->component.get() == &owner) f(*t);
    }
}

void Tweens::Stop(TweenId id) {
    for (auto& t : tweens_) {
        // Only marked here. Compact takes it out at once, or at the end of Advance when a callback
        // made this call.
        if (t->id == id) t->done = true;
    }
    Compact();
}

void Tweens::StopAll(const GameObject& owner) {
    ForOwner(owner, [](Tween& t) { t.done = true; });
    Compact();
}

void Tweens::StopAll(const Component& owner) {
    ForOwner(owner, [](Tween& t) { t.done = true; });
    Compact();
}

void Tweens::StopNamed(const GameObject& owner, std::string_view name) {
    ForOwner(owner, [name](Tween& t) {
        if (t.name == name) t.done = true;
    });
    Compact();
}

void Tweens::Pause(TweenId id) {
    for (auto& t : tweens_) {
        if (t->id == id) t->paused = true;
    }
}
void Tweens::Resume(TweenId id) {
    for (auto& t : tweens_) {
        if (t->id == id) t->paused = false;
    }
}
void Tweens::PauseAll(const GameObject& owner) {
    ForOwner(owner, [](Tween& t) { t.paused = true; });
}
void Tweens::PauseAll(const Component& owner) {
    ForOwner(owner, [](Tween& t) { t.paused = true; });
}
void Tweens::ResumeAll(const GameObject& owner) {
    ForOwner(owner, [](Tween& t) { t.paused = false; });
}
void Tweens::ResumeAll(const Component& owner) {
    ForOwner(owner, [](Tween& t) { t.paused = false; });
}

bool Tweens::IsRunning(TweenId id) const {
    for (auto& t : tweens_) {
        // Paused and delayed tweens count as running; one whose owner is gone does not, even
        // before Advance marks it done.
        if (t->id == id) return !t->done && t->owner;
    }
    return false;
}

int Tweens::CountOf(const GameObject& owner) const {
    int n = 0;
    for (auto& t : tweens_) n += !t->done && t->owner.get() == &owner;
    return n;
}

size_t Tweens::size() const {
    size_t n = 0;
    for (auto& t : tweens_) n += !t->done;
    return n;
}

void Tweens::Clear() {
    tweens_.clear();
    spare_.clear();
    // Both lists are empty now, so the count that sizes their reserves starts over. The spares are
    // not refilled: the next Make allocates.
    made_ = 0;
}

void Tweens::Compact() {
    // Advance walks tweens_ by index up to a fixed count, so nothing may move until it ends; it
    // calls this again itself.
    if (advancing_ > 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->done) {
            // Closes the gaps in order: with A finished and B and C running, B moves to slot 0, C
            // to slot 1, and the list shrinks to 2.
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
            continue;
        }
        Tween& t = *tweens_[i];
        // What the closures hold goes now, as it did when finished tweens were deleted.
        t.options.onComplete = nullptr;
        t.get = nullptr;
        t.set = nullptr;
        t.getColor = nullptr;
        t.setColor = nullptr;
        spare_.push_back(std::move(tweens_[i]));
    }
    tweens_.resize(kept);
}

// Reads the start value, when the tween starts (after its delay).
void Tweens::Begin(Tween& t) {
    using P = Tween::Property;
    if (t.property == P::Float) {
        // A given start value wins over the getter; with neither, from stays 0.
        if (!t.hasFrom && t.get) t.from = t.get();
        return;
    }
    if (t.property == P::Color) {
        if (t.getColor) {
            const Color c = t.getColor();
            t.start = glm::vec4(c.r, c.g, c.b, c.a);
        }
        return;
    }
    GameObject* o = t.owner.get();
    if (!o) return;
    const Transform& tr = o->transform();
    switch (t.property) {
        case P::Position: t.start = glm::vec4(tr.position(), 0.0f); break;
        case P::LocalPosition: t.start = glm::vec4(tr.localPosition(), 0.0f); break;
        case P::Scale: t.start = glm::vec4(tr.localScale(), 0.0f); break;
        case P::Rotation:
        case P::LocalRotation: {
            const Quaternion q = t.property == P::LocalRotation ? tr.localRotation() : tr.rotation();
            t.start = glm::vec4(q.x, q.y, q.z, q.w);
            break;
        }
        case P::LocalEuler: {
            const Vector3 e = tr.localEulerAngles();
            t.start = glm::vec4(e, 0.0f);
            // Stores the turn, not just the goal: from 350 to 10 degrees the delta is 20, so Apply
            // passes through 360 instead of sweeping back by 340.
            t.delta = glm::vec4(math::DeltaAngle(e.x, t.goal.x), math::DeltaAngle(e.y, t.goal.y),
                                math::DeltaAngle(e.z, t.goal.z), 0.0f);
            break;
        }
        case P::Float:
        case P::Color: break;
    }
}

void Tweens::Apply(Tween& t, float eased) {
    using P = Tween::Property;
    if (t.property == P::Float) {
        if (t.set) t.set(t.from + (t.to - t.from) * eased);
        return;
    }
    // Not clamped, so easing past 1 carries the value beyond the goal. Rotations and Euler angles
    // ignore this result and interpolate in their own way below.
    const glm::vec4 lerped = t.start + (t.goal - t.start) * eased;
    if (t.property == P::Color) {
        if (t.setColor) t.setColor(Color(lerped.x, lerped.y, lerped.z, lerped.w));
        return;
    }
    GameObject* o = t.owner.get();
    if (!o) return;
    Transform& tr = o->transform();
    switch (t.property) {
        case P::Position: tr.SetPosition(Vector3(lerped)); break;
        case P::LocalPosition: tr.SetLocalPosition(Vector3(lerped)); break;
        case P::Scale: tr.SetLocalScale(Vector3(lerped)); break;
        case P::LocalEuler: tr.SetLocalEulerAngles(Vector3(t.start + t.delta * eased)); break;
        case P::Rotation:
        case P::LocalRotation: {
            const Quaternion a(t.start.w, t.start.x, t.start.y, t.start.z);
            const Quaternion to(t.goal.w, t.goal.x, t.goal.y, t.goal.z);
            // q and -q are the same rotation; the sign nearer the start gives the shorter arc.
            // From identity to w = -1 the dot product is -1, the goal flips to identity and
            // nothing turns.
            const Quaternion b = glm::dot(a, to) < 0.0f ? -to : to;
            const Quaternion q = glm::normalize(glm::slerp(a, b, eased));  // unclamped for overshooting eases
            if (t.property == P::LocalRotation) {
                tr.SetLocalRotation(q);
            } else {
                tr.SetRotation(q);
            }
            break;
        }
        case P::Float:
        case P::Color: break;
    }
}

void Tweens::Advance(float deltaTime, float unscaledDeltaTime) {
    ++advancing_;
    const size_t count = tweens_.size();  // tweens added by completions start next frame
    for (size_t i = 0; i < count; ++i) {
        // Points at the record, not at the list slot, because a callback below may add tweens and
        // make the vector reallocate.
        Tween* t = tweens_[i].get();
        // A completion earlier in this same loop may have stopped it.
        if (t->done) continue;
        GameObject* owner = t->owner.get();
        // A tween whose owner or component has gone ends where it stands, without its completion
        // being called.
        if (!owner || owner->isDestroyed() || (t->hasComponent && !t->component)) {
            t->done = true;
            continue;
        }
        // No time is added while paused or inactive, so the delay stands still as well.
        if (t->paused || !owner->activeInHierarchy()) continue;
        float dt = t->options.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        t->elapsed += dt;
        if (t->elapsed + 1e-6 < t->options.delay) continue;
        if (!t->started) {
            t->started = true;
            Begin(*t);
        }
        // Time beyond the delay counts at once: with a delay of 0.5 and 0.6 elapsed, a one-second
        // tween starts at about a tenth.
        double run = t->elapsed - t->options.delay;
        // A millionth of a second's slack so that whole frames add up to the duration.
        double u = t->options.duration > 0.0f ? (run + 1e-6) / t->options.duration : 1.0;
        if (u >= 1.0) {
            Apply(*t, 1.0f);
            // Set before the completion runs, so that IsRunning, CountOf and size already leave
            // this tween out when the callback asks.
            t->done = true;
            if (t->options.onComplete) {
                // Moved to a local so that the closure, and whatever it holds, is destroyed right
                // after the call.
                auto done = std::move(t->options.onComplete);
                done();
            }
        } else {
            Apply(*t, EaseValue(t->options.ease, float(u)));
        }
    }
    // Has to drop before Compact, which returns early while the count is above zero.
    --advancing_;
    Compact();
}

}  // namespace fw
