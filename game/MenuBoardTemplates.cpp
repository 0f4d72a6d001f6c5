#include "game/MenuBoardTemplates.h"

#include <map>
#include <memory>
#include <string>

#include "core/Layers.h"
#include "core/TextureResource.h"
#include "game/ArtPalette.h"
#include "game/MenuLook.h"
#include "menus/CommandMenuBoard.h"
#include "menus/ImageMenuBoard.h"
#include "menus/OnOffMenuBoard.h"
#include "menus/SpinningMenuBoard.h"
#include "menus/StaticMenuBoard.h"
#include "menus/StaticMenuImageBoard.h"
#include "menus/VideoMenuBoard.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "targets/MiscUtilities.h"

namespace fw::game {

namespace {

using namespace menu_look;
using LookPtr = std::shared_ptr<MenuLookCache>;

// Texts sit right of the icon (as the player sees it, towards -x) in a band this wide.
constexpr float kTextX = -0.38f;
constexpr float kTextWidth = 1.24f;          // clear of the hinge straps and clamps at the far edge
constexpr float kCenteredTextWidth = 2.0f;   // clear of the clamps at the corners
// On turning boards the icon is on the right and the text left of it.
constexpr float kTurningTextX = 0.39f;
constexpr float kTurningTextWidth = 1.2f;
constexpr float kTurningCenteredTextWidth = 1.9f;

GameObject* Child(Engine& e, Transform* parent, const char* name, const Vector3& position = math::kZero) {
    GameObject* g = e.CreateGameObject(name, parent);
    g->transform().SetLocalPosition(position);
    return g;
}

GameObject* AddMesh(Engine& e, Transform* parent, const char* name, const MeshPtr& mesh, const MaterialPtr& material,
                    const Vector3& position = math::kZero) {
    GameObject* g = Child(e, parent, name, position);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(material);
    return g;
}

// The panel with its collider: what a touch hits.
GameObject* AddPanel(Engine& e, Transform* board, const MeshPtr& mesh, const MaterialPtr& wood) {
    GameObject* panel = AddMesh(e, board, "Panel", mesh, wood);
    auto* collider = panel->AddComponent<BoxCollider>();
    collider->SetSize(mesh->bounds().size());
    return panel;
}

// A text facing the menu camera, in front of the face at depth z.
TextMesh* AddText(Engine& e, Transform* board, const char* name, float x, float z, bool back = false) {
    GameObject* g = Child(e, board, name, {x, 0.0f, z});
    // Text reads towards +z by itself: the front face's turns to the camera, the back face's is already
    // turned away from the board.
    if (!back) g->transform().SetLocalRotation(math::AngleAxis(180.0f, math::kUp));
    g->transform().SetLocalScale(Vector3(kTextScale));
    auto* text = g->AddComponent<TextMesh>();
    text->characterSize = kLineHeight;
    text->alignment = TextAlignment::Center;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = palette::kInk;
    return text;
}

// Iron straps from the side poles onto the board's face, with a ring round each pole: how a board
// that does not turn hangs in the column.
void AddClamps(Engine& e, Transform* board, float height, float thickness, const MenuLook& look) {
    const float reach = 0.12f;  // onto the face
    const float length = kPoleX - kBoardWidth * 0.5f + reach;
    for (float side : {1.0f, -1.0f}) {
        for (float edge : {1.0f, -1.0f}) {
            const float y = edge * (height * 0.5f - 0.09f);
            const float face = thickness * 0.5f + 0.007f;
            GameObject* strap = AddMesh(e, board, "Clamp", look.strap, look.iron,
                                        {side * (kPoleX - length * 0.5f), y, face});
            strap->transform().SetLocalScale({length, 1.0f, 1.0f});
            AddMesh(e, board, "Rivet", look.rivet, look.iron, {side * (kPoleX - length + 0.05f), y, face + 0.007f});
            AddMesh(e, board, "ClampRing", look.ring, look.iron, {side * kPoleX, y, 0.0f});
        }
    }
}

template <typename T>
GameObject* NewBoard(Engine& e, const char* name, T*& board) {
    GameObject* root = e.CreateGameObject(name);
    board = root->AddComponent<T>();
    return root;
}

GameObject* OnMenuLayer(GameObject* g) {
    targets::MiscUtilities::SetLayerRecursively(g, int(core::Layers::Layer::Menu));
    return g;
}

GameObject* MakeStaticBoard(Engine& e, const LookPtr& cache, int size) {
    static constexpr const char* kNames[] = {"StaticBoard_Small", "StaticBoard_Medium", "StaticBoard_Large"};
    const MenuLook& look = cache->Get();
    menus::StaticMenuBoard* board = nullptr;
    GameObject* root = NewBoard(e, kNames[size], board);
    board->textWidth = kTextWidth;
    board->centeredTextWidth = kCenteredTextWidth;
    AddPanel(e, &root->transform(), look.staticPanels[size], look.wood);
    AddText(e, &root->transform(), "Text", kTextX, kThickness * 0.5f + kTextLift);
    AddClamps(e, &root->transform(), kStaticHeights[size], kThickness, look);
    return OnMenuLayer(root);
}

// A picture on the face of a framing board, from the unit quad scaled to its size.
GameObject* AddPicture(Engine& e, Transform* parent, const char* name, float width, float height, const MenuLook& look) {
    GameObject* g = AddMesh(e, parent, name, look.unitQuad, look.picture, {0.0f, 0.0f, kThickness * 0.5f + 0.003f});
    g->transform().SetLocalScale({width, height, 1.0f});
    return g;
}

// A framing board with a picture on its face: the static image board carries it on its panel, the image
// and video boards beside it.
template <typename T>
GameObject* MakePictureBoard(Engine& e, const LookPtr& cache, const char* name, MeshPtr MenuLook::*frameMesh,
                             const char* pictureName, bool onPanel, float width, float height) {
    const MenuLook& look = cache->Get();
    T* board = nullptr;
    GameObject* root = NewBoard(e, name, board);
    const float frame = height + 2.0f * kPictureFrame;
    GameObject* panel = AddPanel(e, &root->transform(), look.*frameMesh, look.wood);
    AddPicture(e, onPanel ? &panel->transform() : &root->transform(), pictureName, width, height, look);
    AddClamps(e, &root->transform(), frame, kThickness, look);
    return OnMenuLayer(root);
}

GameObject* MakeCommandBoard(Engine& e, const LookPtr& cache) {
    const MenuLook& look = cache->Get();
    menus::CommandMenuBoard* board = nullptr;
    GameObject* root = NewBoard(e, "CommandBoard", board);
    board->textWidth = kTextWidth;
    board->centeredTextWidth = kCenteredTextWidth;
    AddPanel(e, &root->transform(), look.commandPanel, look.wood);
    AddText(e, &root->transform(), "Text", kTextX, kThickness * 0.5f + kTextLift);
    return OnMenuLayer(root);
}

// The iron a command board hangs by: knuckles round the pole, and on the leaf that turns, straps that
// reach from the pole across both faces of the board. The leaf's +x points from the pole to the board.
GameObject* MakeHingeSystem(Engine& e, const LookPtr& cache) {
    const MenuLook& look = cache->Get();
    GameObject* root = e.CreateGameObject("HingeSystem");
    GameObject* pole = Child(e, &root->transform(), "PoleHinge");
    GameObject* leaf = Child(e, &pole->transform(), "PanelHinge");
    constexpr float kStrapLength = 0.28f;
    const float y = kCommandHeight * 0.5f - 0.1f;
    for (float edge : {1.0f, -1.0f}) {
        AddMesh(e, &pole->transform(), "Knuckle", look.ring, look.iron, {0.0f, edge * y, 0.0f});
        for (float face : {1.0f, -1.0f}) {
            const float z = face * (kThickness * 0.5f + 0.007f);
            GameObject* strap = AddMesh(e, &leaf->transform(), "Strap", look.strap, look.iron,
                                        {kStrapLength * 0.5f, edge * y, z});
            strap->transform().SetLocalScale({kStrapLength, 1.0f, 1.0f});
            for (float along : {0.12f, kStrapLength - 0.05f}) {
                AddMesh(e, &leaf->transform(), "Rivet", look.rivet, look.iron, {along, edge * y, z + face * 0.007f});
            }
        }
    }
    return OnMenuLayer(root);
}

template <typename T>
GameObject* MakeTurningBoard(Engine& e, const LookPtr& cache, const char* name) {
    const MenuLook& look = cache->Get();
    T* board = nullptr;
    GameObject* root = NewBoard(e, name, board);
    board->textWidth = kTurningTextWidth;
    board->centeredTextWidth = kTurningCenteredTextWidth;
    AddPanel(e, &root->transform(), look.turningPanel, look.wood);
    const float face = kTurningThickness * 0.5f + kTextLift;
    AddText(e, &root->transform(), "Text", kTurningTextX, face);
    AddText(e, &root->transform(), "OffText", -kTurningTextX, -face, true);
    return OnMenuLayer(root);
}

GameObject* MakeRing(Engine& e, const LookPtr& cache) {
    const MenuLook& look = cache->Get();
    GameObject* root = e.CreateGameObject("OnOffBoardTopHinge");
    AddMesh(e, &root->transform(), "Ring", look.ring, look.iron);
    return OnMenuLayer(root);
}

// The icons' pictures, loaded once each; a missing one is remembered as missing.
class IconPictures {
public:
    TexturePtr Get(Engine& e, const std::string& path) {
        auto [at, added] = pictures_.try_emplace(path);
        if (added) {
            at->second = core::LoadTextureResource(path);
            if (!at->second) e.resources().ReportMissing(path + ".png");
        }
        return at->second;
    }

private:
    std::map<std::string, TexturePtr> pictures_;
};

GameObject* MakeIcon(Engine& e, const LookPtr& cache, IconPictures& pictures, const std::string& path,
                     const std::string& name) {
    TexturePtr picture = pictures.Get(e, path);
    if (!picture) return nullptr;
    const MenuLook& look = cache->Get();
    GameObject* root = e.CreateGameObject(name);
    MaterialPtr ink = look.picture->Clone();
    ink->name = name;
    ink->mainTexture = std::move(picture);
    ink->transparent = true;
    GameObject* quad = AddMesh(e, &root->transform(), "IconQuad", look.unitQuad, ink, {0.0f, 0.0f, kIconLift});
    quad->transform().SetLocalScale({kIconSize, kIconSize, 1.0f});
    return OnMenuLayer(root);
}

}  // namespace

void RegisterMenuBoardTemplates(Engine& engine) {
    if (engine.HasTemplate("Menus/CommandBoard")) return;
    auto look = std::make_shared<MenuLookCache>();
    const char* staticPaths[] = {"Menus/StaticBoard_Small", "Menus/StaticBoard_Medium", "Menus/StaticBoard_Large"};
    for (int size = 0; size < 3; ++size) {
        engine.RegisterTemplate(staticPaths[size], [look, size](Engine& e) { return MakeStaticBoard(e, look, size); });
    }
    engine.RegisterTemplate("Menus/StaticImageBoard", [look](Engine& e) {
        return MakePictureBoard<menus::StaticMenuImageBoard>(e, look, "StaticImageBoard", &MenuLook::pictureFrame, "Image", true, kPictureSize,
                                                             kPictureSize);
    });
    engine.RegisterTemplate("Menus/ImageBoard", [look](Engine& e) {
        return MakePictureBoard<menus::ImageMenuBoard>(e, look, "ImageBoard", &MenuLook::pictureFrame, "ImageScreen", false, kPictureSize,
                                                       kPictureSize);
    });
    engine.RegisterTemplate("Menus/VideoBoard", [look](Engine& e) {
        return MakePictureBoard<menus::VideoMenuBoard>(e, look, "VideoBoard", &MenuLook::filmFrame, "VideoScreen", false, kFilmWidth,
                                                       kFilmHeight);
    });
    engine.RegisterTemplate("Menus/CommandBoard", [look](Engine& e) { return MakeCommandBoard(e, look); });
    engine.RegisterTemplate("Menus/HingeSystem", [look](Engine& e) { return MakeHingeSystem(e, look); });
    engine.RegisterTemplate("Menus/OnOffBoard", [look](Engine& e) {
        return MakeTurningBoard<menus::OnOffMenuBoard>(e, look, "OnOffBoard");
    });
    engine.RegisterTemplate("Menus/SpinningBoard", [look](Engine& e) {
        return MakeTurningBoard<menus::SpinningMenuBoard>(e, look, "SpinningBoard");
    });
    engine.RegisterTemplate("Menus/OnOffBoardTopHinge", [look](Engine& e) { return MakeRing(e, look); });

    auto pictures = std::make_shared<IconPictures>();
    for (int i = 1; i < menus::Menu::kIconTypeCount; ++i) {
        const auto type = menus::Menu::IconType(i);
        const std::string path = menus::Menu::IconTemplatePath(type);
        const std::string name = std::string(menus::Menu::IconTypeName(type)) + "Icon";
        engine.RegisterTemplate(path, [look, pictures, path, name](Engine& e) {
            return MakeIcon(e, look, *pictures, path, name);
        });
    }
}

}  // namespace fw::game
