/*
 * Builds the ingame menu's bar in code: a pause button, two score boards and the opponent's
 * portrait, along with the camera that draws them. RegisterIngameBarTemplates stores two makers;
 * when one runs, MakeBar puts the menu component on a new object and BuildIngameBarParts hangs the
 * parts beneath it. The parts sit under a slider that starts below the view. Negative z faces the
 * bar's camera, so the layers on a board's face are stacked by small steps in that direction.
 */
#include "game/IngameBarTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/Layers.h"
#include "core/SoundSource.h"
#include "core/TextureResource.h"
#include "game/ArtPalette.h"
#include "game/ViewWidthFit.h"
#include "menus/IngameFullMenu.h"
#include "menus/IngameMiniMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/TextMesh.h"
#include "targets/MiscUtilities.h"
#include "targets/OpponentWidget.h"

namespace fw::game {

namespace {

using core::Layers;

// The slider's own units: the visible band after the rise is y in [0, kShownOffset].
constexpr float kBoardY = 1.0f;        // centre line of the boards
constexpr float kBoardHeight = 1.6f;
constexpr float kScoreBoardWidth = 3.6f;
constexpr float kBoardThickness = 0.16f;
constexpr float kPauseX = -6.6f;
constexpr float kPauseSize = 1.3f;
// Centres along x, spaced so that nothing overlaps: the pause button ends at -5.95 and the
// player's board begins at -5.4, while the opponent's board ends at 5.0 and the portrait's frame
// begins at 5.385.
constexpr float kPlayerX = -3.6f;
constexpr float kOpponentX = 3.2f;
constexpr float kPortraitX = 6.2f;
constexpr float kFaceSize = 1.35f;
constexpr float kPoleRadius = 0.08f;
constexpr float kPoleBottom = -3.0f;   // out of view, even when shown
constexpr float kLabelSize = 0.42f;
constexpr float kNumberSize = 0.62f;
constexpr Color kIron = Color::Hex(0x55524E);  // the straps that hold a board to its poles
// Half the bar's width with a margin: from the pause button's left edge to the portrait's frame.
constexpr float kBarHalfWidth = -kPauseX + kPauseSize * 0.5f + 0.35f;

// The materials of one bar, made once in MakeLook and shared by its parts, so a change to one
// shows on all the parts that use it.
struct BarLook {
    MaterialPtr wood, pole, plaque, ink, frame, iron;
};

// Alters the material it is given and returns the same one, so it can wrap a MakeMaterial call
// directly.
MaterialPtr Unlit(MaterialPtr m) {
    // The bar reads the same under every level's light and fog.
    m->lit = false;
    m->fog = false;
    return m;
}

BarLook MakeLook() {
    BarLook look;
    look.wood = Unlit(MakeMaterial("BarWood", Color(1.0f, 0.97f, 0.92f),
                                   ProceduralTextures::WoodGrain(128, palette::kWood, palette::kGrain, 11), 0.5f));
    look.pole = Unlit(MakeMaterial("BarPole", palette::kGrain));
    look.plaque = Unlit(MakeMaterial("BarPlaque", Color(1.0f, 0.99f, 0.96f),
                                     ProceduralTextures::Parchment(128, palette::kParchment, palette::kWoodBack, 13)));
    look.ink = Unlit(MakeMaterial("BarInk", palette::kInk));
    look.frame = Unlit(MakeMaterial("BarFrame", palette::kEndGrain));
    look.iron = Unlit(MakeMaterial("BarIron", kIron));
    return look;
}

GameObject* Child(Engine& e, Transform* parent, const char* name, const Vector3& position = math::kZero) {
    GameObject* g = e.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(position);
    return g;
}

GameObject* AddMesh(Engine& e, Transform* parent, const char* name, MeshPtr mesh, MaterialPtr material,
                    const Vector3& position) {
    GameObject* g = Child(e, parent, name, position);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return g;
}

TextMesh* AddText(Engine& e, Transform* parent, const char* name, const Vector3& position, float size) {
    auto* text = Child(e, parent, name, position)->AddComponent<TextMesh>();
    text->characterSize = size;
    text->alignment = TextAlignment::Center;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = palette::kInk;
    return text;
}

// A carved board hanging in front of its two poles, with a parchment plaque on its face.
Transform* AddBoard(Engine& e, Transform* parent, const char* name, float x, float width, const BarLook& look) {
    GameObject* board = Child(e, parent, name, {x, kBoardY, 0.0f});
    AddMesh(e, &board->transform(), "Board", MeshBuilder::Extrude(MeshBuilder::RoundedRect(width, kBoardHeight, 0.3f), kBoardThickness, 0.04f),
            look.wood, math::kZero);
    // The board's front face is at z -0.08, half its thickness; the plaque lies 0.01 nearer the
    // camera so that the two surfaces do not compete for the same depth.
    AddMesh(e, &board->transform(), "Plaque", MeshBuilder::Quad(width - 0.35f, kBoardHeight - 0.3f), look.plaque,
            {0.0f, 0.0f, -kBoardThickness * 0.5f - 0.01f});
    // Poles run from kPoleBottom to 0.15 above the board's top edge: 1 + 0.8 + 0.15 + 3 = 4.95.
    // Their parent is the board, not the slider, so kBoardY is taken off again below, giving a
    // centre at -1.525.
    const float poleHeight = kBoardY + kBoardHeight * 0.5f + 0.15f - kPoleBottom;
    for (float side : {-1.0f, 1.0f}) {
        // At z 0.16 a pole of radius 0.08 just touches the back of the board, which ends at 0.08.
        AddMesh(e, &board->transform(), side < 0 ? "LeftPoleMesh" : "RightPoleMesh",
                MeshBuilder::Cylinder(kPoleRadius, poleHeight, 8), look.pole,
                {side * (width * 0.5f - 0.35f), kPoleBottom + poleHeight * 0.5f - kBoardY, kBoardThickness});
        for (float edge : {-1.0f, 1.0f}) {
            AddMesh(e, &board->transform(), "Strap", MeshBuilder::Box({0.16f, 0.3f, 0.03f}), look.iron,
                    {side * (width * 0.5f - 0.35f), edge * (kBoardHeight * 0.5f - 0.12f), -kBoardThickness * 0.5f - 0.02f});
        }
    }
    return &board->transform();
}

// One clip on the player itself, not in the sound's list: a list is picked from at random, and the
// bar should not take draws from the game's random numbers.
void AddSound(Engine& e, Transform* parent, const char* name, const char* path) {
    GameObject* g = Child(e, parent, name);
    g->AddComponent<AudioSource>()->SetClip(e.resources().LoadClip(path));
    g->AddComponent<core::SoundSource>();
}

GameObject* MakePauseButton(Engine& e, Transform* display, const BarLook& look) {
    GameObject* button = Child(e, display, "PauseButton", {kPauseX, kBoardY, 0.0f});
    auto* collider = button->AddComponent<BoxCollider>();
    // The collider covers the button's face and is twice as deep as the board, so it also encloses
    // the plaque and the marks in front.
    collider->SetSize({kPauseSize, kPauseSize, kBoardThickness * 2.0f});
    AddMesh(e, &button->transform(), "PauseBoard", MeshBuilder::Extrude(MeshBuilder::RoundedRect(kPauseSize, kPauseSize, 0.35f), kBoardThickness, 0.04f),
            look.wood, math::kZero);
    AddMesh(e, &button->transform(), "PausePlaque", MeshBuilder::Quad(kPauseSize - 0.35f, kPauseSize - 0.35f), look.plaque,
            {0.0f, 0.0f, -kBoardThickness * 0.5f - 0.01f});
    // Two strips 0.14 wide, centred at x -0.14 and 0.14, leave a gap of the same width: the usual
    // pause sign.
    for (float side : {-1.0f, 1.0f}) {
        AddMesh(e, &button->transform(), "PauseMark", MeshBuilder::Box({0.14f, 0.5f, 0.04f}), look.ink,
                {side * 0.14f, 0.0f, -kBoardThickness * 0.5f - 0.03f});
    }
    return button;
}

// The portrait: the face sheet in a wooden frame, on its own pole.
void AddPortrait(Engine& e, Transform* frame, const BarLook& look) {
    GameObject* portrait = Child(e, frame, "OpponentPortrait", {kPortraitX, kBoardY, -0.02f});
    auto* face = portrait->AddComponent<MeshRenderer>();
    face->mesh = MeshBuilder::Quad(kFaceSize, kFaceSize);
    // The face has a material of its own because scale and offset pick one cell of the sheet for
    // the whole material; sharing it would shift the texture on other parts too.
    MaterialPtr faceLook = Unlit(MakeMaterial("OpponentFace", Color(1.0f, 1.0f, 1.0f),
                                              core::LoadTextureResource("Opponents/Wilbur/boardFaces")));
    faceLook->mainTextureScale = targets::OpponentWidget::kCellSize;
    faceLook->mainTextureOffset = targets::OpponentWidget::CellOffset(targets::OpponentWidget::FaceExpression::SEARCHING_LEFT);
    face->SetSharedMaterial(faceLook);
    portrait->AddComponent<targets::OpponentWidget>();
    GameObject* border = Child(e, &portrait->transform(), "PortraitFrame");
    constexpr float kRim = 0.14f;
    // The outer side is 1.35 + 2 * 0.14 = 1.63. The strips are centred at 0.745, so they start
    // exactly where the face ends, at 0.675, and they stand 0.03 in front of it.
    const float outer = kFaceSize + 2.0f * kRim;
    for (float side : {-1.0f, 1.0f}) {
        AddMesh(e, &border->transform(), "FrameSide", MeshBuilder::Box({kRim, outer, 0.14f}), look.frame,
                {side * (kFaceSize + kRim) * 0.5f, 0.0f, 0.04f});
        AddMesh(e, &border->transform(), "FrameEdge", MeshBuilder::Box({outer, kRim, 0.14f}), look.frame,
                {0.0f, side * (kFaceSize + kRim) * 0.5f, 0.04f});
    }
    AddMesh(e, &border->transform(), "FrameBack", MeshBuilder::Box({outer, outer, 0.06f}), look.wood, {0.0f, 0.0f, 0.1f});
    // Unlike a board's poles, this one stops at the portrait's centre: 4 units long, from y -3 up
    // to 1, with its top hidden behind the frame.
    const float poleHeight = kBoardY - kPoleBottom;
    AddMesh(e, &border->transform(), "PortraitPole", MeshBuilder::Cylinder(kPoleRadius, poleHeight, 8), look.pole,
            {0.0f, -poleHeight * 0.5f, 0.16f});
}

void AddScoreBoard(Engine& e, Transform* frame, const char* board, float x, const char* label, const char* number,
                   const BarLook& look) {
    Transform* t = AddBoard(e, frame, board, x, kScoreBoardWidth, look);
    const float front = -kBoardThickness * 0.5f - 0.03f;
    AddText(e, t, label, {0.0f, 0.38f, front}, kLabelSize);
    AddText(e, t, number, {0.0f, -0.3f, front}, kNumberSize);
}

}  // namespace

// Fills an existing object rather than making one, so root's own local position is overwritten
// with the bar's place and the parts are laid out relative to it.
void BuildIngameBarParts(Engine& e, GameObject& root) {
    GameObject* bar = &root;
    const BarLook look = MakeLook();
    bar->transform().SetLocalPosition({0.0f, kIngameBarDepth, 0.0f});

    GameObject* pivot = Child(e, &bar->transform(), "CameraPivot");
    GameObject* cameraObject = Child(e, &pivot->transform(), "Camera", {0.0f, 0.0f, -kIngameBarCameraDistance});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = kIngameBarFieldOfView;
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 2.0f * kIngameBarCameraDistance;
    // Draws the menu layer alone and clears depth but not colour, so the bar appears over the
    // picture already drawn.
    camera->cullingMask = uint32_t(Layers::Mask(Layers::Layer::Menu));
    camera->clearFlags = CameraClearFlags::DepthOnly;
    camera->SetDepth(kIngameBarCameraDepth);
    // On narrow screens the view widens until the whole bar fits, still standing on the bottom edge.
    auto* fit = cameraObject->AddComponent<ViewWidthFit>();
    // The half width is 6.6 + 0.65 + 0.35 = 7.6; the portrait's frame ends at 7.015, so the pause
    // button is the side that sets the limit.
    fit->minHalfWidth = kBarHalfWidth;
    fit->distance = kIngameBarCameraDistance;
    fit->keepBottomEdge = true;

    // Hidden, the boards' tops lie just under the bottom edge of the view.
    const float viewHalfHeight = kIngameBarCameraDistance * std::tan(kIngameBarFieldOfView * 0.5f * math::kDeg2Rad);
    // Raising the slider by kShownOffset brings its y 0 exactly onto the bottom edge of the view,
    // which is why the boards are laid out from 0 upwards.
    GameObject* slider =
        Child(e, &bar->transform(), "MenuSlider", {0.0f, -viewHalfHeight - menus::IngameMenu::kShownOffset, 0.0f});
    GameObject* sounds = Child(e, &slider->transform(), "MenuSounds");
    AddSound(e, &sounds->transform(), "ButtonPress", "Sounds/Menu/ButtonPress");
    AddSound(e, &sounds->transform(), "SlideIn", "Sounds/Menu/SlideIn");
    AddSound(e, &sounds->transform(), "SlideOut", "Sounds/Menu/SlideOut");

    GameObject* display = Child(e, &slider->transform(), "InGameMenuDisplay");
    MakePauseButton(e, &display->transform(), look);
    const float poleHeight = kBoardY - kPoleBottom;
    GameObject* pausePole = AddMesh(e, &display->transform(), "LeftPoleMesh PauseButton",
                                    MeshBuilder::Cylinder(kPoleRadius, poleHeight, 8), look.pole,
                                    {kPauseX, kPoleBottom + poleHeight * 0.5f, kBoardThickness});
    pausePole->SetActive(false);  // the tutorial's bar shows it; the duel's has its frame's pole

    // The pause button hangs beside this frame, not in it, so hiding the frame takes away the
    // scores, the portrait and this pole but leaves the button. The inactive pole above has the
    // same size and place, ready to stand in.
    GameObject* frame = Child(e, &display->transform(), "MainFrame");
    AddMesh(e, &frame->transform(), "LeftPoleMesh", MeshBuilder::Cylinder(kPoleRadius, poleHeight, 8), look.pole,
            {kPauseX, kPoleBottom + poleHeight * 0.5f, kBoardThickness});
    AddScoreBoard(e, &frame->transform(), "PlayerScoreBoard", kPlayerX, "PlayerScoreLabel", "PlayerScoreText", look);
    AddScoreBoard(e, &frame->transform(), "OpponentScoreBoard", kOpponentX, "OpponenttScoreLabel", "OpponentScoreText",
                  look);
    AddPortrait(e, &frame->transform(), look);

    // Must follow the last part: the bar's camera draws nothing but the menu layer, so an object
    // added after this call would stay out of its picture unless its layer is set too.
    targets::MiscUtilities::SetLayerRecursively(bar, int(Layers::Layer::Menu));
    // On a mini menu the lookup finds nothing, and the two score clips are not loaded.
    if (auto* menu = bar->GetComponent<menus::IngameFullMenu>()) {
        menu->playerScoredSound = e.resources().LoadClip("Sounds/Menu/PlayerScored");
        menu->opponentScoredSound = e.resources().LoadClip("Sounds/Menu/OpponentScored");
    }
}



namespace {

// The menu component goes on before the parts are built, because BuildIngameBarParts looks for it
// on the bar to hand over the score sounds.
GameObject* MakeBar(Engine& e, bool full) {
    GameObject* bar = e.CreateGameObject("IngameMenu");
    if (full) {
        bar->AddComponent<menus::IngameFullMenu>();
    } else {
        bar->AddComponent<menus::IngameMiniMenu>();
    }
    BuildIngameBarParts(e, *bar);
    return bar;
}

}  // namespace

void RegisterIngameBarTemplates(Engine& engine) {
    // Both templates are registered together, so the check on the full one stands for both, and a
    // second call changes nothing.
    if (engine.HasTemplate(kIngameFullMenuTemplate)) return;
    engine.RegisterTemplate(kIngameFullMenuTemplate, [](Engine& e) { return MakeBar(e, true); });
    engine.RegisterTemplate(kIngameMiniMenuTemplate, [](Engine& e) { return MakeBar(e, false); });
}

}  // namespace fw::game
