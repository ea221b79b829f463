/*
 * Checks the kana and kanji tables: their contents and order, the vowel grid, the voice on touch,
 * the language of the texts and the way back through the screens. Tests show a screen, let a few
 * frames pass and then read the item objects under its scroll content. Items are reached as
 * objects because they share a name, and they are collected again after each new showing, since
 * the list is rebuilt. The last test goes through the menu instead, as it is about the stack of
 * screens to return to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "alphabet/Hiragana.h"
#include "alphabet/KanaExtension.h"
#include "alphabet/Katakana.h"
#include "engine/audio/AudioSource.h"
#include "game/KanaTableScreenParameter.h"
#include "localization/LocalizationManager.h"
#include "ui/KanaTableScreen.h"
#include "ui/KanjiTableScreen.h"

namespace {

using sorabi::test::ScriptedPlayer;

class TableScreensTest : public sorabi::test::ScreensTest {
protected:
    static engine::GameObject& Content(const char* screen) {
        return *ScriptedPlayer::Find(std::string("UIManager/") + screen + "/ScrollView/Viewport/Content");
    }
    // A destroyed child can still be listed under its parent, so it is filtered out; otherwise
    // items of an earlier showing could be counted. The order of the children is kept.
    static std::vector<engine::GameObject*> Live(engine::GameObject& parent) {
        std::vector<engine::GameObject*> live;
        for (int i = 0; i < parent.GetChildCount(); ++i) {
            if (!parent.GetChild(i)->IsDestroyed())
                live.push_back(parent.GetChild(i));
        }
        return live;
    }
    // The kana items of the grid, without its empty cells.
    static std::vector<engine::GameObject*> KanaItems(engine::GameObject& parent) {
        std::vector<engine::GameObject*> items;
        for (engine::GameObject* cell : Live(parent)) {
            // Empty cells are recognised by their lack of a KanaTableScreenItem; they are still
            // children of the grid and take up a place in it.
            if (cell->GetComponent<KanaTableScreenItem>() != nullptr)
                items.push_back(cell);
        }
        return items;
    }
    // Item objects share their template's name, so their texts are read from the object, not by path.
    static std::string TextIn(engine::GameObject& object, const char* child) {
        engine::GameObject* found = object.Find(child);
        auto* text = found != nullptr ? found->GetComponentInChildren<engine::Text>(true) : nullptr;
        // The marker differs from an empty text, so a missing label cannot pass for a blank one.
        return text != nullptr ? text->GetText() : "<none>";
    }
    void ShowKana(GameMode gameMode) {
        UIManager::Show(KanaTableScreen::Name, std::make_shared<KanaTableScreenParameter>(gameMode));
        player->Frames(2);
    }
};

TEST_F(TableScreensTest, KatakanaListsTheSameRomajiInTheSameOrderAsHiraganaWithoutUnknown) {
    ShowKana(GameMode::Hiragana);
    // Holds copies of the texts and not the items, because the comparison happens after the list
    // has been rebuilt for katakana.
    std::vector<std::string> hiraganaRomaji;
    for (engine::GameObject* item : KanaItems(Content("KanaTable")))
        hiraganaRomaji.push_back(TextIn(*item, "Romaji"));
    ASSERT_EQ(hiraganaRomaji.size(), 71u);
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/KanaTable/Title"), "HIRAGANA");

    // The hiragana table is left first, so the katakana table comes from a new showing of the same
    // screen.
    UIManager::BackToPreviousScreen();
    player->Frames(1);
    ShowKana(GameMode::Katakana);
    std::vector<engine::GameObject*> items = KanaItems(Content("KanaTable"));
    ASSERT_EQ(items.size(), 71u) << "the list is rebuilt, not appended to";
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/KanaTable/Title"), "KATAKANA");
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The position in the list must equal the enum value, so item 0 is Kana 0 and so on
        // through all 71.
        auto kana = static_cast<Kana>(i);
        EXPECT_EQ(TextIn(*items[i], "Romaji"), hiraganaRomaji[i]);
        EXPECT_EQ(items[i]->GetComponent<KanaTableScreenItem>()->GetKana(), kana);
        EXPECT_EQ(TextIn(*items[i], "Symbol"), Katakana::GetKana(kana)->GetSymbol());
        EXPECT_NE(items[i]->GetComponent<KanaTableScreenItem>()->GetKana(), Kana::Unknown);
    }
}

// The grid is the syllabary: five vowel columns, each kana under its vowel, empty cells where a row has none.
TEST_F(TableScreensTest, TheKanaGridKeepsTheVowelColumnsWithGapsWhereARowHasNoKana) {
    ShowKana(GameMode::Hiragana);
    std::vector<std::string> rows;
    std::string row;
    std::vector<engine::GameObject*> cells = Live(Content("KanaTable"));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Writes each row as one string with "_" for an empty cell, so the や row reads や_ゆ_よ and a
        // shifted column shows up at once.
        row += cells[i]->GetComponent<KanaTableScreenItem>() != nullptr ? TextIn(*cells[i], "Symbol") : "_";
        // A row ends at every fifth cell, and also at the very last one. The second condition is
        // what keeps the short row: ん sits alone at index 75, where 75 % 5 is 0.
        if (i % 5 == 4 || i + 1 == cells.size()) {
            rows.push_back(row);
            row.clear();
        }
    }
    // 71 kana plus 5 empty cells, two in the や row and three in the わ row, make 76: fifteen full
    // rows and one with a single cell.
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], "あいうえお");
    EXPECT_EQ(rows[1], "かきくけこ");
    EXPECT_EQ(rows[5], "たちつてと");
    EXPECT_EQ(rows[12], "や_ゆ_よ");
    EXPECT_EQ(rows[13], "らりるれろ");
    EXPECT_EQ(rows[14], "わ___を");
    EXPECT_EQ(rows[15], "ん");
    // The cells lie in the grid's rows: よ sits straight under お.
    EXPECT_FLOAT_EQ(cells[12 * 5 + 4]->GetRectTransform().GetWorldRect().x,
                    cells[4]->GetRectTransform().GetWorldRect().x);
    // The column follows the vowel a, i, u, e, o, as 0 to 4, whatever consonants come before it:
    // "shi" gives 1 and "dzu" 2. "n" has no vowel and goes to column 0.
    const struct {
        const char* romaji;
        int column;
    } columns[] = {{"a", 0}, {"shi", 1}, {"tsu", 2}, {"dzu", 2}, {"fu", 2}, {"ye", 3}, {"wo", 4}, {"n", 0}};
    for (const auto& c : columns)
        EXPECT_EQ(KanaTableScreen::VowelColumn(c.romaji), c.column) << c.romaji;
}

TEST_F(TableScreensTest, TouchingAKanaSaysItAloud) {
    ShowKana(GameMode::Hiragana);
    engine::GameObject* item = KanaItems(Content("KanaTable"))[5];  // ka
    KanaAudioManager* voices = KanaAudioManager::GetInstance();
    ASSERT_NE(voices, nullptr);
    engine::AudioSource* source = voices->GetGameObject().GetComponentInChildren<engine::AudioSource>(true);
    ASSERT_NE(source, nullptr);
    // Silence beforehand shows that the sound checked below comes from the touch.
    EXPECT_FALSE(source->IsPlaying());
    engine::Rect rect = item->GetRectTransform().GetWorldRect();
    // Tapped by the centre of its rectangle and not by path, as a path would not tell one item
    // from the next.
    player->TapAt({rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(item->GetComponent<KanaTableScreenItem>()->GetKana(), Kana::KA);
}

TEST_F(TableScreensTest, TheKanjiTableGroupsByCategoryInTheCurrentLanguage) {
    UIManager::Show(KanjiTableScreen::Name);
    player->Frames(2);
    std::vector<engine::GameObject*> sections = Live(Content("KanjiTable"));
    ASSERT_GE(sections.size(), 2u);
    EXPECT_EQ(TextIn(*sections[0], "Title"), "Numbers");
    // Summed over the sections, because each holds only the kanji of its own category.
    int kanji = 0;
    for (engine::GameObject* section : sections)
        kanji += static_cast<int>(Live(*section->Find("Kanji")).size());
    EXPECT_EQ(kanji, 80);
    engine::GameObject* one = Live(*sections[0]->Find("Kanji"))[0];
    EXPECT_EQ(TextIn(*one, "Kanji"), "一");
    EXPECT_EQ(TextIn(*one, "Meaning"), "one");

    // Leaves the table before the language changes, so that the next showing has to build its
    // texts in the new language.
    UIManager::BackToPreviousScreen();
    player->Frames(1);
    LocalizationManager::GetInstance()->SelectLanguage(Language::Portuguese, false);
    UIManager::Show(KanjiTableScreen::Name);
    player->Frames(2);
    // The sections are collected again; the earlier pointers belong to the previous showing and
    // must not be used after the rebuild.
    sections = Live(Content("KanjiTable"));
    EXPECT_EQ(TextIn(*sections[0], "Title"), LocalizationManager::GetText("kanji-category.numbers"));
    // Comparing with GetText alone would also pass if both sides were still in English, so the
    // title must differ from the English one too.
    EXPECT_NE(TextIn(*sections[0], "Title"), "Numbers");
    one = Live(*sections[0]->Find("Kanji"))[0];
    EXPECT_EQ(TextIn(*one, "Meaning"), LocalizationManager::GetText("kanji.one"));
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/KanjiTable/Title"), "KANJI");
}

// Menu -> Stages -> KanaTable, back, back: each step returns to where the player came from.
TEST_F(TableScreensTest, BackFromTheTableReturnsToTheStagesAndThenToTheMenu) {
    TapOn("Menu/KatakanaButton/ButtonContainer");
    TapOn("Menu/KatakanaButton/StageModeContainer/Learning");
    ASSERT_EQ(Current(), "Stages");
    // The depth is noted before the table opens. Finding the same depth after coming back shows
    // that the visit left no entry behind, which would otherwise cost the player an extra press.
    std::size_t stackAtStages = UIManager::GetInstance()->GetBackScreenStack().size();
    TapOn("Stages/TableButton");
    ASSERT_EQ(Current(), "KanaTable");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/KanaTable/Title"), "KATAKANA");
    player->PressBack();
    EXPECT_EQ(Current(), "Stages");
    EXPECT_EQ(UIManager::GetInstance()->GetBackScreenStack().size(), stackAtStages);
    // The second visit returns by the button on the screen where the first used the device's back
    // key; both must lead to the stages.
    TapOn("Stages/TableButton");
    TapOn("KanaTable/BackButton");
    EXPECT_EQ(Current(), "Stages");
    player->PressBack();
    EXPECT_EQ(Current(), "Menu");
    // At the menu nothing is left to go back to, even after two visits to the table.
    EXPECT_TRUE(UIManager::GetInstance()->GetBackScreenStack().empty());
    // Kanji mode opens the kanji table from the same button.
    TapOn("Menu/KanjiButton/ButtonContainer");
    TapOn("Menu/KanjiButton/StageModeContainer/Learning");
    TapOn("Stages/TableButton");
    EXPECT_EQ(Current(), "KanjiTable");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Stages/TableButton/Icon"), "本");
}

}  // namespace
