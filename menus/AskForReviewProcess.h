#pragma once
// Asks the player to rate the game: a menu with OK, Later and Never, created in front of the camera.
// OK opens the review page the game ships and counts as rated, Never as declined for good; Later
// leaves everything as it was.

#include <functional>

#include "menus/Menu.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class Transform;
}

namespace fw::menus {

class AskForReviewProcess : public Component, public IMenuParent {
public:
    static constexpr double kMinimumDaysToAsk = 20.0;
    static constexpr int32_t kMinimumStagesPlayed = 15;
    static constexpr const char* kMenuTemplate = "Menus/AskForReviewMenu";

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;  // publishes the one instance
    void OnDestroy() override;

    // ---- IMenuParent: the prompt's menu -------------------------------------------------------
    void OnChildMenuFinished(Menu::Command command) override;
    void OnChildMenuQuit() override;

    // Whether the game's own rule would ask now: neither declined nor rated, more than 20 days since
    // the last request, some internet and at least 15 stages played.
    bool ShouldAskForReview() const;
    // Shows the prompt in front of the camera; onFinished when it is answered.
    void AskForReview(Transform* cameraTransform, std::function<void()> onFinished);

    static AskForReviewProcess* instance() { return instance_.get(); }

    Ref<GameObject> cameraTransform;  // where the prompt was made
    std::function<void()> onFinished;
    Ref<Menu> askForReviewMenu;

private:
    void DestroyMenu();
    static inline Ref<AskForReviewProcess> instance_;
};

}  // namespace fw::menus
