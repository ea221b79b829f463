#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "scene/kit/Palette.h"

namespace engine {
class ScrollRect;
class Slider;
class Toggle;
class VerticalLayoutGroup;
}  // namespace engine

// The pieces every screen builder is made of. Positions are in canvas units (1080 x 1920) and measured
// like a designer does: from the parent's top-left corner, y down. Every helper returns what it made so
// the builder can wire it into its screen.
class Kit {
public:
    // The canvas every screen is laid out on.
    static constexpr float SCREEN_WIDTH = 1080.0f;
    static constexpr float SCREEN_HEIGHT = 1920.0f;
    static constexpr float CARD_MARGIN = 40.0f;
    static constexpr float BUTTON_WIDTH = 220.0f;
    static constexpr float BUTTON_HEIGHT = 110.0f;
    static constexpr int BUTTON_TEXT_SIZE = 36;
    static constexpr int TEXT_SIZE = 44;

    // A checkbox-style toggle and its caption, which the builder may rewrite when it changes.
    struct LabelledToggle {
        engine::Toggle& toggle;
        engine::Text& caption;
    };
    // A vertical scroll view: what scrolls goes under content, which spans the viewport's width from its top.
    struct ScrollArea {
        engine::ScrollRect& view;
        engine::GameObject& viewport;
        engine::GameObject& content;
    };
    // A vertical scroll view: rows go under content, which the layout stacks top-down at full width.
    // The builder sets content's height (its size delta y) to what the rows need.
    struct ScrollList {
        engine::ScrollRect& view;
        engine::GameObject& content;
        engine::VerticalLayoutGroup& layout;
    };

    // A child with this size whose top-left corner sits left, top from the parent's top-left.
    static engine::GameObject& Box(engine::GameObject& parent, std::string name, float left, float top,
                                   float width, float height);
    // Makes the object fill its parent, less inset on every side.
    static void Stretch(engine::GameObject& object, float inset = 0.0f);
    // Gives the object an image of this shape and colour.
    static engine::Image& Paint(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                const engine::Color& color);
    // A child "Label" filling the parent (less inset) with this text.
    static engine::Text& Label(engine::GameObject& parent, std::string value, int size,
                               const engine::Color& color, engine::TextAnchor alignment, float inset = 0.0f);
    // A cream rounded card across the parent's width, CARD_MARGIN from either side, in a full-width parent.
    static engine::GameObject& Card(engine::GameObject& parent, std::string name, float top, float height);
    // A cream rounded card of any size.
    static engine::GameObject& Card(engine::GameObject& parent, std::string name, float left, float top,
                                    float width, float height);
    // A vermilion rounded button with a bold white caption; its image is the target graphic, so it takes the
    // pressed and disabled tints.
    static engine::Button& PrimaryButton(engine::GameObject& parent, std::string name, std::string caption,
                                         float left, float top, float width = BUTTON_WIDTH,
                                         float height = BUTTON_HEIGHT);
    // A check box (track-coloured, green check when on) with a caption to its right, width by 90 tall; the
    // whole row takes the tap. Starts off; set it with SetIsOnWithoutNotify.
    static LabelledToggle CheckBox(engine::GameObject& parent, std::string name, std::string caption,
                                   float left, float top, float width);
    // A horizontal slider: rounded track, vermilion fill and round handle; the whole box takes the drag.
    static engine::Slider& Slider(engine::GameObject& parent, std::string name, float left, float top,
                                  float width, float height);
    // A scroll view filling the parent (less inset), clipped to its viewport, rows spaced by spacing.
    static ScrollList VerticalList(engine::GameObject& parent, std::string name, float inset, float spacing);
    // A vertical scroll view in a box of its own, clipped to its viewport; the builder lays out content.
    static ScrollArea ScrollView(engine::GameObject& parent, std::string name, float left, float top,
                                 float width, float height);

    // A text filling the parent that shrinks from maximum down to minimum before it would not fit.
    static engine::Text& FitLabel(engine::GameObject& parent, std::string value, int minimum, int maximum,
                                  const engine::Color& color, engine::TextAnchor alignment, bool bold = false,
                                  float inset = 0.0f);

    // Sends the button's clicks to a method of target. The target is held weakly: a click after its
    // object is gone does nothing.
    template <class T, class Owner, class... Args>
    static void OnClick(engine::Button& button, T& target, void (Owner::*method)(Args...),
                        std::type_identity_t<Args>... args) {
        static_assert(std::is_base_of_v<Owner, T>);
        engine::Ref<T> ref(target);
        button.onClick.Add([ref, method, args...] {
            if (T* live = ref.Get())
                (live->*method)(args...);
        });
    }
    // Sends a slider's or a scroll view's value changes to a method of target, held weakly as above; the
    // target is the subscriber, so it can leave with RemoveSubscriber(this).
    template <class Widget, class T, class Owner, class Value>
    static void OnValueChanged(Widget& widget, T& target, void (Owner::*method)(Value)) {
        static_assert(std::is_base_of_v<Owner, T>);
        engine::Ref<T> ref(target);
        widget.onValueChanged.Add(&target, [ref, method](Value value) {
            if (T* live = ref.Get())
                (live->*method)(value);
        });
    }
};
