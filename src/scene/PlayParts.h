#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class FooterMenu;
class Star;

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
    // A footer bar of these buttons, left to right, each sliding in from below in turn; the first may be a
    // play button whose balloon (a key of the language files) invites to the next stage once it is in place.
    // A rating star at its place in a row: the empty outline, and the filled star that pops in over it.
    static Star& RatingStar(engine::GameObject& row, int index, float left, float top, float size,
                            const engine::Color& empty, const engine::Color& filled);
    static FooterMenu& Footer(engine::GameObject& footer, const std::vector<engine::Button*>& buttons,
                              const char* playBalloonKey = nullptr);
};
