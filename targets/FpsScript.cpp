/*
 * Sums per-frame rates over an interval, writes their mean to the screen text, then starts the
 * next interval from zero.
 */
#include "targets/FpsScript.h"

#include "platform/Time.h"

#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/ScreenText.h"

namespace fw::targets {

void FpsScript::Start() {
    text_ = GetComponent<ScreenText>();
    if (!text_) {
        Log::Error("FpsScript on \"" + gameObject().name() + "\" needs a screen text on its object to show the frame rate");
        SetEnabled(false);
        return;
    }
    text_->color = Color(1.0f, 0.0f, 1.0f, 1.0f);
    timeleft = updateInterval;
}

void FpsScript::Update() {
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;  // a stopped clock tells no rate
    timeleft -= dt;
    // dt is game time, so multiplying by timeScale gives the real rate: at half speed a 1/60 s
    // frame has dt = 1/120, and 0.5 * 120 = 60.
    accum += time().timeScale / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    shownFps = accum / float(frames);
    char line[32];
    std::snprintf(line, sizeof(line), "%.2f FPS", double(shownFps));
    if (ScreenText* t = text_.get()) t->text.assign(line);
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

}  // namespace fw::targets
