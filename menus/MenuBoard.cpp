/*
 * Gives every board its shared behaviour: an icon and a translated label sized to fit, a place in
 * the menu's column, and access to the menu's sounds. Initialize comes first, because it stores
 * the parent menu through which the layout, the sounds and the slider are reached. Text passes
 * through two scales: the one the line-count rules give, kept in ruleScale_, and a possibly
 * smaller one that makes it fit. Layout hands a running depth from board to board, each adding its
 * own height.
 */
#include "menus/MenuBoard.h"

#include <algorithm>

#include "core/SoundSource.h"
#include "core/TranslationManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace fw::menus {

// Counts newlines plus one, so an empty text is one line and "a\nb\n" is three.
int MenuBoard::CountLines(std::string_view text) {
    return 1 + int(std::count(text.begin(), text.end(), '\n'));
}

// A single line keeps the template's scale; longer texts replace it with a fixed one. The German
// factor is applied last, on top of whichever was chosen.
float MenuBoard::TextScaleFor(int lines, float templateScale, bool german) {
    float size = templateScale;
    if (lines >= 4) {
        size = kFourOrMoreLinesScale;
    } else if (lines >= 2) {
        size = kTwoOrThreeLinesScale;
    }
    return german ? size * kGermanTextFactor : size;
}

TextMesh* MenuBoard::text() const {
    Transform* t = transform().Find("Text");
    return t ? t->gameObject().GetComponent<TextMesh>() : nullptr;
}

GameObject* MenuBoard::MakeIcon(const IconTemplate* iconTemplate) {
    if (!iconTemplate) return nullptr;
    GameObject* made = engine().Instantiate(*iconTemplate, transform().position(), transform().rotation());
    if (!made) return nullptr;  // the template has said what is missing
    made->transform().SetParent(&transform(), true);
    made->transform().SetLocalPosition(kIconLocalPosition);
    return made;
}

// The icon is made before the text because centring depends on it: a template that could not be
// instantiated leaves icon_ null, and the label is then treated as having no icon. An empty textId
// leaves the label untouched.
void MenuBoard::Initialize(Menu* parentMenu, const IconTemplate* iconTemplate, std::string_view textId) {
    parentMenu_ = parentMenu;
    icon_ = MakeIcon(iconTemplate);
    if (textId.empty()) return;
    TextMesh* label = text();
    if (!label) {
        Log::Warning("Board \"" + gameObject().name() + "\" has no \"Text\" for \"" + std::string(textId) + "\"");
        return;
    }
    Transform& t = label->transform();
    textCentered_ = !icon_ && ShouldCenterTextIfNoIcon();
    if (textCentered_) t.SetLocalPosition({0.0f, t.localPosition().y, t.localPosition().z});
    label->text = core::TranslationManager::Instance().GetText(textId);
    const bool german = core::TranslationManager::Instance().usedLanguage() == "German";
    ruleScale_ = TextScaleFor(CountLines(label->text), t.localScale().x, german);
    t.SetLocalScale(Vector3(ruleScale_));
    FitText(*label);
}

void MenuBoard::SetText(std::string_view newText, TextAlignment alignment) {
    TextMesh* label = text();
    if (!label) return;
    label->text = std::string(newText);
    label->alignment = alignment;
    // The scale the rules give, before any shrinking to fit: a shorter text gets its room back.
    if (ruleScale_ <= 0.0f) ruleScale_ = label->transform().localScale().x;
    if (newText.find('\n') != std::string_view::npos) ruleScale_ = kSetTextMultiLineScale;
    label->transform().SetLocalScale(Vector3(ruleScale_));
    FitText(*label);
}

// Only ever shrinks, so callers first reset the label to ruleScale_. With a limit of 2, a layout
// 10 wide at scale 0.25 measures 2.5, so the scale becomes 0.25 * 2 / 2.5 = 0.2. A limit of zero
// or less turns fitting off.
void MenuBoard::FitText(TextMesh& label) const {
    const float limit = textCentered_ ? centeredTextWidth : textWidth;
    if (limit <= 0.0f) return;
    const TextLayoutResult& layout = label.Layout();
    const float scale = label.transform().localScale().x;
    const float width = (layout.max.x - layout.min.x) * scale;
    if (width > limit) label.transform().SetLocalScale(Vector3(scale * limit / width));
}

bool MenuBoard::ProcessTouchBegan(int /*fingerId*/, const Vector3& /*hitPosition*/, GameObject* /*touchedObject*/) {
    return false;
}

bool MenuBoard::ProcessTouchMoved(int /*fingerId*/, const Vector3& /*hitPosition*/, GameObject* /*touchedObject*/) {
    return false;
}

float MenuBoard::GetHeight() const {
    const GameObject* panel = boardGO_.get();
    const MeshRenderer* renderer = panel ? panel->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer || !renderer->mesh) return 0.0f;
    const Bounds& bounds = renderer->mesh->bounds();
    return transform().localScale().y * panel->transform().localScale().y * (bounds.max().y - bounds.min().y);
}

GameObject* MenuBoard::LayoutPole() const {
    const Menu* menu = parentMenu_.get();
    if (!menu) return nullptr;
    return menu->leftPoleTransform() ? menu->leftPoleTransform() : menu->middlePoleTransform();
}

// y is the depth already used, counted downwards, and the board is placed by its middle: with y =
// 1 and a height of 0.5 it sits at -1.25 and y becomes 1.5. No gap is added here. Without a pole,
// neither the board nor y changes.
void MenuBoard::DoLayout(int /*index*/, float& y) {
    const float h = GetHeight();
    GameObject* pole = LayoutPole();
    if (!pole) {
        Log::Error("pole not found");
        return;
    }
    transform().SetLocalPosition({transform().localPosition().x, -(h * 0.5f + y), pole->transform().localPosition().z});
    y += h;
}

// Any missing link on the way to the sound gives null, which PlaySound accepts silently.
Ref<core::SoundSource> MenuBoard::MenuSound(std::string_view name) const {
    const Menu* menu = parentMenu_.get();
    GameObject* slider = menu ? menu->menuSliderTransform() : nullptr;
    Transform* sounds = slider ? slider->transform().Find("MenuSounds") : nullptr;
    Transform* sound = sounds ? sounds->Find(name) : nullptr;
    return sound ? sound->gameObject().GetComponent<core::SoundSource>() : nullptr;
}

void MenuBoard::PlaySound(const Ref<core::SoundSource>& sound) {
    if (core::SoundSource* s = sound.get()) s->Play();
}

void MenuBoard::AttachToSlider() {
    Menu* menu = parentMenu_.get();
    GameObject* slider = menu ? menu->menuSliderTransform() : nullptr;
    if (slider) transform().SetParent(&slider->transform(), true);
}

}  // namespace fw::menus
