#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text box. A tap (or Enter on it) makes it the box that takes what the player types, and
// Select does so from code; only one box takes typing at a time, and only while it is shown. Backspace
// takes back the last character; control characters are dropped and the value never grows past its
// limit of characters. A caret follows the text while the box takes typing.
class InputField : public Selectable, public IPointerClickHandler {
public:
    static constexpr const char* Caret = "|";

    // Raised after every change the player makes, with the new value.
    Event<const std::string&> onValueChanged;

    const std::string& GetValue() const { return value; }
    // Sets the value without raising onValueChanged, cut to the limit.
    void SetValue(std::string text);
    void SetCharacterLimit(int characters) { characterLimit = characters; }
    void SetTextComponent(Text* text);

    void Select();
    bool IsSelected() const;
    // The box that takes typing now, or nullptr (a backend that opens a phone's keyboard asks).
    static InputField* GetSelected();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Redraw();

    std::string value;
    int characterLimit = 24;
    Ref<Text> textComponent;
    bool shownSelected = false;
};

}  // namespace engine
