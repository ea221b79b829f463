#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFrame.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {

// A fresh engine with a headless backend drawing a 1080 x 1920 surface, one canvas unit per pixel.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UiFrame::Reset();
        engine::AudioMixer::Reset();
        backend = std::make_unique<engine::HeadlessBackend>();
    }
    void TearDown() override {
        backend.reset();
        engine::AudioMixer::Reset();
        EngineTest::TearDown();
    }

    // A box by its centre and size in canvas units, under the parent or as a root.
    static engine::GameObject& Box(const char* name, engine::Vector2 centre, engine::Vector2 size,
                                   engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            parent != nullptr ? parent->CreateChild(name) : engine::GameObject::Create(name);
        engine::RectTransform& rect = object.GetRectTransform();
        // Children are placed relative to the parent's lower-left corner.
        rect.SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return object;
    }

    // A root image of this colour filling the screen, for the scene to stand on.
    static engine::GameObject& Backdrop(const engine::Color& color) {
        engine::GameObject& background = engine::GameObject::Create("Background");
        background.GetRectTransform().SetAnchors(engine::Vector2::Zero(), engine::Vector2::One());
        background.GetRectTransform().SetSizeDelta(engine::Vector2::Zero());
        background.AddComponent<engine::Image>().SetColor(color);
        return background;
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
};

}  // namespace sorabi::test
