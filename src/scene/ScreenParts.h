#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scene/kit/Kit.h"
#include "scene/kit/Palette.h"
#include "ui/LocalizedText.h"

// The pieces the game's screens share on top of the kit: the background, a header with the title and a
// back button, texts that shrink to fit, and plain buttons.
class ScreenParts {
public:
    static constexpr float HeaderTop = 50.0f;
    static constexpr float HeaderHeight = 150.0f;
    // Where a screen's content starts below its header.
    static constexpr float ContentTop = HeaderTop + HeaderHeight + 30.0f;
    static constexpr int TitleSize = 64;
    static constexpr const char* BackArrow = "←";

    struct Header {
        engine::Text& title;
        // Nullptr without a back button.
        engine::Button* back;
    };

    // The full-screen deep background, first child of the screen.
    static engine::Image& Background(engine::GameObject& screen);
    // The title across the top, with a round back button at its left when asked.
    static Header MakeHeader(engine::GameObject& screen, bool withBack);
    // What a full screen starts with: the background, then the header over it.
    static Header BackgroundAndHeader(engine::GameObject& screen, bool withBack);
    // A text filling the parent (less inset) that shrinks down to half its size before it would not fit.
    static engine::Text& FitText(engine::GameObject& parent, std::string value, int size,
                                 const engine::Color& color, engine::TextAnchor alignment, bool bold = false,
                                 float inset = 0.0f);
    // The same in a box of its own.
    static engine::Text& FitTextBox(engine::GameObject& parent, std::string name, float left, float top,
                                    float width, float height, int size, const engine::Color& color,
                                    engine::TextAnchor alignment, bool bold = false);
    // A fixed caption read by its key each time the screen shows.
    static engine::Text& Caption(engine::GameObject& parent, std::string key, LocalizedText::Case textCase,
                                 int size, const engine::Color& color, engine::TextAnchor alignment,
                                 bool bold = false, float inset = 0.0f);
    // A rounded button of this colour; its image takes the pressed tint.
    static engine::Button& PlainButton(engine::GameObject& parent, std::string name, float left, float top,
                                       float width, float height, const engine::Color& color);
    struct CaptionedButton {
        engine::Button& button;
        engine::Text& caption;
    };
    // A plain button with a bold white caption across it, less inset, that the screen fills in.
    static CaptionedButton TextButton(engine::GameObject& parent, std::string name, float left, float top,
                                      float width, float height, const engine::Color& color, int textSize,
                                      float inset);
    // A one-line text box: a white rounded field with ink text from its left edge.
    static engine::InputField& TextField(engine::GameObject& parent, std::string name, float left, float top,
                                         float width, float height, int textSize);
    // An invisible button over the whole screen, made last so it takes every tap while it is active;
    // starts inactive. For "tap anywhere to go on".
    static engine::Button& TapCatcher(engine::GameObject& screen);
    // A rectangle centred horizontally in the parent, top measured from the parent's top.
    static engine::GameObject& CentredBox(engine::GameObject& parent, std::string name, float top,
                                          float width, float height);
};
