/*
 * Registers the scene together with the function that fills it. When that runs, it loads the
 * layout, builds the range with the boards of its stages, turns board paths into animation clips,
 * selects the current stage and moves the two archer positions into place. The board templates are
 * registered beforehand, with DressBoard as the hook that gives a board its target.
 */
#include "game/WilburLevel.h"

#include <memory>
#include <optional>
#include <string>

#include "core/Level.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "game/BoardPath.h"
#include "game/BoardShape.h"
#include "game/BoardTemplates.h"
#include "game/RangeLayout.h"
#include "game/WilburScene.h"
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shooting/ArcherPosition.h"
#include "targets/AnimalFlipBoardTarget.h"

namespace fw::game {
namespace {

// The casts carry the numbers over unchanged, so the values in BoardDetails must agree with the
// target's own enumerators.
void DressBoard(GameObject& board, const BoardDetails& details) {
    auto* target = board.AddComponent<targets::AnimalFlipBoardTarget>();
    target->size = targets::AnimalFlipBoardTarget::Size(int(details.size));
    target->flipAxis = targets::AnimalFlipBoardTarget::Axis(details.flipAxis);
    // The stand goes and comes with its board.
    if (GameObject* stand = board.parent()) target->systemRoot = stand;
}

// The stand's path as a clip on the stand itself: the board's animal plays it when the stage starts.
void AddPathAnimation(GameObject& stand, const BoardPath& path) {
    // Fewer than two keys give nothing to move between, and back() below needs at least one.
    if (path.keys.size() < 2) return;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = stand.name() + " Path";
    // The last key sets the length, so keys must be in time order.
    clip->length = path.keys.back().time;
    clip->wrapMode = path.loop ? WrapMode::Loop : WrapMode::Once;
    AnimationClip::Track track;
    const Transform* parent = stand.parent() ? &stand.parent()->transform() : nullptr;
    const Quaternion rotation = stand.transform().localRotation();
    for (const BoardPath::Key& k : path.keys) {
        // Path keys are in world space while the track holds local positions, so each is converted
        // through the parent as it stands now. Without a parent the two are the same.
        const Vector3 local = parent ? parent->InverseTransformPoint(k.position) : k.position;
        // Repeating the stand's present rotation in each key keeps it facing the same way along
        // the path.
        track.keys.push_back({k.time, local, rotation});
    }
    clip->tracks.push_back(std::move(track));
    auto* animation = stand.AddComponent<Animation>();
    // Read from the clip before the next line moves the pointer away.
    animation->wrapMode = clip->wrapMode;
    animation->AddClip(std::move(clip));
}

// Moves positions that already exist in the scene; one that isn't found is left out, and the
// opponent also stays put when the range has no stand.
void PlaceArchers(Engine& engine, const BuiltRange& range, const RangeLayout& layout) {
    if (GameObject* player = engine.Find("PlayerPosition")) {
        player->transform().SetPosition(range.playerEye);
        player->transform().SetEulerAngles({0.0f, layout.player.yaw, 0.0f});
    }
    GameObject* stand = range.opponentStand.get();
    if (GameObject* opponent = engine.Find("OpponentPosition"); opponent && stand) {
        // A position is the archer's eye: the archer stands its drop below it, on the stand's deck.
        const float deck = 0.18f;
        // The sum puts the eye at the archer's drop above the deck, so the archer's feet come out
        // on it.
        opponent->transform().SetPosition(stand->transform().position() +
                                          Vector3(0.0f, deck + shooting::ArcherPosition::kArcherDrop, 0.0f));
        opponent->transform().SetRotation(stand->transform().rotation());
    }
}

}  // namespace

void RegisterWilburLevel(Engine& engine, const std::string& sceneName) {
    // A second call with the same name changes nothing.
    if (engine.HasScene(sceneName)) return;
    // The first name stands for the whole set: if it is registered, the templates are taken as
    // they are and DressBoard isn't passed again.
    if (!engine.HasTemplate(kBoardTemplateNames.front())) RegisterBoardTemplates(engine, DressBoard);
    // Captures nothing and reads the layout on each run, so no state is carried from one build to
    // the next.
    engine.RegisterScene(sceneName, [](Engine& e, Scene&) {
        const RangeLayout layout = LoadWilburLayout(e);
        BuiltRange range = BuildWilburRange(e, layout);
        for (const auto& stage : range.boards) {
            for (const Ref<GameObject>& stand : stage) {
                // A stage's list may hold empty references.
                if (!stand) continue;
                if (auto* path = stand->GetComponent<BoardPath>()) AddPathAnimation(*stand, *path);
            }
        }
        const core::LevelsManager* levels = core::Singletons::levelsManager();
        // Without a levels manager the scene shows stage 1.
        const int stage = levels ? int(levels->stage) : 1;
        // Comes after the loop above, which gives the stands of all stages their animations, not
        // just those of the selected one.
        if (GameObject* root = range.root.get()) SelectRangeStage(*root, stage);
        PlaceArchers(e, range, layout);
    });
}

}  // namespace fw::game
