/*
 * Runs the leaderboard from the posted result to the row on screen, against the real service or a
 * scripted local server. Results reach the board by finishing a time-attack stage while signed in,
 * or by a direct send through WebAPIManager. The popup is then opened from the end screen or over
 * the menu, and its rows are read back from the scene tree. Settings, sign-in state and requests
 * are static, so set-up and tear-down reset them around each test. Answers need both frames and
 * real time to arrive, which is why network waits step the engine and sleep in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/ScoreManager.h"
#include "core/TimeManager.h"
#include "core/TimerUtils.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/HttpRequest.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "integration/PlayHarness.h"
#include "networking/LeaderboardResponse.h"
#include "networking/WebAPIManager.h"
#include "social/LeaderboardName.h"
#include "social/LeaderboardPopup.h"
#include "social/LeaderboardPopupParameter.h"
#include "social/LeaderboardScreenItem.h"
#include "social/SocialLoginManager.h"
#include "social/SocialManager.h"
#include "support/LeaderboardService.h"
#include "support/LocalHttpServer.h"

namespace sorabi::test {
namespace {

using Com::BriskoGameStudio::Networking::Response::HTTPResponse;
using Com::BriskoGameStudio::UI::UIManager;

constexpr const char* PopupPath = "UIManager/LeaderboardPopup";
constexpr const char* NamePopupPath = "UIManager/LeaderboardNamePopup";
// The rows are direct children of this object.
constexpr const char* RowsPath = "UIManager/LeaderboardPopup/Panel/List/Rows/Viewport/Content";

// Exchanges only the address; key, secret and hash texts stay those of the test service, so a case
// can point the game at another server with nothing else changed.
LeaderboardSettings SettingsFor(const std::string& baseUri) {
    auto service = TestSettings();
    return LeaderboardSettings{baseUri, service.apiKey, service.apiSecret, service.hashTexts};
}

// The whole game against the real service: stages played through the frame loop, the popup opened by
// tapping, transfers over loopback.
class LeaderboardTest : public GamePlayTest {
protected:
    // The base comes first because the data directory is needed for the database, and the settings
    // come last because the address is known only once the service runs.
    void SetUp() override {
        GamePlayTest::SetUp();
        WebAPIManager::ResetSettings();
        SocialManager::Reset();
        SocialLoginManager::Reset();
        std::string error;
        // The configured name is the one the signed-in player gets, and so the one expected in the
        // rows.
        ASSERT_TRUE(engine::Config::LoadText(R"({"playerName": "Hana"})", "test", error)) << error;
        service = std::make_unique<RunningService>("sqlite:" + (DataDir() / "board.sqlite3").string());
        WebAPIManager::SetSettings(SettingsFor(service->BaseUri()));
    }
    void TearDown() override {
        // Takes back a factory that a test has put in, so it does not carry over to the next one.
        SocialManager::SetHandlerFactory(nullptr);
        // Kept-alive connections go before the service does, so it stops at once.
        engine::HttpRequest::AbortAll();
        service.reset();
        SocialManager::Reset();
        SocialLoginManager::Reset();
        WebAPIManager::ResetSettings();
        GamePlayTest::TearDown();
    }

    // No frame is stepped between the two lines, so the login has to complete within the call.
    static void SignIn() {
        SocialLoginManager::GetInstance().LoginAsync();
        ASSERT_TRUE(SocialManager::IsLoggedIn());
    }

    // Frames with a millisecond of real time each, for the network to move; time-outs run on the engine
    // clock, so a long wait may take longer frames (the clock is uncapped, game time is not).
    static bool NetworkUntil(const std::function<bool()>& condition, int maxFrames = 600,
                             float frameSeconds = 1.0f / 60.0f) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame. The defaults allow 600 frames of 1/60 s, which is 10 s on
        // the engine clock and at least 0.6 s of real time.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            engine::Engine::Step(frameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    static std::string PathOf(const engine::GameObject& object) { return object.GetPath(); }

    // The first descendant of that name, however deep.
    static engine::GameObject* FindNamed(engine::GameObject* root, const std::string& name) {
        // Depth first: a match deep under the first child is found before the second child itself.
        // The root's own name is not compared, and a null root finds nothing.
        for (int i = 0; root != nullptr && i < root->GetChildCount(); ++i) {
            engine::GameObject* child = root->GetChild(i);
            if (child->GetName() == name)
                return child;
            if (engine::GameObject* found = FindNamed(child, name))
                return found;
        }
        return nullptr;
    }

    static LeaderboardPopup& Popup() {
        return *engine::GameObject::FindByPath(PopupPath)->GetComponent<LeaderboardPopup>();
    }
    static std::vector<engine::GameObject*> Rows() {
        std::vector<engine::GameObject*> rows;
        engine::GameObject* content = engine::GameObject::FindByPath(RowsPath);
        for (int i = 0; content != nullptr && i < content->GetChildCount(); ++i) {
            // A destroyed row that is still attached must not be taken for one on show.
            if (engine::GameObject::IsAlive(content->GetChild(i)->GetId()))
                rows.push_back(content->GetChild(i));
        }
        return rows;
    }
    // Rows share a name, so their cells are found from the row object itself.
    static std::string Cell(engine::GameObject* row, const char* name) {
        // Each step may come up null; the failure is then reported once here and the caller goes
        // on with an empty string.
        engine::GameObject* cell = row->Find(name);
        engine::GameObject* label = cell != nullptr ? cell->Find("Label") : nullptr;
        engine::Text* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << "no text in " << row->GetPath() << "/" << name;
        return text != nullptr ? text->GetText() : std::string{};
    }
    // The block is a path below the list, such as "Empty" or "Error/RetryButton".
    static bool Shows(const char* block) {
        return ScriptedPlayer::IsVisible(std::string(PopupPath) + "/Panel/List/" + block);
    }
    // Says only that loading is over, not how it ended: rows, the empty notice or the error may be
    // showing. It also holds while the popup is hidden, so a caller that cannot be sure of the
    // popup checks its visibility too.
    static bool Settled() { return !Shows("Loading/Label"); }

    // After a stage: tap the end screen's leaderboard button, wait for the list.
    bool OpenFromEndOfStage() {
        // The finished stage may still be posting its result; a list fetched before that is
        // through could lack the new row.
        if (!NetworkUntil([] { return engine::HttpRequest::GetInFlightCount() == 0; }))
            return false;
        // The search starts at the end screen, so a button of the same name elsewhere cannot be
        // picked.
        engine::GameObject* screen = engine::GameObject::FindByPath("UIManager/GameOver");
        engine::GameObject* button = FindNamed(screen, "LeaderboardButton");
        if (button == nullptr) {
            ADD_FAILURE() << "the end of stage has no leaderboard button";
            return false;
        }
        if (!player->Tap(PathOf(*button)))
            return false;
        // Visibility is asked first because a popup that has not come up yet would already count
        // as settled.
        bool settled = NetworkUntil([] { return ScriptedPlayer::IsVisible(PopupPath) && Settled(); });
        EXPECT_TRUE(settled) << "popup visible: " << ScriptedPlayer::IsVisible(PopupPath);
        return settled;
    }

    // The popup over the menu, for one stage, without playing it.
    bool OpenOverTheMenu(int stage) {
        Scenes::Register();
        if (!engine::SceneManager::LoadScene(MainScene::Name) ||
            !player->Until([] { return IsOnScreen("Menu"); }))
            return false;
        // Returns once the popup has been asked for; waiting for the list is left to the caller.
        UIManager::Show(LeaderboardPopup::Name, std::make_shared<LeaderboardPopupParameter>(stage));
        return true;
    }

    // A signed-in player who never said yes to showing a name, at the end of a time-attack stage, until
    // the name question is up.
    bool PlayToTheNameQuestion() {
        // With the consent in place a finished stage posts without asking, as the other tests rely
        // on, so it has to go before the stage is played.
        engine::PlayerPrefs::DeleteKey(LeaderboardName::ConfirmedKey);
        SignIn();
        StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
        if (!PlayToTheEnd() || !player->Until([] { return ScriptedPlayer::IsVisible(NamePopupPath); }))
            return false;
        // Gives the question time to finish its entrance before a test taps on it.
        player->Seconds(0.5f);
        return true;
    }

    // How many results the service holds for a hiragana stage, asked past the popup; -1 when it failed.
    static int BoardRows(int stage) {
        // -2 stands for no answer yet, which keeps it apart from a failure (-1) and from an empty
        // board (0). It is also what comes back when the wait runs out.
        int rows = -2;
        WebAPIManager::LoadLeaderboard(
            GameMode::Hiragana, stage,
            [&rows](const HTTPResponse& response) {
                rows = static_cast<int>(LeaderboardResponse(response).GetLeaderboardsItems().size());
            },
            [&rows] { rows = -1; });
        NetworkUntil([&rows] { return rows != -2; });
        return rows;
    }

    // Held by pointer so that tear-down can stop it at a chosen point, after the connections to it
    // are closed.
    std::unique_ptr<RunningService> service;
};

TEST_F(LeaderboardTest, FinishedTimeAttackStageIsPostedAndShownRanked) {
    SignIn();
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    ASSERT_TRUE(PlayToTheEnd());
    // Taken at the end screen, before the popup opens, as the values the row has to repeat.
    int score = ScoreManager::GetScore();
    double time = TimeManager::GetInstance()->GetDurationInSeconds();
    ASSERT_TRUE(OpenFromEndOfStage());

    EXPECT_EQ(ScriptedPlayer::TextOf(std::string(PopupPath) + "/Panel/Title"), "Stage 1");
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows[0], "Rank"), "1");
    EXPECT_EQ(Cell(rows[0], "Name"), "Hana");
    EXPECT_EQ(Cell(rows[0], "Score"), std::to_string(score));
    EXPECT_EQ(Cell(rows[0], "Time"), TimerUtils::GetFormattedTime(time));
    EXPECT_FALSE(Shows("Error"));
    EXPECT_FALSE(Shows("Empty"));
    // Pictures are taken only when the variable names a directory; no check depends on them.
    if (const char* dir = std::getenv("SORABI_SCREENSHOT_DIR"))
        player->Screenshot(std::filesystem::path(dir) / "leaderboard-played.png");
}

// Four results are sent but three rows expected, since two of them carry the same player id.
TEST_F(LeaderboardTest, ABetterResultReplacesAWorseOneAndPlayersAreOrdered) {
    SignIn();
    // This player's earlier, worse result on the stage, and two others around where this one will land.
    WebAPIManager::SendLeaderboardAsync("Hana", SocialManager::GetPlayerId(), SocialPlatform::Desktop,
                                        GameMode::Hiragana, 1, 1, 1, 200.0);
    // The numbers after the mode are stage, stars, score and seconds. This result is the slowest
    // of the three sent here and the next one the quickest, yet they must rank first and last, so
    // a short time alone cannot win.
    WebAPIManager::SendLeaderboardAsync("Ahead", "other-1", SocialPlatform::GooglePlayGames,
                                        GameMode::Hiragana, 1, 3, 100000, 300.0);
    WebAPIManager::SendLeaderboardAsync("Behind", "other-2", SocialPlatform::GameCenter, GameMode::Hiragana,
                                        1, 1, 0, 1.0);
    // All three have to be stored before the stage is played, or the order in which the results
    // arrive would be open.
    ASSERT_TRUE(NetworkUntil([] { return engine::HttpRequest::GetInFlightCount() == 0; }));

    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_TRUE(OpenFromEndOfStage());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Cell(rows[0], "Name"), "Ahead");
    EXPECT_EQ(Cell(rows[1], "Name"), "Hana");
    // The score of the stage just played, not the 1 sent before it.
    EXPECT_EQ(Cell(rows[1], "Score"), std::to_string(ScoreManager::GetScore()));
    EXPECT_EQ(Cell(rows[2], "Name"), "Behind");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Cell(rows[static_cast<std::size_t>(i)], "Rank"), std::to_string(i + 1));
}

// Before the first result goes online the player is asked for the name to show, prefilled with the
// sign-in's, and told that it is public; nothing is posted until the yes, and then under the chosen name.
TEST_F(LeaderboardTest, TheFirstResultWaitsForTheYesAndGoesOutUnderTheChosenName) {
    ASSERT_TRUE(PlayToTheNameQuestion());
    auto* field = engine::GameObject::FindByPath(std::string(NamePopupPath) + "/Panel/NameField")
                      ->GetComponent<engine::InputField>();
    EXPECT_EQ(field->GetValue(), "Hana");
    EXPECT_NE(ScriptedPlayer::TextOf(std::string(NamePopupPath) + "/Panel/Description").find("Everyone"),
              std::string::npos);
    if (const char* dir = std::getenv("SORABI_SCREENSHOT_DIR"))
        player->Screenshot(std::filesystem::path(dir) / "leaderboard-name.png");
    // A result posted too early would be through by now, so the count that follows would include
    // it.
    ASSERT_TRUE(NetworkUntil([] { return engine::HttpRequest::GetInFlightCount() == 0; }));
    // Zero and not just "no rows": a failed query would give -1 and fail the test.
    EXPECT_EQ(BoardRows(1), 0) << "posted before the player said yes";

    // One Backspace for each of the four letters of "Hana".
    for (int i = 0; i < 4; ++i)
        player->PressKey(static_cast<int>(engine::KeyCode::Backspace));
    // The control character at the end must not get into the name.
    player->TypeText("Yuki\x01");
    EXPECT_EQ(field->GetValue(), "Yuki");
    ASSERT_TRUE(player->Tap(std::string(NamePopupPath) + "/Panel/ShowButton"));
    EXPECT_TRUE(LeaderboardName::IsConfirmed());
    player->Seconds(0.5f);
    EXPECT_FALSE(ScriptedPlayer::IsVisible(NamePopupPath));
    // Waits for the post that the yes has set off before it opens the list.
    ASSERT_TRUE(OpenFromEndOfStage());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows[0], "Name"), "Yuki");
}

// "Not now" posts nothing and keeps no consent: the next result asks again.
TEST_F(LeaderboardTest, NotNowPostsNothingAndTheNextResultAsksAgain) {
    ASSERT_TRUE(PlayToTheNameQuestion());
    ASSERT_TRUE(player->Tap(std::string(NamePopupPath) + "/Panel/NotNowButton"));
    player->Seconds(0.5f);
    EXPECT_FALSE(ScriptedPlayer::IsVisible(NamePopupPath));
    EXPECT_FALSE(LeaderboardName::IsConfirmed());
    // Opening the list shows from the service's side that nothing was sent.
    ASSERT_TRUE(OpenFromEndOfStage());
    EXPECT_TRUE(Rows().empty());
    // The popup lies over the end screen and has to go before Retry can be tapped.
    UIManager::Hide(LeaderboardPopup::Name);
    player->Seconds(0.5f);

    ASSERT_TRUE(player->Tap("UIManager/GameOver/EndGame/Footer/RetryButton"));
    ASSERT_TRUE(WaitForQuestion());
    // Played on directly and not through PlayToTheNameQuestion, which deletes the consent itself
    // and would hide it if "Not now" had stored one.
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_TRUE(player->Until([] { return ScriptedPlayer::IsVisible(NamePopupPath); }));
}

// A platform that never gets ready, so start-up sign-in ends as unavailable.
class UnavailablePlatform final : public ISocialIntegrationHandler {
public:
    SocialPlatform GetSocialPlatform() const override { return SocialPlatform::Unknown; }
    void Init() override {}
    bool IsInitialized() const override { return false; }
    // The login handler is dropped without a call, so no sign-in result ever comes from here.
    void Login(ISocialLoginHandler*) override {}
    bool IsLoggedIn() const override { return false; }
    std::optional<std::string> GetPlayerId() const override { return std::nullopt; }
    std::optional<std::string> GetPlayerName() const override { return std::nullopt; }
    const ProfilePicture* GetProfilePicture() const override { return nullptr; }
};

TEST_F(LeaderboardTest, NotSignedInPostsNothing) {
    // Has to be in place before the stage starts, because starting the game is what sets off the
    // sign-in.
    SocialManager::SetHandlerFactory([] { return std::make_unique<UnavailablePlatform>(); });
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_TRUE(OpenFromEndOfStage());
    EXPECT_TRUE(Rows().empty());
    // The list can be read without signing in: the popup must show the empty notice, not an error.
    EXPECT_TRUE(Shows("Empty"));
    EXPECT_EQ(ScriptedPlayer::TextOf(std::string(PopupPath) + "/Panel/List/Empty/Title"), "NO SCORES YET");
}

TEST_F(LeaderboardTest, RowsTakeTheirRankColoursAndASecondOpeningStartsAfresh) {
    // Equal stars and times with scores from 100 down to 95, so the score alone decides and P0 to
    // P5 take ranks 1 to 6.
    for (int i = 0; i < 6; ++i)
        WebAPIManager::SendLeaderboardAsync("P" + std::to_string(i), "p" + std::to_string(i),
                                            SocialPlatform::Desktop, GameMode::Hiragana, 3, 3, 100 - i, 10.0);
    ASSERT_TRUE(NetworkUntil([] { return engine::HttpRequest::GetInFlightCount() == 0; }));
    ASSERT_TRUE(OpenOverTheMenu(3));
    ASSERT_TRUE(NetworkUntil([] { return Settled(); }));
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 6u);
    auto colour = [](engine::GameObject* row) { return row->GetComponent<engine::Image>()->GetColor(); };
    EXPECT_EQ(colour(rows[0]), LeaderboardScreenItem::FirstPlaceColor);
    EXPECT_EQ(colour(rows[1]), LeaderboardScreenItem::SecondPlaceColor);
    EXPECT_EQ(colour(rows[2]), LeaderboardScreenItem::ThirdPlaceColor);
    EXPECT_EQ(colour(rows[3]), LeaderboardScreenItem::OtherPlacesColor);
    // Odd refers to the rank, not the index: index 4 holds rank 5, while index 3 holds rank 4 and
    // takes the plain colour.
    EXPECT_EQ(colour(rows[4]), LeaderboardScreenItem::OtherPlacesColorOdd);
    EXPECT_EQ(rows[4]->Find("Rank")->GetComponent<engine::Image>()->GetColor(),
              LeaderboardScreenItem::RankingOtherPlacesColorOdd);
    if (const char* dir = std::getenv("SORABI_SCREENSHOT_DIR"))
        player->Screenshot(std::filesystem::path(dir) / "leaderboard-rows.png");

    // Closed and opened on an empty stage: none of the first opening's rows remain.
    player->PressBack();
    ASSERT_TRUE(player->Until([] { return !ScriptedPlayer::IsVisible(PopupPath); }));
    // Nothing was sent for stage 4, so a row seen here could only come from stage 3.
    UIManager::Show(LeaderboardPopup::Name, std::make_shared<LeaderboardPopupParameter>(4));
    ASSERT_TRUE(NetworkUntil([] { return Settled(); }));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shows("Empty"));
    EXPECT_EQ(ScriptedPlayer::TextOf(std::string(PopupPath) + "/Panel/Title"), "Stage 4");
}

// Each row shows its result's stars as the stage buttons do: gold where earned, the outline elsewhere.
TEST_F(LeaderboardTest, EachRowShowsTheStarsOfItsResult) {
    // Stars and scores fall together (103, 102, 101), so the rows come in the order P3, P2, P1.
    for (int stars = 3; stars >= 1; --stars)
        WebAPIManager::SendLeaderboardAsync("P" + std::to_string(stars), "p" + std::to_string(stars),
                                            SocialPlatform::Desktop, GameMode::Hiragana, 3, stars,
                                            100 + stars, 10.0);
    ASSERT_TRUE(NetworkUntil([] { return engine::HttpRequest::GetInFlightCount() == 0; }));
    ASSERT_TRUE(OpenOverTheMenu(3));
    ASSERT_TRUE(NetworkUntil([] { return Settled(); }));
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Row 0 earned 3 stars, row 1 earned 2 and row 2 earned 1.
        const int earned = 3 - static_cast<int>(row);
        // Ties the row to its result first; in another order the star checks below would be
        // measured against the wrong count.
        ASSERT_EQ(Cell(rows[row], "Name"), "P" + std::to_string(earned));
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* star = rows[row]->Find("Stars/Star" + std::to_string(i));
            ASSERT_NE(star, nullptr);
            // A part counts as shown only when its parents are active too; one that does not exist
            // counts as not shown.
            auto shows = [star](const char* part) {
                engine::GameObject* object = star->Find(part);
                return object != nullptr && object->IsActiveInHierarchy();
            };
            // For row 1, with 2 earned, stars 0 and 1 are filled and star 2 shows the outline.
            // Exactly one of the two parts may show for each star.
            EXPECT_EQ(shows("Container/Filled"), i < earned) << "row " << row << ", star " << i;
            EXPECT_EQ(shows("Empty"), i >= earned) << "row " << row << ", star " << i;
        }
    }
}

TEST_F(LeaderboardTest, ALateAnswerForAnEarlierOpeningAddsNothing) {
    // A service that holds the answer for stage 5 until told, and answers stage 6 at once.
    LocalHttpServer slow;
    // Atomic because the handler runs on a thread of the server while the test sets it from the
    // frame loop.
    std::atomic<bool> release{false};
    slow.Http().Get("/leaderboard", [&](const httplib::Request& request, httplib::Response& response) {
        std::string stage = request.get_param_value("stageNumber");
        if (stage == "5") {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        protocol::Board board;
        // The answer has to name the stage that was asked for; the popup treats a list for another
        // stage as an error.
        board.stageNumber = std::stoi(stage);
        board.items.push_back({1, 1, "from stage " + stage, 3, 10, 10.0});
        response.set_content(protocol::JsonForms::WriteBoard(board), "application/json");
    });
    slow.Start();
    WebAPIManager::SetSettings(SettingsFor(slow.Url("/")));

    ASSERT_TRUE(OpenOverTheMenu(5));
    // Past the opening animation, so the fetch for stage 5 has gone out.
    player->Seconds(0.5f);
    UIManager::Hide(LeaderboardPopup::Name);
    // Lets the first opening slide out completely before the second one starts.
    player->Seconds(0.5f);
    UIManager::Show(LeaderboardPopup::Name, std::make_shared<LeaderboardPopupParameter>(6));
    // Stage 5 is still held back here, so the popup can only have settled on the answer for stage
    // 6.
    ASSERT_TRUE(NetworkUntil([] { return Settled(); }));
    release = true;
    ASSERT_TRUE(NetworkUntil([] { return engine::HttpRequest::GetInFlightCount() == 0; }));
    // A few more frames, in case the late answer has an effect after its request has ended.
    player->Frames(3);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows[0], "Name"), "from stage 6");
    EXPECT_FALSE(Shows("Error"));
    // The local server goes out of scope before tear-down runs, so connections kept alive to it
    // are closed here.
    engine::HttpRequest::AbortAll();
}

// The answer to the first opening comes while the popup slides out; the rows it would add would outlive
// the hide and show up in the next opening next to that opening's own rows (ranks 1, 2, 1, 2).
TEST_F(LeaderboardTest, AnAnswerDuringTheSlideOutAddsNothingAndTheNextOpeningStartsEmpty) {
    LocalHttpServer slow;
    // Counts the requests, so that only the first is held back and the second opening is answered
    // at once.
    std::atomic<int> asked{0};
    std::atomic<bool> release{false};
    slow.Http().Get("/leaderboard", [&](const httplib::Request&, httplib::Response& response) {
        if (asked++ == 0) {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        protocol::Board board;
        // Both openings ask for stage 5, so the stage number cannot tell the late answer from the
        // current one.
        board.stageNumber = 5;
        board.items.push_back({1, 1, "first", 3, 20, 10.0});
        board.items.push_back({2, 2, "second", 2, 10, 12.0});
        response.set_content(protocol::JsonForms::WriteBoard(board), "application/json");
    });
    slow.Start();
    WebAPIManager::SetSettings(SettingsFor(slow.Url("/")));

    ASSERT_TRUE(OpenOverTheMenu(5));
    player->Seconds(0.5f);
    // Without a request under way there would be no late answer, and the rest would pass without
    // testing anything.
    ASSERT_EQ(asked, 1) << "the fetch never went out";
    UIManager::Hide(LeaderboardPopup::Name);
    // Released only after the hide, so the answer cannot arrive while the popup is still open.
    release = true;
    // Short frames, so the answer lands well inside the slide-out.
    for (int i = 0; i < 150 && engine::HttpRequest::GetInFlightCount() > 0; ++i) {
        // At most 150 frames of 1 ms, so the game clock moves 0.15 s at most while the network
        // gets at least as much real time.
        engine::Engine::Step(0.001f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(engine::HttpRequest::GetInFlightCount(), 0);
    // Confirms the premise: the answer came during the slide-out, not after it.
    ASSERT_TRUE(ScriptedPlayer::IsVisible(PopupPath)) << "the slide-out ended before the answer came";
    EXPECT_TRUE(Rows().empty());
    player->Seconds(0.5f);
    ASSERT_FALSE(ScriptedPlayer::IsVisible(PopupPath));

    UIManager::Show(LeaderboardPopup::Name, std::make_shared<LeaderboardPopupParameter>(5));
    // Checked before any frame runs, so a row found here would be left over from the first
    // opening.
    EXPECT_TRUE(Rows().empty());
    ASSERT_TRUE(NetworkUntil([] { return Settled(); }));
    auto rows = Rows();
    // Two rows and not four: only this opening's own answer counts.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Cell(rows[0], "Rank"), "1");
    EXPECT_EQ(Cell(rows[1], "Rank"), "2");
    engine::HttpRequest::AbortAll();
}

// Each case must end in the same error text with a retry button, no rows and no empty notice,
// whatever went wrong underneath.
TEST_F(LeaderboardTest, EveryFaultShowsTheConnectionErrorWithinTheTimeOut) {
    LocalHttpServer faulty;
    faulty.Http().Get("/broken/leaderboard", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("{\"erros\":[\"the database did not answer\"]}", "application/json");
    });
    faulty.Http().Get("/garbage/leaderboard", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html><body>Bad gateway</body></html>", "text/html");
    });
    faulty.Http().Get("/huge/leaderboard", [](const httplib::Request&, httplib::Response& response) {
        // Ten MiB of opening brackets: oversized, and nested without end for a parser that took it
        // on.
        response.set_content(std::string(10 * 1024 * 1024, '['), "application/json");
    });
    faulty.Http().Get("/other-stage/leaderboard", [](const httplib::Request&, httplib::Response& response) {
        // Well-formed, but for stage 99 while the popup asks for stage 2; taken at face value it
        // would show as an empty board.
        response.set_content("{\"stageNumber\":99,\"leaderboardItems\":[]}", "application/json");
    });
    faulty.Http().Get("/moved/leaderboard",
                      [&](const httplib::Request& request, httplib::Response& response) {
                          // Leads to the real service with the query unchanged. Following it would
                          // bring a valid empty list, so the expected error shows that the
                          // redirect is not followed.
                          response.set_redirect(service->BaseUri() + "leaderboard?" +
                                                request.target.substr(request.target.find('?') + 1));
                      });
    faulty.Start();
    SilentServer silent;
    struct Case {
        const char* what;
        std::string baseUri;
    };
    const Case cases[] = {
        {"connection refused", "http://127.0.0.1:" + std::to_string(RefusingPort()) + "/"},
        {"accepted and never answered", silent.Url("/")},
        {"500 with an erros list", faulty.Url("/broken/")},
        {"a garbage body", faulty.Url("/garbage/")},
        {"a 10 MiB body", faulty.Url("/huge/")},
        {"another stage's list", faulty.Url("/other-stage/")},
        {"a redirect", faulty.Url("/moved/")},
    };
    // Brings up the menu once; the cases then only show and hide the popup over it.
    ASSERT_TRUE(OpenOverTheMenu(2));
    player->Frames(30);
    UIManager::Hide(LeaderboardPopup::Name);
    player->Frames(30);
    for (const Case& c : cases) {
        WebAPIManager::SetSettings(SettingsFor(c.baseUri));
        UIManager::Show(LeaderboardPopup::Name, std::make_shared<LeaderboardPopupParameter>(2));
        // Unscaled time, because the time-outs run on that clock and the game clock is capped for
        // frames this long.
        float opened = engine::Time::GetUnscaledTime();
        int frames = 0;
        // 400 frames of 0.25 s make 100 s on the engine clock, well beyond the time-out, in little
        // real time.
        ASSERT_TRUE(NetworkUntil(
            [&] {
                ++frames;
                return Settled();
            },
            400, 0.25f))
            << c.what;
        float waited = engine::Time::GetUnscaledTime() - opened;
        EXPECT_TRUE(Shows("Error")) << c.what;
        EXPECT_FALSE(Shows("Empty")) << c.what;
        EXPECT_TRUE(Rows().empty()) << c.what;
        EXPECT_EQ(ScriptedPlayer::TextOf(std::string(PopupPath) + "/Panel/List/Error"),
                  "COULD NOT LOAD THE LEADERBOARD. CHECK YOUR CONNECTION AND TRY AGAIN.")
            << c.what;
        EXPECT_TRUE(Shows("Error/RetryButton")) << c.what;
        // The opening animation (on game time, which these long frames advance by at most 0.1 s each),
        // then at most the 30 s time-out and the frame that reports it; frames kept coming meanwhile.
        EXPECT_LE(waited, WebAPIManager::LARGE_TIMEOUT + 1.5f) << c.what;
        // A second look means the popup was not settled at the first one, so it did show that it
        // was loading.
        EXPECT_GE(frames, 2) << c.what;
        if (std::string(c.what) == "accepted and never answered") {
            // This case can end only by the time-out, so it must not give up before it.
            EXPECT_GE(waited, static_cast<float>(WebAPIManager::LARGE_TIMEOUT));
            if (const char* dir = std::getenv("SORABI_SCREENSHOT_DIR"))
                player->Screenshot(std::filesystem::path(dir) / "leaderboard-error.png");
        }
        UIManager::Hide(LeaderboardPopup::Name);
        // Lets the popup slide out, so that each case begins with a fresh opening.
        player->Frames(30);
    }
    engine::HttpRequest::AbortAll();
}

// The network failed once: the retry under the error asks again and shows the list that now comes.
TEST_F(LeaderboardTest, RetryAfterAFailedFetchAsksAgainAndShowsTheList) {
    LocalHttpServer flaky;
    std::atomic<int> asked{0};
    flaky.Http().Get("/leaderboard", [&](const httplib::Request&, httplib::Response& response) {
        // Only the first request fails; from the second on the list is served.
        if (asked++ == 0) {
            response.status = 503;
            return;
        }
        protocol::Board board;
        board.stageNumber = 8;
        board.items.push_back({1, 1, "back again", 3, 30, 9.0});
        response.set_content(protocol::JsonForms::WriteBoard(board), "application/json");
    });
    flaky.Start();
    WebAPIManager::SetSettings(SettingsFor(flaky.Url("/")));
    ASSERT_TRUE(OpenOverTheMenu(8));
    ASSERT_TRUE(NetworkUntil([] { return Settled(); }));
    ASSERT_TRUE(Shows("Error/RetryButton"));
    ASSERT_TRUE(player->Tap(std::string(PopupPath) + "/Panel/List/Error/RetryButton"));
    // Checked right after the tap: the error has to go when the retry starts, not when its answer
    // arrives.
    EXPECT_FALSE(Shows("Error"));
    ASSERT_TRUE(NetworkUntil([] { return Settled(); }));
    // One request for the opening and one for the tap; the popup must not ask again by itself.
    EXPECT_EQ(asked, 2);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Cell(rows[0], "Name"), "back again");
    EXPECT_FALSE(Shows("Error"));
    engine::HttpRequest::AbortAll();
}

// An installed copy without leaderboard settings: no connection was tried, so the player hears that the
// leaderboard is not set up, with no retry that could never help.
TEST_F(LeaderboardTest, WithoutSettingsThePopupShowsTheErrorAndSaysWhichIsMissing) {
    engine::LogCapture log;
    // Drops the settings made in set-up, so the popup opens with no address to ask.
    WebAPIManager::ResetSettings();
    ASSERT_TRUE(OpenOverTheMenu(1));
    ASSERT_TRUE(NetworkUntil([] { return Settled(); }));
    EXPECT_TRUE(Shows("Error"));
    EXPECT_EQ(ScriptedPlayer::TextOf(std::string(PopupPath) + "/Panel/List/Error"),
              "THE LEADERBOARD IS NOT SET UP IN THIS COPY OF THE GAME.");
    // Unlike the connection faults above, this error comes without the retry button.
    EXPECT_FALSE(Shows("Error/RetryButton"));
    // The log names both the setting and its environment variable, and does so once per opening.
    EXPECT_EQ(log.Count("leaderboard.BASE_URI (SORABI_LEADERBOARD_BASE_URI) is not set"), 1);
}

TEST_F(LeaderboardTest, ThePopupInJapaneseAndThai) {
    // Names in Japanese, Thai and long Latin script share one list, ranked by falling stars and
    // scores (3 and 1000 down to 1 and 998).
    for (int i = 0; i < 3; ++i)
        WebAPIManager::SendLeaderboardAsync(i == 0   ? "さくら"
                                            : i == 1 ? "สมชาย"
                                                     : "Somebody With A Long Name Indeed",
                                            "p" + std::to_string(i), SocialPlatform::Desktop,
                                            GameMode::Hiragana, 7, 3 - i, 1000 - i, 12.345 + i);
    ASSERT_TRUE(NetworkUntil([] { return engine::HttpRequest::GetInFlightCount() == 0; }));
    for (const char* language : {"Japanese", "Thai"}) {
        // Set before the scene is loaded, so that the menu and the popup are built in this
        // language.
        engine::LaunchOptions::SetLanguage(std::string(language));
        ASSERT_TRUE(OpenOverTheMenu(7)) << language;
        // Rows are asked for as well, since an error or an empty board would also count as
        // settled.
        ASSERT_TRUE(NetworkUntil([] { return Settled() && !Rows().empty(); })) << language;
        player->Frames(2);
        EXPECT_EQ(Rows().size(), 3u) << language;
        // Checks only that the header is no longer the English word, so a changed translation does
        // not break the test.
        EXPECT_NE(ScriptedPlayer::TextOf(std::string(PopupPath) + "/Panel/Header/NameHeader"), "NAME")
            << language;
        if (const char* dir = std::getenv("SORABI_SCREENSHOT_DIR"))
            player->Screenshot(std::filesystem::path(dir) /
                               (std::string("leaderboard-") + language + ".png"));
    }
}

}  // namespace
}  // namespace sorabi::test
