#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace fw {

float EaseValue(Ease ease, float u) {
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
        case Ease::OutBack: {
            constexpr float s = 1.70158f;
            float v = u - 1.0f;
            return v * v * ((s + 1.0f) * v + s) + 1.0f;
        }
        case Ease::OutElastic: {
            constexpr float p = 0.3f, s = p / 4.0f;
            return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * pi) / p) + 1.0f;
        }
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

Tweens::Tween& Tweens::Make(GameObject& owner, Component* component, std::string name, TweenOptions options) {
    std::unique_ptr<Tween> t;
    if (spare_.empty()) {
        t = std::make_unique<Tween>();
    } else {
        t = std::move(spare_.back());
        spare_.pop_back();
        *t = Tween{};
    }
    t->id = nextId_++;
    t->owner = Ref<GameObject>(&owner);
    t->component = Ref<Component>(component);
    t->hasComponent = component != nullptr;
    t->name = std::move(name);
    t->options = std::move(options);
    t->options.duration = std::max(0.0f, t->options.duration);
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

TweenId Tweens::Add(GameObject& owner, Component* component, std::string name, TweenOptions options,
                    std::function<void()> begin, std::function<void(float)> apply) {
    Tween& t = Make(owner, component, std::move(name), std::move(options));
    t.begin = std::move(begin);
    t.apply = std::move(apply);
    return t.id;
}

TweenId Tweens::Float(GameObject& owner, Component* ownerComponent, std::string name, std::function<float()> get,
                      std::function<void(float)> set, float to, TweenOptions options, std::optional<float> from) {
    Tween& t = Make(owner, ownerComponent, std::move(name), std::move(options));
    t.isFloat = true;
    t.hasFrom = from.has_value();
    t.from = from.value_or(0.0f);
    t.to = to;
    t.get = std::move(get);
    t.set = std::move(set);
    return t.id;
}

TweenId Tweens::MoveTo(Transform& t, const Vector3& to, TweenOptions options, bool local) {
    Ref<GameObject> g(&t.gameObject());
    auto start = std::make_shared<Vector3>();
    auto begin = [g, start, local] {
        if (GameObject* o = g.get()) *start = local ? o->transform().localPosition() : o->transform().position();
    };
    auto apply = [g, start, to, local](float e) {
        GameObject* o = g.get();
        if (!o) return;
        Vector3 p = *start + (to - *start) * e;
        if (local) {
            o->transform().SetLocalPosition(p);
        } else {
            o->transform().SetPosition(p);
        }
    };
    return Add(t.gameObject(), nullptr, local ? "localPosition" : "position", std::move(options), begin, apply);
}

TweenId Tweens::RotateTo(Transform& t, const Quaternion& to, TweenOptions options, bool local) {
    Ref<GameObject> g(&t.gameObject());
    auto start = std::make_shared<Quaternion>();
    auto begin = [g, start, local] {
        if (GameObject* o = g.get()) *start = local ? o->transform().localRotation() : o->transform().rotation();
    };
    auto apply = [g, start, to, local](float e) {
        GameObject* o = g.get();
        if (!o) return;
        Quaternion b = glm::dot(*start, to) < 0.0f ? -to : to;
        Quaternion q = glm::normalize(glm::slerp(*start, b, e));  // unclamped for overshooting eases
        if (local) {
            o->transform().SetLocalRotation(q);
        } else {
            o->transform().SetRotation(q);
        }
    };
    return Add(t.gameObject(), nullptr, local ? "localRotation" : "rotation", std::move(options), begin, apply);
}

TweenId Tweens::LocalEulerTo(Transform& t, const Vector3& to, TweenOptions options) {
    Ref<GameObject> g(&t.gameObject());
    auto start = std::make_shared<Vector3>();
    auto delta = std::make_shared<Vector3>();
    auto begin = [g, start, delta, to] {
        if (GameObject* o = g.get()) {
            *start = o->transform().localEulerAngles();
            *delta = {math::DeltaAngle(start->x, to.x), math::DeltaAngle(start->y, to.y),
                      math::DeltaAngle(start->z, to.z)};
        }
    };
    auto apply = [g, start, delta](float e) {
        if (GameObject* o = g.get()) o->transform().SetLocalEulerAngles(*start + *delta * e);
    };
    return Add(t.gameObject(), nullptr, "localEulerAngles", std::move(options), begin, apply);
}

TweenId Tweens::ScaleTo(Transform& t, const Vector3& to, TweenOptions options) {
    Ref<GameObject> g(&t.gameObject());
    auto start = std::make_shared<Vector3>();
    auto begin = [g, start] {
        if (GameObject* o = g.get()) *start = o->transform().localScale();
    };
    auto apply = [g, start, to](float e) {
        if (GameObject* o = g.get()) o->transform().SetLocalScale(*start + (to - *start) * e);
    };
    return Add(t.gameObject(), nullptr, "scale", std::move(options), begin, apply);
}

TweenId Tweens::ColorTo(GameObject& owner, Component* ownerComponent, std::function<Color()> get,
                        std::function<void(Color)> set, const Color& to, TweenOptions options) {
    auto start = std::make_shared<Color>();
    auto begin = [start, get] {
        if (get) *start = get();
    };
    auto apply = [start, set, to](float e) {
        const Color& s = *start;
        set(Color(s.r + (to.r - s.r) * e, s.g + (to.g - s.g) * e, s.b + (to.b - s.b) * e, s.a + (to.a - s.a) * e));
    };
    return Add(owner, ownerComponent, "color", std::move(options), begin, apply);
}

template <typename F>
void Tweens::ForOwner(const GameObject& owner, F f) {
    for (auto& t : tweens_) {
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
}

void Tweens::Compact() {
    if (advancing_ > 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]->done) {
            if (kept != i) tweens_[kept] = std::move(tweens_[i]);
            ++kept;
            continue;
        }
        Tween& t = *tweens_[i];
        // What the closures hold goes now, as it did when finished tweens were deleted.
        t.options.onComplete = nullptr;
        t.begin = nullptr;
        t.apply = nullptr;
        t.get = nullptr;
        t.set = nullptr;
        spare_.push_back(std::move(tweens_[i]));
    }
    tweens_.resize(kept);
}

void Tweens::Apply(Tween& t, float eased) {
    if (t.isFloat) {
        if (t.set) t.set(t.from + (t.to - t.from) * eased);
    } else {
        t.apply(eased);
    }
}

void Tweens::Advance(float deltaTime, float unscaledDeltaTime) {
    ++advancing_;
    const size_t count = tweens_.size();  // tweens added by completions start next frame
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (t->done) continue;
        GameObject* owner = t->owner.get();
        if (!owner || owner->isDestroyed() || (t->hasComponent && !t->component)) {
            t->done = true;
            continue;
        }
        if (t->paused || !owner->activeInHierarchy()) continue;
        float dt = t->options.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        t->elapsed += dt;
        if (t->elapsed + 1e-6 < t->options.delay) continue;
        if (!t->started) {
            t->started = true;
            if (t->isFloat) {
                if (!t->hasFrom && t->get) t->from = t->get();
            } else if (t->begin) {
                t->begin();
            }
        }
        double run = t->elapsed - t->options.delay;
        // A millionth of a second's slack so that whole frames add up to the duration.
        double u = t->options.duration > 0.0f ? (run + 1e-6) / t->options.duration : 1.0;
        if (u >= 1.0) {
            Apply(*t, 1.0f);
            t->done = true;
            if (t->options.onComplete) {
                auto done = std::move(t->options.onComplete);
                done();
            }
        } else {
            Apply(*t, EaseValue(t->options.ease, float(u)));
        }
    }
    --advancing_;
    Compact();
}

}  // namespace fw
