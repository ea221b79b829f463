#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// What the play screen and the end of stage are both made of.
class PlayParts {
public:
    // A rounded button of this colour with a bold caption that shrinks from maximum down to 26 to fit. With
    // a key the caption is read in the player's language whenever its screen shows; without one the screen
    // sets it.
    static engine::Button& CaptionButton(engine::GameObject& parent, std::string name, const char* key,
                                         float left, float top, float width, float height,
                                         const engine::Color& color, int maximum,
                                         engine::Text** captionOut = nullptr);
};
