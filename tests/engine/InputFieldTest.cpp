/*
 * Drives text input boxes through a simulated backend and checks what they hold. A fixture builds
 * boxes with a label and a limit of five characters, and its helpers tap, type or press Backspace,
 * then run the backend until idle, so a check that follows sees the outcome. Value changes from
 * the boxes are gathered in one shared list, in the order they happen.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"

namespace {

using engine::InputField;
using engine::KeyCode;

class InputFieldTest : public sorabi::test::UiTest {
protected:
    InputField& Field(const char* name, engine::Vector2 centre) {
        engine::GameObject& object = Box(name, centre, {600.0f, 120.0f});
        object.AddComponent<engine::Image>();
        auto& field = object.AddComponent<InputField>();
        engine::GameObject& label = Box("Label", {300.0f, 60.0f}, {560.0f, 100.0f}, &object);
        field.SetTextComponent(&label.AddComponent<engine::Text>());
        field.SetCharacterLimit(5);
        // The listener keeps the name as a bare pointer, so pass a string that outlives the box,
        // such as a literal.
        field.onValueChanged.Add(
            [this, name](const std::string& value) { changes.push_back(std::string(name) + "=" + value); });
        return field;
    }
    void Tap(engine::Vector2 at) {
        backend->Tap(at);
        backend->RunUntilIdle();
    }
    void Type(const std::string& text) {
        backend->TypeText(text);
        backend->RunUntilIdle();
    }
    void Backspace() {
        backend->PressKey(static_cast<int>(KeyCode::Backspace));
        backend->RunUntilIdle();
    }
    std::vector<std::string> changes;
};

// What typing does to the box that takes it: a table of what was typed and what the box then holds.
TEST_F(InputFieldTest, TypingBackspaceAndTheLimit) {
    InputField& field = Field("Name", {540.0f, 960.0f});
    struct Case {
        const char* what;
        std::string typed;
        int backspaces;
        std::string value;
    };
    // The rows share one box and build on each other, so their order matters: "ab" plus "c" gives
    // "abc", "defgh" is cut to "abcde" at five, and two backspaces lead back to "abc".
    const Case cases[] = {
        {"plain text", "ab", 0, "ab"},
        {"control characters dropped",
         "\t\x01"
         "c",
         0, "abc"},
        {"cut at the limit", "defgh", 0, "abcde"},
        {"backspace takes a character", "", 2, "abc"},
        {"several bytes are one character", "\xe3\x81\x82", 0, "abc\xe3\x81\x82"},
        {"backspace takes them whole", "", 1, "abc"},
        {"a broken sequence goes no further", "\xe3\x81", 0, "abc"},
    };
    Tap({540.0f, 960.0f});
    for (const Case& c : cases) {
        for (int i = 0; i < c.backspaces; ++i)
            Backspace();
        if (!c.typed.empty())
            Type(c.typed);
        EXPECT_EQ(field.GetValue(), c.value) << c.what;
    }
    // The box is still selected, so its label shows the value with the caret behind it.
    EXPECT_EQ(field.GetGameObject().Find("Label")->GetComponent<engine::Text>()->GetText(),
              std::string("abc") + InputField::Caret);
}

// Only the box last tapped takes typing, and a hidden one takes none; setting a value tells no one.
TEST_F(InputFieldTest, OnlyTheSelectedShownBoxTakesTyping) {
    InputField& first = Field("First", {540.0f, 1400.0f});
    InputField& second = Field("Second", {540.0f, 600.0f});
    first.SetValue("x");
    // No box has been tapped yet, so this letter goes nowhere.
    Type("a");
    EXPECT_EQ(first.GetValue(), "x");
    Tap({540.0f, 1400.0f});
    Type("b");
    Tap({540.0f, 600.0f});
    Type("c");
    second.GetGameObject().SetActive(false);
    Type("d");
    EXPECT_EQ(first.GetValue(), "xb");
    EXPECT_EQ(second.GetValue(), "c");
    // Neither "First=x" from SetValue nor anything for the "d" typed at the hidden box may appear
    // here.
    EXPECT_EQ(changes, (std::vector<std::string>{"First=xb", "Second=c"}));
}

}  // namespace
