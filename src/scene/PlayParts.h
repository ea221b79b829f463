#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// What the play screen and the end of stage are both made of.
class PlayParts {
public:
    // Captions with the key each is read by whenever its screen shows.
    using LocalizedTexts = std::vector<std::pair<engine::Text*, std::string>>;

    // A rounded button of this colour with a bold caption that shrinks from maximum down to 26 to fit. With
    // a key the caption goes on texts, to be read in the player's language; without one the screen sets it.
    static engine::Button& CaptionButton(engine::GameObject& parent, std::string name, const char* key,
                                         float left, float top, float width, float height,
                                         const engine::Color& color, int maximum, LocalizedTexts& texts,
                                         engine::Text** captionOut = nullptr);
};
