/*
 * Puts the frame rate text and the panel component on one object. Each frame the panel compares
 * the loaded scene's name with the one it last handled; on a change it drops the old Toggler and
 * builds a new one from the direct children of that scene's range. The template registered by
 * AddDevAids is the button that the Toggler names.
 */
#include "game/DevAids.h"

#include <algorithm>

#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenText.h"
#include "targets/FpsScript.h"
#include "targets/ToggleButton.h"
#include "targets/Toggler.h"

namespace fw::game {
namespace {

constexpr int kTextDepth = 30;  // over the HUD

// 3.5 % of the shorter side, so turning the screen keeps the size: 960x540 gives 18.9. Below about
// 343 pixels the floor of 12 holds.
float TextSize() { return std::max(12.0f, 0.035f * float(std::min(Screen::Width(), Screen::Height()))); }

}  // namespace

void AddDevAids(Engine& engine) {
    // Keeps a second call from registering the template twice.
    if (!engine.HasTemplate(targets::Toggler::kButtonTemplate)) {
        engine.RegisterTemplate(targets::Toggler::kButtonTemplate, [](Engine& e) {
            GameObject* g = e.CreateGameObject("ToggleButton");
            auto* text = g->AddComponent<ScreenText>();
            text->depth = kTextDepth;
            text->color = Color(1.0f, 0.95f, 0.75f, 1.0f);
            g->AddComponent<targets::ToggleButton>();
            return g;
        });
    }
    GameObject* aids = engine.CreateGameObject("DevAids");
    GameObject* fps = engine.CreateGameObject("FPS Text", &aids->transform());
    auto* text = fps->AddComponent<ScreenText>();
    text->position = {0.01f * float(Screen::Width()), 0.99f * float(Screen::Height())};
    text->anchor = TextAnchor::UpperLeft;
    text->fontSize = TextSize();
    text->depth = kTextDepth;
    fps->AddComponent<targets::FpsScript>();
    aids->AddComponent<DevAidsPanel>();
}

void DevAidsPanel::Update() {
    const core::LevelsManager* levels = core::Singletons::levelsManager();
    // Without a levels manager this is the shown name itself, so the comparison below ends the
    // update.
    const std::string& scene = levels ? levels->loadedSceneName() : shownScene_;
    if (scene == shownScene_) return;
    // Noted before the search, so a scene without a range is looked up once and not every frame.
    shownScene_ = scene;
    if (GameObject* old = toggler_.get()) engine().Destroy(old);
    toggler_.reset();
    // A scene named "Bjorn" is expected to hold an object "BjornRange".
    GameObject* range = scene.empty() ? nullptr : engine().Find(scene + "Range");
    if (!range) return;
    GameObject* panel = engine().CreateGameObject("Toggler", &transform());
    panel->SetActive(false);  // its list first, then it wakes
    auto* toggler = panel->AddComponent<targets::Toggler>();
    // Only direct children are listed, and only those present at this moment.
    for (int i = 0; i < range->transform().childCount(); ++i) {
        toggler->objectsToToggle.emplace_back(&range->transform().GetChild(i)->gameObject());
    }
    panel->SetActive(true);
    toggler_ = panel;
}

}  // namespace fw::game
