/*
 * Taps letter boxes on a small hand-built board and checks how each box judges itself and what
 * colour it takes. SetUp builds the line and its boxes, and a test then hands the boxes their
 * answer functions or leaves them without any. Taps go through the scripted player by object path,
 * so the names given in SetUp are part of the tests.
 */
#include "ingame/LetterBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/LetterBoxLine.h"
#include "scene/kit/Kit.h"
#include "support/ScriptedPlayer.h"

namespace {

using engine::GameObject;

// A line of two boxes on a bare canvas, with no play screen anywhere: what a tap means comes only from
// the answers the board hands its boxes.
class LetterBoxTest : public sorabi::test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        GameObject& root = GameObject::Create("Board");
        Kit::Stretch(root);
        GameObject& lineObject = Kit::Box(root, "Line", 40.0f, 800.0f, 1000.0f, 300.0f);
        line = &lineObject.AddComponent<LetterBoxTopLine>();
        for (const char* value : {"a", "i"}) {
            GameObject& object =
                Kit::Box(lineObject, std::string("Box-") + value, 0.0f, 0.0f, 250.0f, 250.0f);
            Kit::Paint(object, engine::Sprite::Rectangle(), LetterBox::DEFAULT_COLOR);
            object.AddComponent<engine::Button>();
            GameObject& field = object.CreateChild("Symbol");
            Kit::Stretch(field);
            auto& text = field.AddComponent<engine::Text>();
            // The label is stretched over the whole box, so it must not catch the tap meant for
            // the button beneath it.
            text.SetRaycastTarget(false);
            boxes.push_back(&object.AddComponent<LetterBox>(text, nullptr));
        }
        // Init comes once both boxes hang under the line, and the layout below comes after Show
        // because it places only visible boxes.
        line->Init();
        boxes[0]->DisplaySymbol("a");
        boxes[1]->DisplaySymbol("i");
        for (LetterBox* box : boxes)
            box->Show();
        line->LayOutVisibleBoxes();
        // One frame lets the new board settle before a test taps it.
        player->Frames(1);
    }

    LetterBoxTopLine* line = nullptr;
    std::vector<LetterBox*> boxes;
};

TEST_F(LetterBoxTest, ATapAnswersThroughWhatTheBoardHandedTheBox) {
    std::vector<std::string> checked;
    for (LetterBox* box : boxes) {
        // The two functions are kept apart on purpose: only check records the symbol. The list
        // compared below holds just the two taps, so the IsCorrectAnswer calls before them must
        // have gone through isCorrect.
        box->SetAnswers({.check =
                             [&checked](const std::string& symbol) {
                                 checked.push_back(symbol);
                                 return symbol == "a";
                             },
                         .isCorrect = [](const std::string& symbol) { return symbol == "a"; }});
    }
    EXPECT_TRUE(boxes[0]->IsCorrectAnswer());
    EXPECT_FALSE(boxes[1]->IsCorrectAnswer());

    ASSERT_TRUE(player->Tap("Board/Line/Box-i"));
    ASSERT_TRUE(player->Tap("Board/Line/Box-a"));
    EXPECT_EQ(checked, (std::vector<std::string>{"i", "a"}));
    // The wrong one turns red; the right one is left for the board to highlight.
    EXPECT_EQ(boxes[1]->GetColor(), LetterBox::WRONG_ANSWER_COLOR);
    EXPECT_EQ(boxes[0]->GetColor(), LetterBox::DEFAULT_COLOR);
}

// No SetAnswers call is made here, so even the box showing "a", right in the other test, turns
// red.
TEST_F(LetterBoxTest, WithoutAnswersATapCountsAsWrongAndNothingIsRight) {
    ASSERT_TRUE(player->Tap("Board/Line/Box-a"));
    EXPECT_EQ(boxes[0]->GetColor(), LetterBox::WRONG_ANSWER_COLOR);
    EXPECT_FALSE(boxes[0]->IsCorrectAnswer());
    EXPECT_FALSE(boxes[1]->IsCorrectAnswer());
}

}  // namespace
