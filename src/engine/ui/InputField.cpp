/*
 * Edits a line of UTF-8 text from the frame's keys and mirrors it, with a caret while selected,
 * into a Text component. One shared reference names the selected box, so selecting another takes
 * typing away from the first, whose own Update then notices and redraws.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The box that takes typing; weak, so a box that goes away takes nothing with it.
Ref<InputField>& Selected() {
    static Ref<InputField> selected;
    return selected;
}

// Reads a character's byte count from its first byte: 0xC3, which starts a two-byte letter, gives
// 2.
std::size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 4;
}

int CountCharacters(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += CodePointLength(static_cast<unsigned char>(text[i])))
        ++count;
    return count;
}

// Appends the typed text a character at a time, leaving out control characters and broken sequences,
// until the limit is reached.
void Append(std::string& value, std::string_view typed, int limit) {
    int count = CountCharacters(value);
    for (std::size_t i = 0; i < typed.size() && count < limit;) {
        auto lead = static_cast<unsigned char>(typed[i]);
        std::size_t length = CodePointLength(lead);
        // A stray continuation byte or a sequence cut off at the end stops the loop, dropping the
        // rest of the typed text.
        if (i + length > typed.size() || (lead >= 0x80 && lead < 0xC0))
            break;
        if (lead >= 0x20 && lead != 0x7F) {
            value.append(typed.substr(i, length));
            ++count;
        }
        i += length;
    }
}

// Pops continuation bytes until the lead byte has gone too, so a two-byte letter disappears whole.
void RemoveLastCharacter(std::string& value) {
    while (!value.empty()) {
        auto last = static_cast<unsigned char>(value.back());
        value.pop_back();
        if ((last & 0xC0) != 0x80)
            return;
    }
}

}  // namespace

// The text comes in by value, so passing the box's own value survives the clear.
void InputField::SetValue(std::string text) {
    value.clear();
    Append(value, text, characterLimit);
    Redraw();
}

void InputField::SetTextComponent(Text* text) {
    textComponent.Reset(text);
    Redraw();
}

void InputField::Select() {
    Selected() = this;
    Redraw();
}

bool InputField::IsSelected() const {
    return Selected().Get() == this && IsActiveAndEnabled();
}

InputField* InputField::GetSelected() {
    InputField* field = Selected().Get();
    // Also asks for an interactable box, the same condition under which Update takes typing.
    return field != nullptr && field->IsSelected() && field->IsInteractable() ? field : nullptr;
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        Select();
}

void InputField::Update() {
    if (IsSelected() != shownSelected)
        Redraw();
    if (!IsSelected() || !IsInteractable())
        return;
    std::string before = value;
    // Backspace comes first, so in a full box a character typed in the same frame fits into the
    // freed place.
    if (Input::GetKeyDown(KeyCode::Backspace))
        RemoveLastCharacter(value);
    Append(value, Input::GetTypedText(), characterLimit);
    // Compares the outcome, so deleting a letter and typing the same one again raises no event.
    if (value == before)
        return;
    Redraw();
    onValueChanged.Invoke(value);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    shownSelected = false;
}

void InputField::Redraw() {
    shownSelected = IsSelected();
    // The caret goes into the shown text and not into the value.
    if (Text* text = textComponent.Get())
        text->SetText(shownSelected ? value + Caret : value);
}

}  // namespace engine
