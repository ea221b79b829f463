#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "localization/Language.h"
#include "localization/LanguageExtension.h"
#include "scene/ScreenTour.h"
#include "support/TestEnvironment.h"
#include "ui/Menu.h"
#include "uikit/UIManager.h"

namespace {

using engine::GameObject;

// Every screen of the main scene, opened as a player opens it, in one of the eleven languages: each visible
// text must fit its rectangle at the size best fit chose, every character must be in some font, and no two
// buttons side by side may overlap.
class LayoutCheck : public sorabi::test::EngineTest {
protected:
    void Start(Language checked) {
        language = checked;
        engine::UiFrame::Reset();
        engine::LaunchOptions::SetLanguage(LanguageExtension::GetName(language));
        backend = std::make_unique<engine::HeadlessBackend>();
        // Layout is what is checked; drawing every settling frame would only cost time.
        engine::Engine::SetPhase(engine::FramePhase::Draw, nullptr);
    }
    void TearDown() override {
        engine::Engine::Reset();
        backend.reset();
        engine::LaunchOptions::SetLanguage(std::nullopt);
        EngineTest::TearDown();
    }

    void Fail(const std::string& screen, const GameObject& object, const std::string& problem) {
        problems.push_back(screen + " in " + LanguageExtension::GetName(language) + ": " + object.GetPath() +
                           ": " + problem);
    }

    void CheckText(const std::string& screen, const GameObject& object, const engine::Text& text) {
        const std::string& value = text.GetText();
        if (value.empty())
            return;
        engine::Vector2 box = object.GetRectTransform().GetSize();
        int size = text.GetFontSizeUsedForBestFit();
        engine::Vector2 extent =
            engine::Text::Measure(value, size, text.GetFontStyle(), text.GetWrap() ? box.x : 0.0f);
        if (extent.x > box.x + 0.5f || extent.y > box.y + 0.5f)
            Fail(screen, object,
                 "\"" + value + "\" needs " + std::to_string(static_cast<int>(extent.x)) + " x " +
                     std::to_string(static_cast<int>(extent.y)) + " at size " + std::to_string(size) +
                     " in " + std::to_string(static_cast<int>(box.x)) + " x " +
                     std::to_string(static_cast<int>(box.y)));
        for (char32_t c : Decode(value)) {
            if (c > U' ' && !engine::FontLibrary::HasGlyph(c))
                Fail(screen, object, "\"" + value + "\" has U+" + Hex(c) + ", which no font has");
        }
    }

    void CheckButtons(const std::string& screen, const GameObject& parent) {
        std::vector<const GameObject*> buttons;
        for (int i = 0; i < parent.GetChildCount(); ++i) {
            const GameObject* child = parent.GetChild(i);
            if (child->IsActiveInHierarchy() && !child->IsDestroyed() &&
                child->GetComponent<engine::Selectable>() != nullptr)
                buttons.push_back(child);
        }
        for (std::size_t a = 0; a < buttons.size(); ++a) {
            for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                engine::Rect ra = buttons[a]->GetRectTransform().GetWorldRect();
                engine::Rect rb = buttons[b]->GetRectTransform().GetWorldRect();
                float w = std::min(ra.XMax(), rb.XMax()) - std::max(ra.x, rb.x);
                float h = std::min(ra.YMax(), rb.YMax()) - std::max(ra.y, rb.y);
                if (w > 1.0f && h > 1.0f)
                    Fail(screen, *buttons[a], "overlaps its sibling " + buttons[b]->GetName());
            }
        }
    }

    void Walk(const std::string& screen, const GameObject& object) {
        if (!object.IsActiveInHierarchy() || object.IsDestroyed())
            return;
        if (const auto* text = object.GetComponent<engine::Text>())
            CheckText(screen, object, *text);
        CheckButtons(screen, object);
        for (int i = 0; i < object.GetChildCount(); ++i)
            Walk(screen, *object.GetChild(i));
    }

    static std::u32string Decode(const std::string& text) {
        std::u32string out;
        for (std::size_t i = 0; i < text.size();) {
            auto c = static_cast<unsigned char>(text[i]);
            int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t value = length == 1 ? c : c & (0x7F >> length);
            for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
                value =
                    (value << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
            out.push_back(value);
            i += static_cast<std::size_t>(length);
        }
        return out;
    }
    static std::string Hex(char32_t c) {
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%04X", static_cast<unsigned>(c));
        return buffer;
    }

    void Check(Com::BriskoGameStudio::UI::ScreenName name) {
        auto* screen = Com::BriskoGameStudio::UI::UIManager::GetScreenByName(name);
        Walk(name.ToString(), screen->GetGameObject());
    }

    Language language = Language::English;
    std::unique_ptr<engine::HeadlessBackend> backend;
    std::vector<std::string> problems;
};

std::string Report(const std::vector<std::string>& problems) {
    std::string report;
    for (const std::string& problem : problems)
        report += problem + "\n";
    return report;
}

class LayoutCheckTest : public LayoutCheck, public ::testing::WithParamInterface<Language> {};

TEST_P(LayoutCheckTest, EveryScreenFitsItsTextsAndKeepsItsButtonsApart) {
    Start(GetParam());
    ASSERT_TRUE(ScreenTour::StartMainScene());
    std::vector<Com::BriskoGameStudio::UI::ScreenName> screens = ScreenTour::ScreenNames();
    ASSERT_GE(screens.size(), 10u);
    for (Com::BriskoGameStudio::UI::ScreenName name : screens) {
        if (!ScreenTour::Open(name)) {
            problems.push_back(name.ToString() + " in " + LanguageExtension::GetName(language) + " did not open");
            continue;
        }
        Check(name);
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// The check itself, on a menu spoilt on purpose: each fault names the screen, the language, the object's path
// and the text.
TEST_F(LayoutCheck, ItNamesTheScreenLanguagePathAndTextOfEachFault) {
    Start(Language::English);
    ASSERT_TRUE(ScreenTour::StartMainScene());
    ASSERT_TRUE(ScreenTour::Open(Menu::Name));
    GameObject& menu = *GameObject::FindByPath("UIManager/Menu");
    auto* title = menu.Find("Title/Label")->GetComponent<engine::Text>();
    title->SetResizeTextMinSize(64);
    title->SetText("A title far too long for the header of any screen at all, even at its smallest size");
    menu.Find("AboutUsButton")->GetRectTransform().SetAnchoredPosition({200.0f, -1590.0f});
    menu.Find("SettingsButton/Label")->GetComponent<engine::Text>()->SetText("\xF0\x9F\x82\xA1");
    ScreenTour::RunSeconds(0.1f);
    Check(Menu::Name);
    std::string report = Report(problems);
    EXPECT_NE(report.find("Menu in English: UIManager/Menu/Title/Label: \"A title far too long"),
              std::string::npos)
        << report;
    EXPECT_NE(
        report.find("Menu in English: UIManager/Menu/SettingsButton: overlaps its sibling AboutUsButton"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("which no font has"), std::string::npos) << report;
    EXPECT_EQ(problems.size(), 3u) << report;
}

std::vector<Language> AllLanguages() {
    std::vector<Language> languages;
    for (int i = 0; i < LanguageCount; ++i)
        languages.push_back(static_cast<Language>(i));
    return languages;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LayoutCheckTest, ::testing::ValuesIn(AllLanguages()),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return LanguageExtension::GetName(info.param);
                         });

}  // namespace
