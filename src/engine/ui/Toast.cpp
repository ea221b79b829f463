#include "engine/ui/Toast.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr const char* OBJECT_NAME = "Toast";
// Ink on the indigo background, white text: readable over any screen below it.
constexpr Color CARD = Color::FromHex(0x2B2D42);
constexpr float WIDTH = 960.0f;
constexpr float HEIGHT = 250.0f;
constexpr float TOP = 150.0f;
constexpr float RADIUS = 28.0f;
constexpr float INSET = 36.0f;
constexpr int TEXT_MAX = 46;
constexpr int TEXT_MIN = 28;

GameObject::Id& CurrentId() {
    static GameObject::Id id{};
    return id;
}

}  // namespace

Toast& Toast::Show(std::string text, float seconds) {
    if (Toast* showing = GetCurrent())
        GameObject::Destroy(showing->GetGameObject());
    GameObject& root = GameObject::Create(OBJECT_NAME);
    GameObject::DontDestroyOnLoad(root);
    Toast& toast = root.AddComponent<Toast>();
    toast.Build(std::move(text), seconds);
    CurrentId() = root.GetId();
    return toast;
}

Toast* Toast::GetCurrent() {
    GameObject* object = GameObject::FromId(CurrentId());
    if (object == nullptr || object->IsDestroyed())
        return nullptr;
    return object->GetComponent<Toast>();
}

void Toast::Build(std::string message, float seconds) {
    duration = std::max(seconds, 2.0f * FADE_SECONDS);
    shownInFrame = Time::GetFrameCount();
    GameObject& root = GetGameObject();
    RectTransform& area = root.GetRectTransform();
    area.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area.SetSizeDelta({0.0f, 0.0f});
    group = &root.AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);

    GameObject& card = root.CreateChild("Card");
    RectTransform& rect = card.GetRectTransform();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -TOP});
    rect.SetSizeDelta({WIDTH, HEIGHT});
    auto& image = card.AddComponent<Image>();
    image.SetSprite(Sprite::RoundedRectangle(RADIUS));
    image.SetColor(CARD);
    image.SetRaycastTarget(false);

    GameObject& textObject = card.CreateChild("Text");
    RectTransform& textRect = textObject.GetRectTransform();
    textRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    textRect.SetSizeDelta({-2.0f * INSET, -2.0f * INSET});
    Text& text = textObject.AddComponent<Text>();
    label = text;
    text.SetText(std::move(message));
    text.SetColor(Color::White());
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetFontSize(TEXT_MAX);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(TEXT_MIN);
    text.SetResizeTextMaxSize(TEXT_MAX);
    text.SetRaycastTarget(false);
}

const std::string& Toast::GetText() const {
    static const std::string none;
    return label ? label->GetText() : none;
}

float Toast::GetAlpha() const {
    return group->GetAlpha();
}

void Toast::Update() {
    // Real time: a paused game (time scale 0) must not freeze the notice on screen. The frame it was raised
    // in may carry a long wait for the tap that raised it; that time was not the notice's.
    if (Time::GetFrameCount() != shownInFrame)
        shownFor += Time::GetUnscaledDeltaTime();
    float fadeIn = shownFor / FADE_SECONDS;
    float fadeOut = (duration - shownFor) / FADE_SECONDS;
    group->SetAlpha(std::clamp(std::min(fadeIn, fadeOut), 0.0f, 1.0f));
    if (shownFor >= duration) {
        GameObject::Destroy(GetGameObject());
        return;
    }
    // A fade needs every frame, or the window loop sleeps through it with the notice still invisible.
    if (fadeIn < 1.0f || fadeOut < 1.0f)
        Engine::KeepAwake();
    // Held still between the fades, it still has to leave on time.
    else
        Engine::WakeAfter(std::max(duration - FADE_SECONDS - shownFor, 0.0f));
}

void Toast::OnDestroy() {
    if (CurrentId() == GetGameObject().GetId())
        CurrentId() = {};
}

}  // namespace engine
