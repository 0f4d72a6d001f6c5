/*
 * Keeps the two duel scores as integers and mirrors them into text meshes found by name. Adding to
 * a score plays its sound, changes the number and then rewrites both texts, so the integers are
 * the source and the texts only follow. It also measures where the numbers stand on screen,
 * through the bar's own camera.
 */
#include "menus/IngameFullMenu.h"

#include <string>

#include "core/CameraManager.h"
#include "core/TranslationManager.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/TextMesh.h"
#include "targets/MiscUtilities.h"
#include "targets/OpponentWidget.h"

namespace fw::menus {

namespace {

TextMesh* TextOf(GameObject* root, std::string_view name) {
    GameObject* g = targets::MiscUtilities::FindInChildren(root, name);
    return g ? g->GetComponent<TextMesh>() : nullptr;
}

}  // namespace

void IngameFullMenu::Initialize() {
    // The base comes first: it finds the slider and the camera that the measuring at the end
    // needs.
    IngameMenu::Initialize();
    if (TextMesh* label = TextOf(&gameObject(), "PlayerScoreLabel")) {
        label->text = core::TranslationManager::Instance().GetText("You") + ":";
    }
    playerScoreText = TextOf(&gameObject(), "PlayerScoreText");
    opponentScoreText = TextOf(&gameObject(), "OpponentScoreText");
    opponentLabelText = TextOf(&gameObject(), "OpponenttScoreLabel");
    RefreshTexts();
    // Runs after the texts are found, because the override it calls reads their positions.
    StoreScoreScreenPositionsAtShownPlace();
}

void IngameFullMenu::StoreScoreScreenPositions() {
    Camera* camera = menuCamera.get();
    // Without a camera, or for a text that is missing, the last stored position stays.
    if (!camera) return;
    if (TextMesh* t = playerScoreText.get()) playerScoreScreenPosition = camera->WorldToScreenPoint(t->transform().position());
    if (TextMesh* t = opponentScoreText.get()) {
        opponentScoreScreenPosition = camera->WorldToScreenPoint(t->transform().position());
    }
}

void IngameFullMenu::PlayScored(const AudioClipPtr& clip) const {
    // A bar that is sliding in already counts as shown, so a score at that moment is heard.
    if (!playAudio || !isShown() || !clip) return;
    // Heard as a cue of the bar: played where the player's view is, wherever the range lies.
    core::CameraManager* cameras = core::CameraManager::Instance();
    Camera* view = cameras ? cameras->MainCamera() : nullptr;
    AudioSource::PlayClipAtPoint(clip, view ? view->transform().position() : math::kZero, kScoredVolume);
}

void IngameFullMenu::AddToAllyScore(int score) {
    PlayScored(playerScoredSound);
    playerScore += score;
    RefreshTexts();
}

void IngameFullMenu::AddToOpponentScore(int score) {
    PlayScored(opponentScoredSound);
    opponentScore += score;
    RefreshTexts();
}

void IngameFullMenu::ResetScores(std::optional<std::string> opponentName) {
    // No name leaves just ":" on the label.
    if (TextMesh* label = opponentLabelText.get()) label->text = opponentName.value_or("") + ":";
    playerScore = opponentScore = 0;
    RefreshTexts();
}

void IngameFullMenu::RefreshTexts() {
    if (TextMesh* t = playerScoreText.get()) t->text = std::to_string(playerScore);
    if (TextMesh* t = opponentScoreText.get()) t->text = std::to_string(opponentScore);
}

void IngameFullMenu::SetArrowCameraTexture(TexturePtr texture) {
    // Without a portrait in the bar the texture is dropped.
    if (targets::OpponentWidget* widget = opponentWidget.get()) widget->SetArrowCameraTexture(std::move(texture));
}

}  // namespace fw::menus
