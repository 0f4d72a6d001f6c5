/*
 * Readies a level for play on top of the range that BuildRange makes from its layout. The board
 * templates are registered first, with DressBoard as the hook that makes them targets. Once the
 * range stands, boards with a path get their clip, the current stage is selected, the archers'
 * positions are moved onto the stands and the opponent is dressed.
 */
#include "game/RangeLevel.h"

#include <memory>
#include <string>

#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "game/BoardPath.h"
#include "game/BoardShape.h"
#include "game/BoardTemplates.h"
#include "game/OpponentFigure.h"
#include "game/RangeLayout.h"
#include "game/RangeScene.h"
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "shooting/ArcherPosition.h"
#include "targets/AnimalFlipBoardTarget.h"

namespace fw::game {
namespace {

void DressBoard(GameObject& board, const BoardDetails& details) {
    Resources& resources = board.engine().resources();
    // The trundle of a board carried along its path, on the board itself, where the target finds it.
    auto* trundle = board.AddComponent<AudioSource>();
    trundle->SetClip(resources.LoadClip("Sounds/Animals/BoardMove"));
    trundle->SetLoop(true);
    trundle->SetSpatial(true);
    board.AddComponent<core::SoundSource>();
    auto* target = board.AddComponent<targets::AnimalFlipBoardTarget>();
    // Size and axis are carried over by number, so the enumerators in BoardDetails and in
    // AnimalFlipBoardTarget must keep the same values.
    target->size = targets::AnimalFlipBoardTarget::Size(int(details.size));
    target->flipAxis = targets::AnimalFlipBoardTarget::Axis(details.flipAxis);
    target->appearanceSound = resources.LoadClip("Sounds/Animals/Appear");
    target->killSound = resources.LoadClip("Sounds/Animals/Kill");
    // The stand goes and comes with its board.
    if (GameObject* stand = board.parent()) target->systemRoot = stand;
}

// The stand's path as a clip on the stand itself: the board's animal plays it when the stage starts.
void AddPathAnimation(GameObject& stand, const BoardPath& path) {
    // One key gives nothing to move between, so such a stand gets no clip and stays where it was
    // built.
    if (path.keys.size() < 2) return;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = stand.name() + " Path";
    // The last key's time is taken as the length, so the keys must be in order of time: keys at 0,
    // 2 and 5 s give a clip of 5 s.
    clip->length = path.keys.back().time;
    clip->wrapMode = path.loop ? WrapMode::Loop : WrapMode::Once;
    AnimationClip::Track track;
    const Transform* parent = stand.parent() ? &stand.parent()->transform() : nullptr;
    const Quaternion rotation = stand.transform().localRotation();
    for (const BoardPath::Key& k : path.keys) {
        // The path's keys are in world space but the track moves the stand within its parent, so
        // each is converted. The stand's own rotation is repeated in every key, which keeps its
        // facing along the whole path.
        const Vector3 local = parent ? parent->InverseTransformPoint(k.position) : k.position;
        track.keys.push_back({k.time, local, rotation});
    }
    clip->tracks.push_back(std::move(track));
    auto* animation = stand.AddComponent<Animation>();
    // Read from the clip before the next line moves it away.
    animation->wrapMode = clip->wrapMode;
    animation->AddClip(std::move(clip));
}

// Moves only what is there: a position missing from the scene is passed over, and without an
// opponent's stand the opponent's position stays where it was.
void PlaceArchers(Engine& engine, const BuiltRange& range, const RangeLayout& layout) {
    if (GameObject* player = engine.Find("PlayerPosition")) {
        player->transform().SetPosition(range.playerEye);
        player->transform().SetEulerAngles({0.0f, layout.player.yaw, 0.0f});
    }
    GameObject* stand = range.opponentStand.get();
    if (GameObject* opponent = engine.Find("OpponentPosition"); opponent && stand) {
        // A position is the archer's eye: the archer stands its drop below it, on the stand's deck.
        opponent->transform().SetPosition(stand->transform().position() +
                                          Vector3(0.0f, kStandDeck + shooting::ArcherPosition::kArcherDrop, 0.0f));
        opponent->transform().SetRotation(stand->transform().rotation());
    }
}

}  // namespace

void RegisterTargetBoards(Engine& engine) {
    // The first name answers for the whole set, so the templates are registered together or not at
    // all.
    if (!engine.HasTemplate(kBoardTemplateNames.front())) RegisterBoardTemplates(engine, DressBoard);
}

GameObject* BuildRangeLevel(Engine& engine, core::Level level) {
    RegisterTargetBoards(engine);
    const std::string name(core::LevelName(level));
    const RangeLayout layout = LoadRangeLayout(engine, name);
    BuiltRange range = BuildRange(engine, layout, name + "Range");
    for (const auto& stage : range.boards) {
        for (const Ref<GameObject>& stand : stage) {
            if (!stand) continue;
            // Boards of both stages get their clips here, whichever stage is selected below.
            if (auto* path = stand->GetComponent<BoardPath>()) AddPathAnimation(*stand, *path);
        }
    }
    const core::LevelsManager* levels = core::Singletons::levelsManager();
    // Without a levels manager the range opens on stage 1.
    const int stage = levels ? int(levels->stage) : 1;
    if (GameObject* root = range.root.get()) SelectRangeStage(*root, stage);
    PlaceArchers(engine, range, layout);
    // This goes by the level, not by whether the layout has an opponent.
    if (level != core::Level::Tutorial) DressOpponent(engine, name);
    return range.root.get();
}

}  // namespace fw::game
