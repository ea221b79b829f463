/*
 * Drives sign-in from SocialLoginManager through SocialManager to a platform handler and checks
 * what reaches the registered observers. A handler factory picks the platform: the Play Games and
 * Game Center handlers get the fixture's scripted service, whose answers a test releases by hand.
 * With no factory set, login uses the desktop handler, which keeps its player id in a file in the
 * data directory. Both managers hold state between tests, so the fixture resets them before and
 * after each one. Other tests cover platform names, a damaged id file and the choice of display
 * name.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "social/DesktopHandler.h"
#include "social/GameCenterHandler.h"
#include "social/GooglePlayGamesHandler.h"
#include "social/SocialLoginManager.h"
#include "social/SocialManager.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {
namespace {

// A phone game service the test answers by hand.
class ScriptedGameService final : public IPlatformGameService {
public:
    void Activate() override { ++activations; }
    bool Exists() const override { return true; }
    bool IsAuthenticated() const override { return authenticated; }
    // Only stores the callback, so a sign-in stays open until Answer is called. The position in
    // pending is the number of the attempt, counted from 0.
    void Authenticate(std::function<void(SignInStatus)> answer) override {
        pending.push_back(std::move(answer));
    }
    std::string GetUserId() const override { return "g-42"; }
    std::string GetUserName() const override { return "Yuki"; }
    const ProfilePicture* GetUserImage() const override { return nullptr; }

    void Answer(std::size_t attempt, SignInStatus status) {
        // Set before the callback runs, so code that asks IsAuthenticated from inside it already
        // sees the new state. A failure does not clear the flag: a late error for an older attempt
        // leaves the player signed in.
        if (status == SignInStatus::Success)
            authenticated = true;
        // The callback stays in the list after use, so the size of pending counts all attempts
        // made. An attempt that was never made throws from at().
        pending.at(attempt)(status);
    }

    int activations = 0;
    bool authenticated = false;
    std::vector<std::function<void(SignInStatus)>> pending;
};

struct CountingObserver final : ISocialLoginObserver {
    void OnSocialLoginComplete() override {
        ++completes;
        // Changes the manager's observer list while the manager is still telling its observers.
        if (leaveOnNotice)
            SocialLoginManager::GetInstance().RemoveObserver(this);
    }
    void OnSocialLoginFail() override { ++fails; }
    void OnSocialLoginUnavailable() override { ++unavailable; }
    int completes = 0;
    int fails = 0;
    int unavailable = 0;
    bool leaveOnNotice = false;
};

class SignInTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SocialManager::Reset();
        SocialLoginManager::Reset();
    }
    void TearDown() override {
        // The factory's lambda captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        SocialManager::SetHandlerFactory(nullptr);
        SocialManager::Reset();
        SocialLoginManager::Reset();
        EngineTest::TearDown();
    }
    // Call it before the first login. A handler built after a SocialManager::Reset works on the
    // same service object, which is how the tests see its calls.
    void UsePlayGames() {
        SocialManager::SetHandlerFactory(
            [this] { return std::make_unique<GooglePlayGamesHandler>(service); });
    }

    ScriptedGameService service;
    CountingObserver observer;
};

TEST_F(SignInTest, BeforeInitNothingIsSignedInAndLoginOnlyWarns) {
    engine::LogCapture log;
    SocialManager::Login(nullptr);
    EXPECT_TRUE(log.Contains("[SocialManager]: {Login} Plataforma NÃO suportada."));
    EXPECT_FALSE(SocialManager::IsInitialized());
    EXPECT_FALSE(SocialManager::IsLoggedIn());
    EXPECT_FALSE(SocialManager::GetPlayerId());
    // Before initialization the platform reads as GooglePlayGames, not Unknown, so it cannot be
    // used to tell whether a handler exists.
    EXPECT_EQ(SocialManager::GetSocialPlatform(), SocialPlatform::GooglePlayGames);
    EXPECT_FALSE(SocialManager::GetProfilePictureSprite());
}

TEST_F(SignInTest, PlatformNamesAndNumbers) {
    EXPECT_EQ(SocialPlatformExtension::GetName(SocialPlatform::GooglePlayGames), "Google Play Games");
    EXPECT_EQ(SocialPlatformExtension::GetName(SocialPlatform::GameCenter), "Game Center");
    EXPECT_EQ(SocialPlatformExtension::GetName(SocialPlatform::Desktop), "Desktop");
    EXPECT_FALSE(SocialPlatformExtension::GetName(SocialPlatform::Unknown));
    // 7 matches none of the enumerators tested above and gives an empty result, just like Unknown.
    EXPECT_FALSE(SocialPlatformExtension::GetName(static_cast<SocialPlatform>(7)));
    EXPECT_EQ(SocialPlatformExtension::GetId(SocialPlatform::Desktop), 3);
    EXPECT_EQ(SocialPlatformExtension::GetId(SocialPlatform::Unknown), -1);
}

TEST_F(SignInTest, EachPlayGamesStatusReachesTheObserversOnce) {
    struct Case {
        IPlatformGameService::SignInStatus status;
        int completes, fails;
    };
    const Case cases[] = {
        {IPlatformGameService::SignInStatus::Success, 1, 0},
        {IPlatformGameService::SignInStatus::InternalError, 0, 1},
        {IPlatformGameService::SignInStatus::Canceled, 0, 1},
    };
    UsePlayGames();
    for (const Case& c : cases) {
        SocialManager::Reset();
        // Clears the activation count, the pending answers and the authenticated flag. If the flag
        // survived the Success case, the next login would complete at once without asking the
        // service.
        service = ScriptedGameService{};
        CountingObserver seen;
        SocialLoginManager::GetInstance().RegisterObserver(&seen);
        SocialLoginManager::GetInstance().LoginAsync();
        EXPECT_EQ(service.activations, 1);
        ASSERT_EQ(service.pending.size(), 1u);
        EXPECT_EQ(seen.completes + seen.fails, 0) << "the answer is awaited";
        service.Answer(0, c.status);
        EXPECT_EQ(seen.completes, c.completes);
        EXPECT_EQ(seen.fails, c.fails);
        // The observer lives only for this pass of the loop, while the manager is not reset
        // between cases and would keep a pointer to it.
        SocialLoginManager::GetInstance().RemoveObserver(&seen);
    }
}

TEST_F(SignInTest, SecondAttemptReplacesTheReceiverAndLaterAnswersAreDropped) {
    UsePlayGames();
    SocialLoginManager::GetInstance().RegisterObserver(&observer);
    SocialLoginManager::GetInstance().LoginAsync();
    SocialLoginManager::GetInstance().LoginAsync();
    ASSERT_EQ(service.pending.size(), 2u);
    // The newer attempt is answered first and its success is reported. The error for attempt 0
    // then arrives late and is dropped, so the counts stay at one completion and no failure.
    service.Answer(1, IPlatformGameService::SignInStatus::Success);
    service.Answer(0, IPlatformGameService::SignInStatus::InternalError);
    EXPECT_EQ(observer.completes, 1);
    EXPECT_EQ(observer.fails, 0);
    // Signed in now: another start-up asks nobody and completes at once.
    SocialLoginManager::GetInstance().LoginAsync();
    EXPECT_EQ(service.pending.size(), 2u);
    EXPECT_EQ(observer.completes, 2);
    EXPECT_EQ(SocialManager::GetPlayerId(), "g-42");
    EXPECT_EQ(SocialManager::GetSocialPlatform(), SocialPlatform::GooglePlayGames);
}

TEST_F(SignInTest, ObserversAreKeptOnceAndMayLeaveWhileBeingTold) {
    UsePlayGames();
    // Already signed in, so LoginAsync notifies before it returns and the counts can be checked
    // right after it.
    service.authenticated = true;
    CountingObserver leaving;
    leaving.leaveOnNotice = true;
    auto& manager = SocialLoginManager::GetInstance();
    manager.RegisterObserver(&leaving);
    manager.RegisterObserver(&leaving);
    // Registered behind the observer that removes itself. A walk over the live list could skip
    // this one when the entry before it disappears.
    manager.RegisterObserver(&observer);
    CountingObserver stranger;
    // Removing an observer that was never registered has no effect on the others.
    manager.RemoveObserver(&stranger);
    manager.LoginAsync();
    EXPECT_EQ(leaving.completes, 1);
    EXPECT_EQ(observer.completes, 1);
    // The first observer left during the first notice and stays at 1, while the other goes from 1
    // to 2.
    manager.LoginAsync();
    EXPECT_EQ(leaving.completes, 1);
    EXPECT_EQ(observer.completes, 2);
}

TEST_F(SignInTest, GameCenterNeverBecomesReadySoSignInIsUnavailable) {
    SocialManager::SetHandlerFactory([this] { return std::make_unique<GameCenterHandler>(service); });
    SocialLoginManager::GetInstance().RegisterObserver(&observer);
    SocialLoginManager::GetInstance().LoginAsync();
    EXPECT_EQ(observer.unavailable, 1);
    // The service is never asked: the unavailable notice is sent without an authentication
    // attempt.
    EXPECT_TRUE(service.pending.empty());
}

TEST_F(SignInTest, DesktopSignsInAsTheLocalPlayerWithAStableId) {
    SocialLoginManager::GetInstance().RegisterObserver(&observer);
    SocialLoginManager::GetInstance().LoginAsync();
    EXPECT_EQ(observer.completes, 1);
    ASSERT_TRUE(SocialManager::IsLoggedIn());
    EXPECT_EQ(SocialManager::GetSocialPlatform(), SocialPlatform::Desktop);
    auto id = SocialManager::GetPlayerId();
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 40u);
    struct stat info {};
    ASSERT_EQ(::stat((DataDir() / DesktopHandler::PLAYER_ID_FILE).c_str(), &info), 0);
    // The mask keeps the permission bits only. 0600 lets the owner read and write the id file and
    // gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The next run is the same player; another data directory is another.
    SocialManager::Reset();
    // The reset dropped the signed-in handler but left the data directory, so this login has to
    // find the id in the file, as a new process would.
    SocialLoginManager::GetInstance().LoginAsync();
    EXPECT_EQ(SocialManager::GetPlayerId(), id);
    TempDir other;
    // The id belongs to the data directory, not to the user account: the same account gets a
    // different one in a new directory.
    EXPECT_NE(DesktopHandler::LoadOrCreatePlayerId(other.Path()), id);
}

TEST_F(SignInTest, DamagedIdFileIsKeptAsideAndAnUnwritableDirectoryFailsTheSignIn) {
    std::ofstream(DataDir() / DesktopHandler::PLAYER_ID_FILE) << "not an id\n";
    engine::LogCapture log;
    // Unreadable content does not stop the sign-in. A new id is returned with one warning, and the
    // old text is moved to player-id.damaged instead of being lost.
    auto id = DesktopHandler::LoadOrCreatePlayerId(DataDir());
    ASSERT_TRUE(id);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    std::ifstream aside(DataDir() / "player-id.damaged");
    std::string kept;
    std::getline(aside, kept);
    EXPECT_EQ(kept, "not an id");

    // A data "directory" that is a file cannot hold the id.
    auto blocked = DataDir() / "blocked";
    std::ofstream(blocked) << "x";
    // Must be set before LoginAsync, which looks for the id under the data path. The id can then
    // be neither read nor written, and the observer gets a failure, not the unavailable notice.
    engine::Application::SetDataPath(blocked);
    SocialLoginManager::GetInstance().RegisterObserver(&observer);
    SocialLoginManager::GetInstance().LoginAsync();
    EXPECT_EQ(observer.fails, 1);
    EXPECT_FALSE(SocialManager::IsLoggedIn());
    EXPECT_FALSE(SocialManager::GetPlayerName());
}

TEST_F(SignInTest, DisplayNameFromTheConfigurationElseTheAccount) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    // getpwuid returns static storage that a later call may overwrite, so the fields are copied
    // before ResolvePlayerName runs. pw_gecos may be null.
    std::string gecos = account->pw_gecos ? account->pw_gecos : "";
    // The full name is the part before the first comma. Without a comma find returns npos and
    // substr takes the whole text.
    std::string fullName = gecos.substr(0, gecos.find(','));
    std::string expected = fullName.empty() ? account->pw_name : fullName;
    EXPECT_EQ(DesktopHandler::ResolvePlayerName(), expected);

    struct Case {
        std::string configured;
        std::string shown;
    };
    // Each of these characters takes three bytes in UTF-8, so the name has 195 bytes. The limit is
    // 64 characters, not bytes, and 64 * 3 = 192 cuts exactly between two characters.
    std::string sixtyFive;
    for (int i = 0; i < 65; ++i)
        sixtyFive += "あ";
    // The doubled backslashes leave JSON escapes in the text, which the parser turns into control
    // characters. Those are removed and outer spaces trimmed, so the second name becomes "Aki
    // Tanaka". A name with nothing left after that falls back to the account, as an empty one
    // does.
    const Case cases[] = {
        {"\"さくら\"", "さくら"},
        {"\"  Aki \\u0007Tanaka  \"", "Aki Tanaka"},
        {"\"" + sixtyFive + "\"", sixtyFive.substr(0, 64 * 3)},
        {"\"\\u0001\\u0002\"", expected},
        {"\"\"", expected},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(
            engine::Config::LoadText(std::string("{\"playerName\":") + c.configured + "}", "test", error))
            << error;
        EXPECT_EQ(DesktopHandler::ResolvePlayerName(), c.shown) << c.configured;
    }
}

}  // namespace
}  // namespace sorabi::test
