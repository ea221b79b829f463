#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "game/GameManager.h"
#include "game/GameOverParameter.h"
#include "ingame/GameOver.h"
#include "ingame/InGameScreen.h"
#include "ingame/LearningEndGameLetterInfo.h"
#include "ingame/LetterBox.h"
#include "ingame/LetterBoxLine.h"
#include "ingame/Star.h"
#include "localization/Language.h"
#include "localization/LanguageExtension.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "networking/WebAPIManager.h"
#include "scene/ScreenTour.h"
#include "scene/kit/Palette.h"
#include "settings/SettingsController.h"
#include "social/LeaderboardPopup.h"
#include "stages/StageManager.h"
#include "support/LeaderboardService.h"
#include "support/TestEnvironment.h"
#include "ui/DrillScreen.h"
#include "ui/KanjiTableScreen.h"
#include "ui/Menu.h"
#include "ui/StageScreen.h"
#include "uikit/UIManager.h"

namespace {

using engine::GameObject;

// Every screen of the main scene, opened as a player opens it, in one of the eleven languages: each visible
// text must fit its rectangle at the size best fit chose without breaking a word, every character must be in
// some font, two texts on one line must keep a gap between them, no two buttons side by side may overlap,
// and what a player reads must stand out from what lies under it (text 4.5:1, stars and icons 3:1).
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
        WebAPIManager::ResetSettings();
        SettingsController::Reset();
        engine::Engine::Reset();
        backend.reset();
        engine::LaunchOptions::SetLanguage(std::nullopt);
        EngineTest::TearDown();
    }

    // Records the problem and lets the walk go on, so one run lists the faults of all screens
    // instead of stopping at the first.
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
        bool brokeWord = false;
        engine::Vector2 extent = engine::Text::Measure(value, size, text.GetFontStyle(),
                                                       text.GetWrap() ? box.x : 0.0f, &brokeWord);
        if (brokeWord)
            Fail(screen, object,
                 "\"" + value + "\" breaks a word between lines at size " + std::to_string(size));
        if (text.GetWrap() && LeavesALoneTail(value, size, text.GetFontStyle(), box.x))
            Fail(screen, object,
                 "\"" + value + "\" leaves a lone tail on its last line at size " + std::to_string(size));
        inks.push_back({&object, &text, InkRect(object, text, extent), static_cast<float>(size)});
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

    // Punctuation that closes a line, the word joiner and the marks that sit on a letter: none of them is a
    // character of a tail.
    static bool CountsInATail(char32_t c) {
        bool punctuation = (c < 0x80 && std::ispunct(static_cast<int>(c))) || (c >= 0x3001 && c <= 0x3003) ||
                           (c >= 0x3008 && c <= 0x3011) || (c >= 0xFF01 && c <= 0xFF0F) ||
                           (c >= 0xFF1A && c <= 0xFF20);
        bool mark = (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
                    (c >= 0x0E47 && c <= 0x0E4E);
        return !punctuation && !mark && c != 0x2060 && c != ' ';
    }
    // A last line of one or two characters cut from the text before it with no space between ("い。").
    static bool LeavesALoneTail(const std::string& value, int size, engine::FontStyle style, float width) {
        std::size_t start =
            engine::FontLibrary::LastLineStart(value, size, style == engine::FontStyle::Bold, width);
        if (start == 0 || start >= value.size() || value[start - 1] == ' ' || value[start - 1] == '\n')
            return false;
        int characters = 0;
        for (std::size_t at = start; at < value.size(); at += Utf8Length(value[at])) {
            std::u32string one = Decode(value.substr(at, Utf8Length(value[at])));
            if (!one.empty() && CountsInATail(one[0]))
                ++characters;
        }
        return characters > 0 && characters <= 2;
    }
    static std::size_t Utf8Length(char lead) {
        auto c = static_cast<unsigned char>(lead);
        return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }

    // A button over the whole of its parent (the catcher of "tap to go on") lies over the others on purpose.
    static bool CoversParent(const GameObject& child, const GameObject& parent) {
        engine::Rect inner = child.GetRectTransform().GetWorldRect();
        engine::Rect outer = parent.GetRectTransform().GetWorldRect();
        return inner.x <= outer.x + 1.0f && inner.y <= outer.y + 1.0f &&
               inner.XMax() >= outer.XMax() - 1.0f && inner.YMax() >= outer.YMax() - 1.0f;
    }
    void CheckButtons(const std::string& screen, const GameObject& parent) {
        std::vector<const GameObject*> buttons;
        for (int i = 0; i < parent.GetChildCount(); ++i) {
            const GameObject* child = parent.GetChild(i);
            if (child->IsActiveInHierarchy() && !child->IsDestroyed() &&
                child->GetComponent<engine::Selectable>() != nullptr && !CoversParent(*child, parent))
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

    // Inside a scroll view the renderer skips whatever lies out of sight with everything on it: a child
    // that reaches past its parent vanishes as soon as the parent scrolls away, though it is still in view.
    void CheckInsideParent(const std::string& screen, const GameObject& object) {
        const GameObject* parent = object.GetParent();
        if (parent == nullptr || parent->GetComponent<engine::RectMask2D>() != nullptr)
            return;
        engine::Rect inner = object.GetRectTransform().GetWorldRect();
        engine::Rect outer = parent->GetRectTransform().GetWorldRect();
        if (inner.width <= 0.0f || inner.height <= 0.0f)
            return;
        if (inner.x < outer.x - 1.0f || inner.XMax() > outer.XMax() + 1.0f || inner.y < outer.y - 1.0f ||
            inner.YMax() > outer.YMax() + 1.0f)
            Fail(screen, object, "reaches out of " + parent->GetName() + " in a scroll view");
    }

    void Walk(const std::string& screen, const GameObject& object, bool scrolled = false) {
        if (!object.IsActiveInHierarchy() || object.IsDestroyed())
            return;
        if (scrolled)
            CheckInsideParent(screen, object);
        if (const auto* text = object.GetComponent<engine::Text>())
            CheckText(screen, object, *text);
        CheckButtons(screen, object);
        scrolled = scrolled || object.GetComponent<engine::RectMask2D>() != nullptr;
        for (int i = 0; i < object.GetChildCount(); ++i)
            Walk(screen, *object.GetChild(i), scrolled);
    }

    static std::u32string Decode(const std::string& text) {
        std::u32string out;
        for (std::size_t i = 0; i < text.size();) {
            auto c = static_cast<unsigned char>(text[i]);
            // The lead byte gives the length of the UTF-8 sequence, and the shifted mask keeps its
            // payload bits: 0x1F, 0x0F or 0x07 for two, three or four bytes. F0 9F 82 A1 gives 0,
            // then 1F, 02 and 21 in steps of six bits, which is U+1F0A1. The inner loop's bound
            // stops a cut-off sequence at the end of the text.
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

    // Where a text's letters are: its measured extent placed in its rectangle as its alignment says.
    static engine::Rect InkRect(const GameObject& object, const engine::Text& text, engine::Vector2 extent) {
        engine::Rect box = object.GetRectTransform().GetWorldRect();
        int anchor = static_cast<int>(text.GetAlignment());
        float width = std::min(extent.x, box.width);
        float height = std::min(extent.y, box.height);
        float x = box.x + (box.width - width) * static_cast<float>(anchor % 3) / 2.0f;
        // World rectangles are y up: the upper row sits at the top edge.
        float y = box.y + (box.height - height) * static_cast<float>(2 - anchor / 3) / 2.0f;
        return {x, y, width, height};
    }

    // Two texts side by side on one line read as one when the space between them is no wider than a word
    // space ("SKOR WAKTU"); a text drawn over another (an outline, a shadow) is one look, not two.
    void CheckGaps(const std::string& screen) {
        for (std::size_t a = 0; a < inks.size(); ++a) {
            for (std::size_t b = a + 1; b < inks.size(); ++b) {
                const Ink& left = inks[a].rect.x <= inks[b].rect.x ? inks[a] : inks[b];
                const Ink& right = &left == &inks[a] ? inks[b] : inks[a];
                float overlapY =
                    std::min(left.rect.YMax(), right.rect.YMax()) - std::max(left.rect.y, right.rect.y);
                float lower = std::min(left.rect.height, right.rect.height);
                if (lower <= 0.0f || overlapY < lower / 2.0f)
                    continue;
                float overlapX = std::min(left.rect.XMax(), right.rect.XMax()) - right.rect.x;
                if (overlapX > std::min(left.rect.width, right.rect.width) / 2.0f)
                    continue;
                float gap = right.rect.x - left.rect.XMax();
                float wanted = 0.5f * std::min(left.size, right.size);
                if (gap < wanted)
                    Fail(screen, *left.object,
                         "\"" + left.text->GetText() + "\" is " + std::to_string(static_cast<int>(gap)) +
                             " from \"" + right.text->GetText() + "\" on its line, less than " +
                             std::to_string(static_cast<int>(wanted)));
            }
        }
    }

    // What the renderer puts at a point of the canvas, in its drawing order, up to (not including) one
    // graphic: the composed colour, and whether the graphic itself is drawn there (not clipped away).
    struct Under {
        engine::Color color = Palette::BACKGROUND;
        bool reached = false;
        bool shown = false;
    };
    static bool Holds(const engine::Image& image, const engine::Rect& rect, engine::Vector2 p) {
        float width = rect.width;
        if (image.GetFillMethod() == engine::Image::FillMethod::Horizontal)
            width *= std::clamp(image.GetFillAmount(), 0.0f, 1.0f);
        if (p.x < rect.x || p.x > rect.x + width || p.y < rect.y || p.y > rect.YMax())
            return false;
        const engine::Sprite& sprite = *image.GetSprite();
        switch (sprite.GetShape()) {
            case engine::Sprite::Shape::Rectangle:
                return true;
            case engine::Sprite::Shape::RoundedRectangle: {
                float r = std::min({sprite.GetRadius(), rect.width / 2.0f, rect.height / 2.0f});
                float dx = std::max({rect.x + r - p.x, 0.0f, p.x - (rect.XMax() - r)});
                float dy = std::max({rect.y + r - p.y, 0.0f, p.y - (rect.YMax() - r)});
                return dx * dx + dy * dy <= r * r;
            }
            case engine::Sprite::Shape::Circle: {
                float dx = (p.x - (rect.x + rect.width / 2.0f)) / (rect.width / 2.0f);
                float dy = (p.y - (rect.y + rect.height / 2.0f)) / (rect.height / 2.0f);
                return dx * dx + dy * dy <= 1.0f;
            }
            default:
                // A star's points and a picture's pixels are no backdrop any text is laid on.
                return false;
        }
    }
    static engine::Color Over(const engine::Color& top, float alpha, const engine::Color& under) {
        float a = std::clamp(top.a * alpha, 0.0f, 1.0f);
        return {top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a),
                top.b * a + under.b * (1.0f - a), 1.0f};
    }
    static void Compose(const GameObject& object, float alpha, engine::Vector2 p, bool inside,
                        const engine::Component* until, Under& under) {
        if (under.reached || !object.IsActiveInHierarchy() || object.IsDestroyed())
            return;
        if (const auto* group = object.GetComponent<engine::CanvasGroup>(); group && group->IsEnabled())
            alpha *= group->GetAlpha();
        engine::Rect rect = object.GetRectTransform().GetWorldRect();
        for (int i = 0; i < object.GetComponentCount() && !under.reached; ++i) {
            const engine::Component* component = object.GetComponentAt(i);
            if (component == until) {
                under.reached = true;
                under.shown = inside && alpha > 0.0f;
                return;
            }
            const auto* image = dynamic_cast<const engine::Image*>(component);
            if (image != nullptr && image->IsEnabled() && inside && Holds(*image, rect, p))
                under.color = Over(image->GetColor() * image->GetTint(), alpha, under.color);
        }
        if (const auto* mask = object.GetComponent<engine::RectMask2D>(); mask && mask->IsEnabled())
            inside = inside && p.x >= rect.x && p.x <= rect.XMax() && p.y >= rect.y && p.y <= rect.YMax();
        for (int i = 0; i < object.GetChildCount() && !under.reached; ++i)
            Compose(*object.GetChild(i), alpha, p, inside, until, under);
    }
    static Under UnderPoint(engine::Vector2 p, const engine::Component* until) {
        Under under;
        engine::Scene& scene = engine::Engine::GetActiveScene();
        for (int i = 0; i < scene.GetRootCount() && !under.reached; ++i)
            Compose(*scene.GetRoot(i), 1.0f, p, true, until, under);
        return under;
    }
    // The group alpha a graphic is drawn with.
    static float DrawnAlpha(const GameObject& object) {
        float alpha = 1.0f;
        for (const GameObject* at = &object; at != nullptr; at = at->GetParent()) {
            if (const auto* group = at->GetComponent<engine::CanvasGroup>(); group && group->IsEnabled())
                alpha *= group->GetAlpha();
        }
        return alpha;
    }
    static double Luminance(const engine::Color& c) {
        auto channel = [](float v) {
            double x = std::clamp(static_cast<double>(v), 0.0, 1.0);
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    }
    static double Contrast(const engine::Color& a, const engine::Color& b) {
        double la = Luminance(a);
        double lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    static std::string Hex(const engine::Color& c) {
        auto byte = [](float v) {
            return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
        return buffer;
    }
    // The lowest contrast between a graphic, drawn over what lies under it, and that backdrop, over a grid of
    // points of its area; nothing when no point of it shows.
    static std::optional<std::pair<double, std::string>> WorstContrast(const engine::Graphic& graphic,
                                                                       const engine::Rect& area) {
        std::optional<std::pair<double, std::string>> worst;
        float alpha = DrawnAlpha(graphic.GetGameObject());
        for (float fx : {0.2f, 0.5f, 0.8f}) {
            for (float fy : {0.3f, 0.5f, 0.7f}) {
                engine::Vector2 p{area.x + fx * area.width, area.y + fy * area.height};
                Under under = UnderPoint(p, &graphic);
                if (!under.shown)
                    continue;
                engine::Color drawn = Over(graphic.GetColor() * graphic.GetTint(), alpha, under.color);
                double ratio = Contrast(drawn, under.color);
                if (!worst || ratio < worst->first)
                    worst = {{ratio, Hex(drawn) + " on " + Hex(under.color)}};
            }
        }
        return worst;
    }
    // A control the player cannot use (a disabled button) is not held to the bar, as its dim look says so.
    // One that keeps its look while it waits (an answered option in its answer colour) is read all the same.
    static bool Disabled(const GameObject& object) {
        for (const GameObject* at = &object; at != nullptr; at = at->GetParent()) {
            const auto* selectable = at->GetComponent<engine::Selectable>();
            if (selectable == nullptr || selectable->IsInteractable())
                continue;
            const engine::Graphic* look = selectable->GetTargetGraphic();
            if (look == nullptr || look->GetTint() != engine::Color::White())
                return true;
        }
        return false;
    }
    static bool IsIcon(const GameObject& object, const engine::Image& image) {
        if (image.GetSprite()->GetShape() == engine::Sprite::Shape::Star)
            return true;
        for (const GameObject* at = &object; at != nullptr; at = at->GetParent()) {
            if (at->GetName() == "Lock")
                return true;
        }
        return false;
    }
    static std::string Ratio(double ratio) {
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%.2f", ratio);
        return buffer;
    }
    void CheckContrast(const std::string& screen, const GameObject& object) {
        if (!object.IsActiveInHierarchy() || object.IsDestroyed())
            return;
        for (const Ink& ink : inks) {
            if (ink.object != &object || Disabled(object))
                continue;
            auto worst = WorstContrast(*ink.text, ink.rect);
            if (worst && worst->first < 4.5)
                Fail(screen, object,
                     "\"" + ink.text->GetText() + "\" is " + worst->second + ", " + Ratio(worst->first) +
                         ":1, less than 4.5:1");
        }
        if (const auto* image = object.GetComponent<engine::Image>();
            image && image->IsEnabled() && IsIcon(object, *image) && !Disabled(object)) {
            auto worst = WorstContrast(*image, object.GetRectTransform().GetWorldRect());
            if (worst && worst->first < 3.0)
                Fail(screen, object,
                     "the icon is " + worst->second + ", " + Ratio(worst->first) + ":1, less than 3:1");
        }
        for (int i = 0; i < object.GetChildCount(); ++i)
            CheckContrast(screen, *object.GetChild(i));
    }

    void Check(Com::BriskoGameStudio::UI::ScreenName name) {
        auto* screen = Com::BriskoGameStudio::UI::UIManager::GetScreenByName(name);
        inks.clear();
        Walk(name.ToString(), screen->GetGameObject());
        CheckGaps(name.ToString());
        CheckContrast(name.ToString(), screen->GetGameObject());
    }

    struct Ink {
        const GameObject* object;
        const engine::Text* text;
        engine::Rect rect;
        float size;
    };
    std::vector<Ink> inks;

    // The menu in English with its title replaced, kept at its largest size so that it cannot shrink to fit.
    GameObject& MenuTitled(const std::string& value) {
        Start(Language::English);
        EXPECT_TRUE(ScreenTour::StartMainScene());
        EXPECT_TRUE(ScreenTour::Open(Menu::Name));
        GameObject& menu = *GameObject::FindByPath("UIManager/Menu");
        auto* title = menu.Find("Title/Label")->GetComponent<engine::Text>();
        title->SetResizeTextMinSize(64);
        title->SetText(value);
        return menu;
    }

    // A finger on the middle of the object, through the backend's input and the real event routing.
    void TapOn(const GameObject& object) {
        backend->Tap(object.GetRectTransform().GetWorldRect().Center());
        backend->RunUntilIdle();
    }
    // A box of the question on show that takes a tap and is (or is not) its answer; none while the boxes
    // slide in.
    static LetterBox* BoardBox(bool right) {
        InGameScreen* screen = InGameScreen::GetInstance();
        if (screen == nullptr)
            return nullptr;
        for (LetterBox* box : screen->GetVisibleLetterBoxesInReadingOrder()) {
            if (!box->IsClickEnabled() || engine::tween::IsTweening(box->GetLine()->GetGameObject()))
                return nullptr;
        }
        for (LetterBox* box : screen->GetVisibleLetterBoxesInReadingOrder()) {
            if (box->IsCorrectAnswer() == right)
                return box;
        }
        return nullptr;
    }
    // The play screen of the first learning stage with the right answer up after a wrong tap. A question
    // that offers only its answer is answered right, as a player would.
    void MissInALearningStage() {
        SettingsController::SetShowRightAnswerAfterMistake(true);
        ASSERT_TRUE(ScreenTour::Open(InGameScreen::Name));
        const GameObject& reveal = *GameObject::FindByPath("UIManager/InGame/RightAnswer");
        for (int question = 0; question < 10 && !reveal.IsActiveInHierarchy(); ++question) {
            ASSERT_TRUE(ScreenTour::RunUntil([] { return BoardBox(true) != nullptr; }, 600));
            LetterBox* wrong = BoardBox(false);
            TapOn((wrong != nullptr ? wrong : BoardBox(true))->GetGameObject());
        }
        ASSERT_TRUE(reveal.IsActiveInHierarchy()) << "no wrong tap brought up the right answer";
        // Settled, and well before it goes by itself.
        ScreenTour::RunSeconds(0.5f);
    }
    static const DrillScreen& Drill() {
        return *dynamic_cast<DrillScreen*>(
            Com::BriskoGameStudio::UI::UIManager::GetScreenByName(DrillScreen::Name));
    }
    // Taps the first option of the question on show that is (or is not) its answer.
    void PickInAPracticeRound(bool right) {
        const DrillScreen& drill = Drill();
        const std::vector<int>& options = drill.GetOptionSymbols();
        auto pick = std::find_if(options.begin(), options.end(), [&drill, right](int symbol) {
            return (symbol == drill.GetRound().Current()) == right;
        });
        ASSERT_NE(pick, options.end());
        TapOn(*GameObject::FindByPath("UIManager/Drill/Options/Option" +
                                      std::to_string(pick - options.begin() + 1)));
    }
    // The practice round of look-alikes with the right answer up after a wrong tap.
    void MissInAPracticeRound() {
        ASSERT_TRUE(ScreenTour::Open(DrillScreen::Name));
        PickInAPracticeRound(false);
        ASSERT_TRUE(Drill().IsShowingRightAnswer());
        ScreenTour::RunSeconds(0.5f);
    }
    // The next question of the round answered right, held while its option shows green.
    void HitInAPracticeRound() {
        TapOn(*GameObject::FindByPath("UIManager/Drill/ContinueCatcher"));
        ASSERT_FALSE(Drill().IsShowingRightAnswer());
        ASSERT_FALSE(Drill().GetRound().IsDone());
        PickInAPracticeRound(true);
        ScreenTour::RunSeconds(DrillScreen::RightPause / 2.0f);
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

// Adds the language parameter to the fixture, while the plain LayoutCheck stays usable for a test
// that picks its own language.
class LayoutCheckTest : public LayoutCheck, public ::testing::WithParamInterface<Language> {};

TEST_P(LayoutCheckTest, EveryScreenFitsItsTextsAndKeepsItsButtonsApart) {
    Start(GetParam());
    ASSERT_TRUE(ScreenTour::StartMainScene());
    std::vector<Com::BriskoGameStudio::UI::ScreenName> screens = ScreenTour::ScreenNames();
    ASSERT_GE(screens.size(), 10u);
    for (Com::BriskoGameStudio::UI::ScreenName name : screens) {
        if (!ScreenTour::Open(name)) {
            problems.push_back(name.ToString() + " in " + LanguageExtension::GetName(language) +
                               " did not open");
            continue;
        }
        Check(name);
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// The next-stage balloon shows only after a stage with stars, which the tour's first run never has.
TEST_P(LayoutCheckTest, TheNextStageBalloonFits) {
    Start(GetParam());
    ASSERT_TRUE(ScreenTour::StartMainScene());
    ASSERT_TRUE(ScreenTour::Open(GameOver::Name));
    GameObject& balloon = *GameObject::FindByPath("UIManager/GameOver/EndGame/Footer/NextStageBalloon");
    balloon.SetActive(true);
    ScreenTour::RunSeconds(0.1f);
    Check(GameOver::Name);
    EXPECT_FALSE(balloon.GetComponentInChildren<engine::Text>(true)->GetText().empty());
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// The tour plays a learning stage; a time-attack stage shows its own view (clock, round counter, power-ups)
// and its own result, checked here the same way, with the kanji meaning and reading shown too.
TEST_P(LayoutCheckTest, TheTimeAttackPlayAndResultFitAndStandOut) {
    Start(GetParam());
    ASSERT_TRUE(ScreenTour::StartMainScene());
    for (GameMode mode : {GameMode::Hiragana, GameMode::Kanji}) {
        StageManager::GetInstance()->SetStageMode(StageMode::TimeAttack);
        StageManager::GetInstance()->SetGameMode(mode);
        GameManager::GetInstance()->SetGameMode(mode);
        GameManager::GetInstance()->GoToGame(1);
        ScreenTour::RunSeconds(ScreenTour::SettleSeconds);
        Check(InGameScreen::Name);
    }
    Com::BriskoGameStudio::UI::UIManager::Show(
        GameOver::Name, std::make_shared<GameOverParameter>(StageMode::TimeAttack, true));
    ScreenTour::RunSeconds(ScreenTour::SettleSeconds);
    Check(GameOver::Name);
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// The tour opens the board of a copy with no service set up; a copy whose service cannot be reached shows
// the connection error and a retry instead.
void OpenLeaderboardUnreachable() {
    server::ServiceSettings service = sorabi::test::TestSettings();
    // Nothing listens on port 1 of the loopback: the fetch is refused at once.
    WebAPIManager::SetSettings(
        LeaderboardSettings{"http://127.0.0.1:1/", service.apiKey, service.apiSecret, service.hashTexts});
    ASSERT_TRUE(ScreenTour::Open(LeaderboardPopup::Name));
    ASSERT_TRUE(ScreenTour::RunUntil(
        [] {
            const GameObject* retry =
                GameObject::FindByPath("UIManager/LeaderboardPopup/Panel/List/Error/RetryButton");
            return retry != nullptr && retry->IsActiveInHierarchy();
        },
        6000));
    ScreenTour::RunSeconds(0.2f);
}

TEST_P(LayoutCheckTest, TheLeaderboardConnectionErrorFits) {
    Start(GetParam());
    ASSERT_TRUE(ScreenTour::StartMainScene());
    OpenLeaderboardUnreachable();
    Check(LeaderboardPopup::Name);
    EXPECT_EQ(GameObject::FindByPath("UIManager/LeaderboardPopup/Panel/List/Error/Message/Label")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              TextCase::ToUpper(LocalizationManager::GetText("leaderboard.connection-error")));
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// The right answer in green and the pick in red on a cream card, after a wrong tap in a learning stage and in
// a practice round; and the letters on the answered boxes and options in each of their colours: the wrong
// pick, the right answer shown beside it, and a right pick.
TEST_P(LayoutCheckTest, TheRightAnswerAfterAMistakeFitsAndStandsOut) {
    Start(GetParam());
    ASSERT_TRUE(ScreenTour::StartMainScene());
    MissInALearningStage();
    Check(InGameScreen::Name);
    MissInAPracticeRound();
    Check(DrillScreen::Name);
    HitInAPracticeRound();
    Check(DrillScreen::Name);
    for (const char* path : {"UIManager/InGame/RightAnswer/Picked", "UIManager/Drill/RightAnswer/Picked"})
        EXPECT_FALSE(
            GameObject::FindByPath(path)->GetComponentInChildren<engine::Text>(true)->GetText().empty())
            << path;
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// Thai runs its words together and ICU's dictionary splits "ตรวจสอบ" (check) into its two halves: at a
// width where only the first half fits, the line must break before the word, not inside it.
TEST_F(LayoutCheck, TheThaiConnectionErrorBreaksBetweenWordsOnly) {
    Start(Language::Thai);
    ASSERT_TRUE(ScreenTour::StartMainScene());
    const std::string text = LocalizationManager::GetText("leaderboard.connection-error");
    const std::string firstHalf = "ตรวจ";
    const std::string secondHalf = "สอบ";
    std::size_t first = text.find(firstHalf);
    ASSERT_NE(first, std::string::npos) << text;
    std::size_t second = text.find(secondHalf, first);
    ASSERT_NE(second, std::string::npos) << text;
    const std::string throughFirstHalf = text.substr(0, first + firstHalf.size());
    const std::string throughWord = text.substr(0, second + secondHalf.size());
    for (int size : {30, 46}) {
        float firstHalfWidth = engine::Text::Measure(throughFirstHalf, size, engine::FontStyle::Bold, 0.0f).x;
        engine::Vector2 wrapped =
            engine::Text::Measure(throughWord, size, engine::FontStyle::Bold, firstHalfWidth + 1.0f);
        EXPECT_LT(wrapped.x, firstHalfWidth - 1.0f) << "\"" << throughWord << "\" at size " << size;
    }
}

// Japanese runs its words together too, and ICU breaks between any two of its letters: at a width where a
// phrase's first letter still fits on the line and the phrase fits on one of its own, the whole phrase goes
// to the next line.
TEST_F(LayoutCheck, TheJapaneseConnectionErrorBreaksBetweenPhrasesOnly) {
    Start(Language::Japanese);
    ASSERT_TRUE(ScreenTour::StartMainScene());
    const std::string text = LocalizationManager::GetText("leaderboard.connection-error");
    struct Phrase {
        const char* first;  // its first letter
        const char* last;   // and its last, found after the first
    };
    for (Phrase phrase : {Phrase{"読", "。"}, Phrase{"接", "を"}, Phrase{"確", "、"}, Phrase{"お", "。"}}) {
        std::size_t first = text.find(phrase.first);
        ASSERT_NE(first, std::string::npos) << phrase.first << " in " << text;
        std::size_t end = text.find(phrase.last, first);
        ASSERT_NE(end, std::string::npos) << phrase.last << " in " << text;
        end += std::strlen(phrase.last);
        const std::string before = text.substr(0, first);
        const std::string whole = text.substr(first, end - first);
        const std::string throughFirst = text.substr(0, first + std::strlen(phrase.first));
        for (int size : {30, 46}) {
            auto width = [size](const std::string& part) {
                return engine::Text::Measure(part, size, engine::FontStyle::Bold, 0.0f).x;
            };
            float wrap = std::max(width(throughFirst), width(whole)) + 1.0f;
            engine::Vector2 wrapped =
                engine::Text::Measure(before + whole, size, engine::FontStyle::Bold, wrap);
            engine::Vector2 apart =
                engine::Text::Measure(before + "\n" + whole, size, engine::FontStyle::Bold, wrap);
            EXPECT_EQ(wrapped, apart) << "\"" << whole << "\" after \"" << before << "\" at size " << size;
        }
    }
}

// Korean puts spaces between its words, and ICU allows a break between any two of its syllables: at a width
// where only the start of a word still fits on the line, the whole word goes to the next line.
TEST_F(LayoutCheck, TheKoreanTextsBreakBetweenWordsOnly) {
    Start(Language::Korean);
    ASSERT_TRUE(ScreenTour::StartMainScene());
    const int size = 40;
    auto width = [](const std::string& part) {
        return engine::Text::Measure(part, size, engine::FontStyle::Normal, 0.0f).x;
    };
    for (const char* key : {"game-review.description", "leaderboard.not-set-up", "leaderboard.name-public",
                            "leaderboard.connection-error", "exit.description"}) {
        const std::string text = LocalizationManager::GetText(key);
        for (std::size_t word = text.find(' '); word != std::string::npos; word = text.find(' ', word)) {
            ++word;
            const std::string before = text.substr(0, word);
            const std::string whole = text.substr(word, text.find(' ', word) - word);
            // Each start of the word, from its first letter to all but its last, still fits on the line; the
            // word fits on a line of its own too (one wider is broken by force, and that is another check).
            for (std::size_t cut = Utf8Length(whole[0]); cut < whole.size(); cut += Utf8Length(whole[cut])) {
                float wrap = std::max(width(before + whole.substr(0, cut)), width(whole)) + 1.0f;
                // A newline after the word, or the mending of a lone tail would hide a short word's cut.
                engine::Vector2 wrapped =
                    engine::Text::Measure(before + whole + "\n", size, engine::FontStyle::Normal, wrap);
                engine::Vector2 apart = engine::Text::Measure(before + "\n" + whole + "\n", size,
                                                              engine::FontStyle::Normal, wrap);
                EXPECT_EQ(wrapped, apart)
                    << "\"" << whole << "\" cut after \"" << whole.substr(0, cut) << "\" in " << key;
            }
        }
    }
}

// The check itself, on a menu spoilt on purpose: each fault names the screen, the language, the object's path
// and the text.
TEST_F(LayoutCheck, ItNamesTheScreenLanguagePathAndTextOfEachFault) {
    GameObject& menu =
        MenuTitled("A title far too long for the header of any screen at all, even at its smallest size");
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
    // The moved button also brings its label onto the line of its neighbour's.
    EXPECT_NE(report.find("is 18 from \"ABOUT US\" on its line"), std::string::npos) << report;
    EXPECT_EQ(problems.size(), 4u) << report;
}

// The checks of words, contrast and scroll views, each on a fault made on purpose: a long word in a narrow
// title, cream on cream, a gold star on a cream card, and a kanji grid one row tall.
TEST_F(LayoutCheck, ItFailsABrokenWordAPaleTextAFaintStarAndARowOutsideItsGrid) {
    GameObject& menu = MenuTitled("Supercalifragilisticexpialidocious");
    menu.Find("HiraganaButton/ButtonContainer/Stars/Count/Label")
        ->GetComponent<engine::Text>()
        ->SetColor(Palette::CELL);
    menu.Find("KatakanaButton/ButtonContainer/Stars/Star")
        ->GetComponent<engine::Image>()
        ->SetColor(Palette::GOLD);
    ScreenTour::RunSeconds(0.1f);
    Check(Menu::Name);
    std::string report = Report(problems);
    EXPECT_NE(report.find("Title/Label: \"Supercalifragilisticexpialidocious\" breaks a word between lines"),
              std::string::npos)
        << report;
    EXPECT_NE(
        report.find("HiraganaButton/ButtonContainer/Stars/Count/Label: \"0\" is #F4E2BF on #FFF3DC, 1.16:1, "
                    "less than 4.5:1"),
        std::string::npos)
        << report;
    EXPECT_NE(
        report.find("KatakanaButton/ButtonContainer/Stars/Star: the icon is #F5C242 on #FFF3DC, 1.51:1, "
                    "less than 3:1"),
        std::string::npos)
        << report;

    problems.clear();
    ASSERT_TRUE(ScreenTour::Open(KanjiTableScreen::Name));
    GameObject& grid =
        *GameObject::FindByPath("UIManager/KanjiTable/ScrollView/Viewport/Content/Category/Kanji");
    grid.GetRectTransform().SetSizeDeltaY(210.0f);
    ScreenTour::RunSeconds(0.1f);
    Check(KanjiTableScreen::Name);
    report = Report(problems);
    EXPECT_NE(report.find("Category/Kanji/KanjiItem: reaches out of Kanji in a scroll view"),
              std::string::npos)
        << report;
}

// A lone tail the layout cannot mend, as the line before has no place to give it more: a word joined from
// end to end as wide as the title, then one more letter.
TEST_F(LayoutCheck, ItFailsALoneTailOnTheLastLine) {
    GameObject& menu = MenuTitled("");
    auto* title = menu.Find("Title/Label")->GetComponent<engine::Text>();
    const float width = title->GetGameObject().GetRectTransform().GetSize().x;
    const std::string letter = "ア";
    const std::string joined = "\u2060" + letter;
    std::string word = letter;
    while (engine::Text::Measure(word + joined, 64, title->GetFontStyle(), 0.0f).x <= width)
        word += joined;
    title->SetText(word + "い。");
    ScreenTour::RunSeconds(0.1f);
    Check(Menu::Name);
    std::string report = Report(problems);
    EXPECT_NE(report.find("い。\" leaves a lone tail on its last line at size 64"), std::string::npos)
        << report;
}

// Colours the first run does not show: every colour of a learning letter's rate, and earned stars on the
// stage buttons.
TEST_F(LayoutCheck, EveryRateColourAndEarnedStarStandsOut) {
    Start(Language::English);
    ASSERT_TRUE(ScreenTour::StartMainScene());
    ASSERT_TRUE(ScreenTour::Open(GameOver::Name));
    GameObject& letters =
        *GameObject::FindByPath("UIManager/GameOver/EndGame/Result/LearningResult/Letters/Content");
    const int rates[] = {0, 45, 100};
    ASSERT_GE(letters.GetChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        letters.GetChild(i)->GetComponent<LearningEndGameLetterInfo>()->Show("a", rates[i]);
    ScreenTour::RunSeconds(0.1f);
    Check(GameOver::Name);

    ASSERT_TRUE(ScreenTour::Open(StageScreen::Name));
    GameObject::FindByPath("UIManager/Stages/ScrollView/Viewport/Content/StageButton1/Stars")
        ->GetComponent<StarController>()
        ->ShowStars(2, false, false);
    ScreenTour::RunSeconds(0.5f);
    Check(StageScreen::Name);
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// Relies on the enumeration running from 0 to LanguageCount - 1 without gaps.
std::vector<Language> AllLanguages() {
    std::vector<Language> languages;
    for (int i = 0; i < LanguageCount; ++i)
        languages.push_back(static_cast<Language>(i));
    return languages;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LayoutCheckTest, ::testing::ValuesIn(AllLanguages()),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // The name becomes the end of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores and needs each one to
                             // be unique.
                             return LanguageExtension::GetName(info.param);
                         });

}  // namespace
