/*
 * Decides whether a rating may be asked for, shows the menu and stores the answer in
 * ConfigurationManager. AskForReview makes this process the menu's parent, and the answer returns
 * through OnChildMenuFinished or OnChildMenuQuit. AskForReview does not check the rule itself, so
 * callers ask ShouldAskForReview first.
 */
#include "menus/AskForReviewProcess.h"

#include <chrono>

#include "core/ConfigurationManager.h"
#include "core/ReviewPrompt.h"
#include "menus/LocalPage.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace fw::menus {

void AskForReviewProcess::Awake() {
    // The first instance keeps the slot; a later one neither replaces it nor clears it when
    // destroyed.
    if (!instance_) instance_ = this;
}

void AskForReviewProcess::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

bool AskForReviewProcess::ShouldAskForReview() const {
    const core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    if (config.askForReview_hasUserDeclinedToRate() || config.askForReview_hasUserRatedCurrentVersion()) return false;
    const auto since = core::ReviewPrompt::Now() - config.askForReview_dateOfLastRequest();
    const double days = std::chrono::duration<double, std::ratio<86400>>(since).count();
    // Exactly 20 days is not enough. A last request dated in the future gives a negative number
    // and also means no.
    if (!(days > kMinimumDaysToAsk)) return false;
    return engine().device().internetReachable() && config.askForReview_stagesPlayed() >= kMinimumStagesPlayed;
}

void AskForReviewProcess::AskForReview(Transform* camera, std::function<void()> finished) {
    cameraTransform = camera ? &camera->gameObject() : nullptr;
    onFinished = std::move(finished);
    // Stored before the menu exists, so the 20 days start again even if the menu can't be made.
    core::ConfigurationManager::Instance().SetAskForReview_dateOfLastRequest(core::ReviewPrompt::Now());
    DestroyMenu();
    const Vector3 position = camera ? camera->position() : math::kZero;
    const Quaternion rotation = camera ? camera->rotation() : math::kIdentity;
    GameObject* copy = engine().Instantiate(kMenuTemplate, position, rotation);
    Menu* menu = copy ? copy->GetComponent<Menu>() : nullptr;
    if (!menu) {
        // Instantiate has said what is missing; the game goes on as if the player said later.
        if (copy) engine().Destroy(copy);
        if (auto done = std::move(onFinished)) done();
        return;
    }
    askForReviewMenu = menu;
    menu->SetMenuParent(this);
    if (camera) menu->SetCameraTransform(camera);
    menu->Show(0.1f, {});
}

void AskForReviewProcess::OnChildMenuFinished(Menu::Command command) {
    // The callback runs before the menu is destroyed and before the answer is stored, so it can't
    // rely on either.
    if (auto done = std::move(onFinished)) done();
    DestroyMenu();
    core::ConfigurationManager& config = core::ConfigurationManager::Instance();
    if (command == Menu::Command::Never) {
        config.SetAskForReview_hasUserDeclinedToRate(true);
    } else if (command == Menu::Command::Ok) {
        config.SetAskForReview_hasUserRatedCurrentVersion(true);
        OpenLocalPage(engine(), PageForLanguage("About/GermanReview.html", "About/Review.html"));
    }
}

void AskForReviewProcess::OnChildMenuQuit() {
    if (auto done = std::move(onFinished)) done();
    DestroyMenu();
}

void AskForReviewProcess::DestroyMenu() {
    // The menu may already be gone, in which case only the reference is cleared.
    if (Menu* menu = askForReviewMenu.get()) engine().Destroy(&menu->gameObject());
    askForReviewMenu.reset();
}

}  // namespace fw::menus
