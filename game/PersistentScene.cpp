#include "game/PersistentScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/ArrowManager.h"
#include "core/BatteryMode.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/Initializer.h"
#include "core/Layers.h"
#include "core/LevelsManager.h"
#include "core/MusicManager.h"
#include "core/SoundSource.h"
#include "core/TimeManager.h"
#include "game/CatapultTemplates.h"
#include "game/IngameBarTemplates.h"
#include "game/LevelScenes.h"
#include "game/MenuTemplates.h"
#include "game/ScoreTextTemplates.h"
#include "game/ShootingTemplates.h"
#include "game/ViewWidthFit.h"
#include "menus/AskForReviewProcess.h"
#include "menus/CameraFader.h"
#include "menus/FullScreenText.h"
#include "menus/GUIManager.h"
#include "menus/IngameFullMenu.h"
#include "menus/IngameMiniMenu.h"
#include "menus/LastOpponentBeatenMenu.h"
#include "menus/LoadingMenuNoPortrait.h"
#include "menus/LoadingMenuPortrait.h"
#include "menus/MainMenu.h"
#include "menus/NextTurnMenu.h"
#include "menus/PauseMenu.h"
#include "menus/QuitYesNoMenu.h"
#include "menus/ScoreMenu.h"
#include "menus/ScreenFadeToBlack.h"
#include "menus/ScreenFader.h"
#include "menus/StageLostMenu.h"
#include "menus/TotalGameScoreMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/ScreenText.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "shooting/ArrowFollowCamera.h"
#include "shooting/ViewControls.h"
#include "targets/BackgroundPlane.h"
#include "targets/ComputerArcher.h"
#include "targets/ObjectPool.h"
#include "targets/PoolableObject.h"
#include "targets/ScoreText.h"
#include "targets/ScoreTextManager.h"

namespace fw::game {

namespace {

using core::Layers;

constexpr float kBackdropDistance = 10.0f;   // from the backdrop's camera to its picture
constexpr float kBackdropCameraDepth = 0.5f;  // over the empty view of the player's camera, under the menus

GameObject* Child(Engine& e, GameObject* parent, const char* name) {
    return e.CreateGameObject(name, &parent->transform());
}

template <typename T>
T* InactiveMenu(Engine& e, GameObject* menus, const char* name) {
    GameObject* g = Child(e, menus, name);
    g->SetActive(false);  // menus wake when they are first shown
    return g->AddComponent<T>();
}

// The pooled objects' templates that no part has filled yet: markers only.
void RegisterPooledTemplates(Engine& e) {
    for (const char* path :
         {"Pooled/ArrowSound", "Pooled/ArrowFollowCamera", "Pooled/OpponentScoreText", "Pooled/PlayerScoreText"}) {
        if (e.HasTemplate(path)) continue;
        e.RegisterTemplate(path, [path](Engine& engine) {
            GameObject* g = engine.CreateGameObject(std::string(path).substr(7));
            g->AddComponent<targets::PoolableObject>();
            return g;
        });
    }
}

void AddPool(Engine& e, const char* name, const char* path) {
    e.CreateGameObject(name)->AddComponent<targets::ObjectPool>(path);
}

void AddSoundSource(Engine& e, GameObject* parent, const char* name) {
    GameObject* g = Child(e, parent, name);
    g->AddComponent<AudioSource>();
    g->AddComponent<core::SoundSource>();
}

void BuildShootingPositions(Engine& e) {
    // The player's position with its view point, cameras, look controls, archer and bow.
    GameObject* player = e.Instantiate(kPlayerPositionTemplate);
    if (Transform* camera = player ? player->transform().Find("ArcherViewPoint/Camera") : nullptr) {
        camera->gameObject().AddComponent<menus::CameraFader>();
    }

    GameObject* opponent = e.CreateGameObject("OpponentPosition");
    opponent->AddComponent<shooting::ArcherPosition>();
    GameObject* archer = Child(e, opponent, "ComputerArcher");
    // The voices get their clips per level when a stage is prepared; the bow's are the same for all.
    GameObject* voices = Child(e, archer, "CharacterSounds");
    for (const char* line : {"Win", "Lose", "Miss", "Kill", "Curse", "Retaliate", "Hit"}) AddSoundSource(e, voices, line);
    GameObject* bow = Child(e, archer, "BowSounds");
    for (const char* sound : {"DrawSound", "ReleaseSound"}) {
        AddSoundSource(e, bow, sound);
        bow->transform().Find(sound)->gameObject().GetComponent<core::SoundSource>()->clips = {
            e.resources().LoadClip(std::string("Sounds/Bow/") + sound)};
    }
    archer->AddComponent<targets::ComputerArcher>();  // each level's range dresses it as that level's opponent
}

void BuildManagerObjects(Engine& e) {
    GameObject* managers = e.CreateGameObject("ManagerObjects");
    GameObject* menus = Child(e, managers, "Menus");
    InactiveMenu<menus::MainMenu>(e, menus, "MainMenu");
    InactiveMenu<menus::PauseMenu>(e, menus, "PauseMenu");
    InactiveMenu<menus::QuitYesNoMenu>(e, menus, "QuitYesNoMenu");
    InactiveMenu<menus::NextTurnMenu>(e, menus, "NextTurnMenu");
    InactiveMenu<menus::StageLostMenu>(e, menus, "StageLostMenu");
    InactiveMenu<menus::ScoreMenu>(e, menus, "ScoreMenu");
    InactiveMenu<menus::LastOpponentBeatenMenu>(e, menus, "LastOpponentBeatenMenu");
    InactiveMenu<menus::TotalGameScoreMenu>(e, menus, "TotalGameScoreMenu");
    InactiveMenu<menus::LoadingMenuNoPortrait>(e, menus, "LoadingMenuNoPortrait");
    InactiveMenu<menus::LoadingMenuPortrait>(e, menus, "LoadingMenuPortrait");
    Child(e, managers, "AskForReviewProcess")->AddComponent<menus::AskForReviewProcess>();
    for (bool full : {true, false}) {
        GameObject* holder = Child(e, menus, full ? "Ingame Full Menu" : "Ingame Mini Menu");
        holder->SetActive(false);
        GameObject* bar = Child(e, holder, "IngameMenu");  // BuildIngameBars gives it its parts
        if (full) {
            bar->AddComponent<menus::IngameFullMenu>();
        } else {
            bar->AddComponent<menus::IngameMiniMenu>();
        }
    }
    // The impact effects an arrow moves to where it lands and plays.
    e.Instantiate(kWaterSplashTemplate, &managers->transform())->SetName("WaterSplash");
    e.Instantiate(kWoodHitTemplate, &managers->transform())->SetName("WoodHit");
    e.Instantiate(kMetalHitTemplate, &managers->transform())->SetName("MetalHit");
}

// The bars' parts are built after the other managers, so that those keep their places in the order
// of creation (the effects' sparks are seeded from it).
void BuildIngameBars(Engine& e) {
    Transform* menus = e.Find("ManagerObjects")->transform().Find("Menus");
    for (const char* holder : {"Ingame Full Menu", "Ingame Mini Menu"}) {
        if (Transform* bar = menus->Find(std::string(holder) + "/IngameMenu")) BuildIngameBarParts(e, bar->gameObject());
    }
}

// The scene's menus get their poles, slider and camera after the other managers too.
void BuildSceneMenus(Engine& e) {
    Transform* menus = e.Find("ManagerObjects")->transform().Find("Menus");
    std::vector<GameObject*> rising, dropping;
    for (int i = 0; i < menus->childCount(); ++i) {
        GameObject& child = menus->GetChild(i)->gameObject();
        if (child.GetComponent<menus::LoadingMenuNoPortrait>()) {
            dropping.push_back(&child);
        } else if (child.GetComponent<menus::Menu>()) {
            rising.push_back(&child);
        }
    }
    BuildMenuObjectParts(e, rising, dropping);
}

void BuildHud(Engine& e) {
    GameObject* hud = e.CreateGameObject("GUIManager");
    hud->AddComponent<menus::ScreenFadeToBlack>();
    GameObject* textObject = Child(e, hud, "NotificationText");
    auto* text = textObject->AddComponent<ScreenText>();
    // In the middle across, in the upper part of the view; the HUD keeps it there for any screen.
    const float w = float(Screen::Width()), h = float(Screen::Height());
    text->position = {0.5f * w, 0.7f * h};
    text->fontSize = 0.06f * std::min(w, h);
    text->alignment = TextAlignment::Center;
    text->anchor = TextAnchor::MiddleCenter;
    text->depth = 11;
    auto* shadow = Child(e, textObject, "NotificationText Shadow")->AddComponent<ScreenText>();
    shadow->position = text->position + Vector2(2.0f, -2.0f) * (text->fontSize / 32.0f);
    shadow->fontSize = text->fontSize;
    shadow->alignment = text->alignment;
    shadow->anchor = text->anchor;
    shadow->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    shadow->depth = 10;
    for (const char* name : {"Bar_Upper", "Bar_Lower"}) {
        GameObject* bar = Child(e, hud, name);
        auto* image = bar->AddComponent<ScreenImage>();
        image->color = Color(0.0f, 0.0f, 0.0f, 1.0f);
        image->depth = 20;
        bar->SetActive(false);
    }
    Child(e, hud, "FPS")->AddComponent<ScreenText>();
    // The game's scene zooms the view while the bow is held and drawn.
    hud->AddComponent<menus::GUIManager>()->useFOVChange = true;
}

// The credits' screen texts: light letters over a soft shadow, in front of the menus' notification.
void AddCreditsTexts(Engine& e, GameObject* credits) {
    auto* shadow = Child(e, credits, "Text Shadow")->AddComponent<ScreenText>();
    shadow->color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    shadow->depth = 12;
    auto* text = Child(e, credits, "Text")->AddComponent<ScreenText>();
    text->color = Color::Hex(0xFFF4DC);
    text->depth = 13;
}

// The backdrop behind the menus: a picture on a plane that an orthographic camera of its own fills
// the screen with, drawn before everything else and only while no range is to be seen.
Camera* BuildBackdrop(Engine& e, GameObject* levels) {
    GameObject* cameraObject = Child(e, levels, "BackgroundCamera");
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -kBackdropDistance});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 2.0f * kBackdropDistance;
    camera->cullingMask = uint32_t(Layers::Mask(Layers::Layer::MenuBackground));
    camera->clearFlags = CameraClearFlags::Color;
    camera->backgroundColor = Color::Hex(0xDCEBF2);
    camera->SetDepth(kBackdropCameraDepth);
    GameObject* plane = Child(e, levels, "BackgroundPlane");
    plane->SetLayer(int(Layers::Layer::MenuBackground));
    // Its +y towards the camera: the picture's top is up.
    plane->transform().SetLocalRotation(math::Euler(-90.0f, 0.0f, 0.0f));
    auto* renderer = plane->AddComponent<MeshRenderer>();
    renderer->mesh = MeshBuilder::Plane(targets::BackgroundPlane::kPlaneSize, targets::BackgroundPlane::kPlaneSize);
    auto material = MakeMaterial("Backdrop", Color());
    material->lit = false;
    material->fog = false;
    renderer->SetSharedMaterial(std::move(material));
    auto* backdrop = plane->AddComponent<targets::BackgroundPlane>();
    backdrop->texture = LoadTextureResource(e.resources(), "Menus/Textures/MenuBackground");
    backdrop->backgroundCamera = camera;
    return camera;
}

void BuildLevelsManager(Engine& e) {
    GameObject* levels = e.CreateGameObject("LevelsManager");
    Camera* backdropCamera = BuildBackdrop(e, levels);
    GameObject* credits = Child(e, levels, "FullScreen Text");
    AddCreditsTexts(e, credits);
    credits->transform().SetLocalPosition({0.0f, 0.0f, -0.5f * kBackdropDistance});  // between the camera and the picture
    credits->AddComponent<menus::FullScreenText>()->backgroundCamera = backdropCamera;
    credits->SetActive(false);
    levels->AddComponent<core::LevelsManager>();
}

void BuildSound(Engine& e) {
    GameObject* music = e.CreateGameObject("MusicManager");
    AddSoundSource(e, music, "Source 1");
    AddSoundSource(e, music, "Source 2");
    auto* m = music->AddComponent<core::MusicManager>();
    // Every song, each under "Music/" by the name of its field; the long ones stream from their files.
    const std::pair<const char*, AudioClipPtr core::MusicManager::*> songs[] = {
        {"mainMenuBirds", &core::MusicManager::mainMenuBirds},
        {"mainMenuNoBirds", &core::MusicManager::mainMenuNoBirds},
        {"tutorialBirds", &core::MusicManager::tutorialBirds},
        {"tutorialNoBirds", &core::MusicManager::tutorialNoBirds},
        {"wilburBirds", &core::MusicManager::wilburBirds},
        {"wilburNoBirds", &core::MusicManager::wilburNoBirds},
        {"bjornBirds", &core::MusicManager::bjornBirds},
        {"bjornNoBirds", &core::MusicManager::bjornNoBirds},
        {"fitzroyBirds", &core::MusicManager::fitzroyBirds},
        {"fitzroyNoBirds", &core::MusicManager::fitzroyNoBirds},
        {"albertBirds", &core::MusicManager::albertBirds},
        {"albertNoBirds", &core::MusicManager::albertNoBirds},
        {"leonardBirds", &core::MusicManager::leonardBirds},
        {"leonardNoBirds", &core::MusicManager::leonardNoBirds},
        {"birdSoundsOnly", &core::MusicManager::birdSoundsOnly},
        {"winJingle", &core::MusicManager::winJingle},
        {"loseJingle", &core::MusicManager::loseJingle},
        {"credits", &core::MusicManager::credits},
    };
    for (const auto& [name, field] : songs) m->*field = e.resources().LoadClip(std::string("Music/") + name);
}

}  // namespace

void BuildPersistentScene(Engine& engine) {
    RegisterLevelScenes(engine);
    RegisterMenuTemplates(engine);
    RegisterShootingTemplates(engine);  // before the pooled markers: the arrow sounds and chase cameras
    RegisterScoreTextTemplates(engine);  // likewise the score texts
    RegisterIngameBarTemplates(engine);
    RegisterPooledTemplates(engine);
    RegisterCatapultTemplates(engine);

    CreationBatch batch(engine);
    engine.CreateGameObject("Initializer")->AddComponent<core::Initializer>();
    GameObject* timeManager = engine.CreateGameObject("TimeManager");
    timeManager->AddComponent<core::TimeManager>();
    timeManager->AddComponent<core::BatteryMode>();
    BuildShootingPositions(engine);
    engine.CreateGameObject("CameraManager")->AddComponent<core::CameraManager>();
    GameObject* scoreCamera = engine.CreateGameObject("ScoreTextCamera");
    auto* camera = scoreCamera->AddComponent<Camera>();
    camera->cullingMask = uint32_t(Layers::Mask(Layers::Layer::ScoreBar));
    camera->clearFlags = CameraClearFlags::DepthOnly;
    camera->SetDepth(10.0f);
    // Texts as wide on a phone held upright as on a 4:3 screen, so that none is cut at the sides.
    auto* fit = scoreCamera->AddComponent<ViewWidthFit>();
    fit->distance = targets::ScoreText::kScreenDepth;
    fit->minHalfWidth = fit->distance * std::tan(camera->fieldOfView * 0.5f * math::kDeg2Rad) * (4.0f / 3.0f);
    // Drawn last over the whole screen, so its fade darkens every camera below it, also while the
    // player's own camera is switched off (before a level, and while a shot is watched).
    scoreCamera->AddComponent<menus::CameraFader>();
    engine.CreateGameObject("ScoreTextManager")->AddComponent<targets::ScoreTextManager>();
    engine.CreateGameObject("ArrowManager")->AddComponent<core::ArrowManager>();
    AddPool(engine, "ArrowSoundsPool", "Pooled/ArrowSound");
    AddPool(engine, "ArrowFollowCameraPool", "Pooled/ArrowFollowCamera");
    // The opponent's arrow view draws into this picture from its first shot on.
    if (RenderSystem* render = RenderSystem::Of(engine)) render->KeepPictureReady(shooting::ArrowFollowCamera::SharedRenderTexture());
    AddPool(engine, "OpponentScoreTextPool", "Pooled/OpponentScoreText");
    AddPool(engine, "PlayerScoreTextPool", "Pooled/PlayerScoreText");
    BuildManagerObjects(engine);
    BuildHud(engine);
    BuildSound(engine);
    engine.CreateGameObject("ScreenFader")->AddComponent<menus::ScreenFader>();
    GameObject* game = engine.CreateGameObject("GameManager");
    game->AddComponent<AudioSource>();
    AddSoundSource(engine, game, "WindSound");
    game->AddComponent<core::GameManager>();
    BuildLevelsManager(engine);
    BuildIngameBars(engine);
    BuildSceneMenus(engine);
}

}  // namespace fw::game
