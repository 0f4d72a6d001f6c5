#include "game/ScoreTextTemplates.h"

#include "core/Layers.h"
#include "game/ArtPalette.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/TextMesh.h"
#include "targets/ObjectPool.h"
#include "targets/PoolableObject.h"
#include "targets/ScoreText.h"

namespace fw::game {

namespace {

using core::Layers;

constexpr Color kPlayerTextColor = Color::Hex(0xF5CF4E);    // warm gold, the player's points
constexpr Color kOpponentTextColor = Color::Hex(0xE2683C);  // fox red, the opponent's
constexpr float kScoreTextOutline = 0.4f;                    // of the glyphs' distance-field reach

TextMesh* AddText(Engine& e, Transform* parent, const char* name, const Color& color) {
    GameObject* g = e.CreateGameObject(name, parent);
    g->SetLayer(int(Layers::Layer::ScoreBar));
    auto* text = g->AddComponent<TextMesh>();
    text->characterSize = kScoreTextCharacterSize;
    text->alignment = TextAlignment::Center;
    text->anchor = TextAnchor::MiddleCenter;
    text->color = color;
    return text;
}

GameObject* MakeScoreText(Engine& e, const Color& color) {
    GameObject* root = e.CreateGameObject("ScoreText");
    root->SetLayer(int(Layers::Layer::ScoreBar));
    root->AddComponent<targets::PoolableObject>();
    TextMesh* text = AddText(e, &root->transform(), "TextMesh", color);
    // An ink ring keeps the colour readable over the sky, the meadow and the boards alike.
    text->outlineColor = Color(palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.9f);
    text->outlineWidth = kScoreTextOutline;
    // The text object faces the score-text camera turned half round; this turn makes it read forwards.
    text->transform().SetLocalRotation(math::Euler(0.0f, 180.0f, 0.0f));
    TextMesh* shadow = AddText(e, &text->transform(), "TextMeshShadow", Color(palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.55f));
    shadow->transform().SetLocalPosition({0.35f, -0.35f, 0.2f});  // down and to the right
    root->AddComponent<targets::ScoreText>();
    return root;
}

}  // namespace

void RegisterScoreTextTemplates(Engine& engine) {
    if (engine.HasTemplate(kPlayerScoreTextTemplate)) return;
    engine.RegisterTemplate(kPlayerScoreTextTemplate, [](Engine& e) { return MakeScoreText(e, kPlayerTextColor); });
    engine.RegisterTemplate(kOpponentScoreTextTemplate, [](Engine& e) { return MakeScoreText(e, kOpponentTextColor); });
}

}  // namespace fw::game
