/*
 * Folds the unscaled frame time into a running mean and writes it, with the renderer's draw count,
 * to a ScreenText on the same object.
 */
#include "game/FrameTimeText.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenText.h"

namespace fw::game {

void FrameTimeText::Start() { text_ = GetComponent<ScreenText>(); }

void FrameTimeText::Update() {
    if (!text_) return;
    float dt = time().unscaledDeltaTime;
    // A frame of zero length is skipped; with a weight of 0.1, a 26 ms frame moves a 16 ms mean to
    // 17 ms.
    if (dt > 0.0f) meanSeconds_ += (dt - meanSeconds_) * smoothing;
    int drawCalls = 0;
    if (auto* rs = RenderSystem::Of(engine())) drawCalls = rs->stats().drawCalls;
    char line[64];
    std::snprintf(line, sizeof(line), "%.1f ms  %d draws", double(meanSeconds_) * 1000.0, drawCalls);
    text_->text.assign(line);
    text_->position = {margin, float(Screen::Height()) - margin};
}

}  // namespace fw::game
