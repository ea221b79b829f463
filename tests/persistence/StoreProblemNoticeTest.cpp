/*
 * Checks when trouble with the saved data turns into a toast and which text the notice asks for.
 * The trouble is real: a second SQLite connection holds the write lock, or the database file is
 * filled with words that are no database. A test attaches the notice to a new game object, steps
 * frames so that it can run, and reads the current toast back. Except where the real texts are the
 * subject, the lookup echoes keys, so the expectations depend on no language.
 */
#include "persistence/StoreProblemNotice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Toast.h"
#include "localization/LocalizationManager.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::Toast;
using sorabi::test::StepFrames;

// The key and its arguments, so a test sees which text was asked for.
std::optional<std::string> EchoKey(const std::string& key, std::span<const std::string> args) {
    // A key K with the one argument 0 comes out as "K|0". Without arguments the bare key is left,
    // so comparing with a key alone also checks that no argument was passed.
    std::string text = key;
    for (const std::string& arg : args)
        text += "|" + arg;
    return text;
}

class StoreProblemNoticeTest : public sorabi::test::EngineTest {
protected:
    // The component lives on the game object created here, so the returned reference must not be
    // used once RemoveAndClose has destroyed that object.
    StoreProblemNotice& Attach(StoreProblemNotice::TextLookup lookup = EchoKey) {
        return engine::GameObject::Create("Notice").AddComponent<StoreProblemNotice>(std::move(lookup));
    }
    // An empty string stands for "no toast", so a toast with an empty text would look the same;
    // where that matters the tests compare GetCurrent with nullptr.
    static std::string Shown() { return Toast::GetCurrent() ? Toast::GetCurrent()->GetText() : ""; }
    // Takes the notice and its toast away and closes the store, for the next case of a table.
    static void RemoveAndClose(StoreProblemNotice& notice) {
        engine::GameObject::Destroy(notice.GetGameObject());
        if (Toast* toast = Toast::GetCurrent())
            engine::GameObject::Destroy(toast->GetGameObject());
        StepFrames(1);
        // A round must reach this before its TempDir goes out of scope, so that the store is not
        // left open on that directory.
        PlayerPrefs::Close();
    }
};

TEST_F(StoreProblemNoticeTest, ShowsOnceWhenSavingStopsWorkingAndNotForEachFailedSave) {
    PlayerPrefs::SetInt("stars", 1);
    Attach();
    StepFrames(1);
    EXPECT_EQ(Shown(), "");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / PlayerPrefs::FILE_NAME).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. A plain BEGIN
    // would wait for the first statement, and the store's own write would still go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("stars", 2);
    // No frame is stepped in between: the toast must already be there when SetInt returns.
    EXPECT_EQ(Shown(), StoreProblemNotice::InUseKey);

    // Free again, then stuck again: the player has already been told this run.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    // Saving has to succeed here, so that the next lock is a new failure and not the first one
    // going on.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Long enough for the first toast to run out. If it were still up, the check at the end could
    // not tell it from a second one.
    sorabi::test::StepSeconds(7.0f);
    ASSERT_EQ(Toast::GetCurrent(), nullptr);
    sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    PlayerPrefs::SetInt("stars", 3);
    // The frame also catches a toast that would come late rather than during SetInt.
    StepFrames(1);
    EXPECT_EQ(Toast::GetCurrent(), nullptr);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(StoreProblemNoticeTest, ShowsWhatTheStoreFoundBeforeTheNoticeExisted) {
    struct Case {
        const char* name;
        // Written as the database file before the store opens; empty means that no file is made at
        // all.
        std::string contents;
        // An empty text also means that HasShownRecovery has to stay false.
        std::string expected;
    };
    const Case cases[] = {
        {"damaged beyond reading", "not a database, only some words",
         StoreProblemNotice::RecoveredNoneKey + std::string("|0")},
        {"healthy", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sorabi::test::TempDir dir;
        // The temporary stream is flushed and closed at the end of this statement, so Open finds
        // the whole file.
        if (!c.contents.empty())
            std::ofstream(dir.Path() / PlayerPrefs::FILE_NAME, std::ios::binary) << c.contents;
        PlayerPrefs::Open(dir.Path());
        auto& notice = Attach();
        StepFrames(1);
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(notice.HasShownRecovery(), !c.expected.empty());
        // Damage found on opening counts as a recovery, not as a problem with saving; the two are
        // remembered apart.
        EXPECT_FALSE(notice.HasShownProblem());
        RemoveAndClose(notice);
    }
}

TEST_F(StoreProblemNoticeTest, EveryLanguageHasEveryNoticeText) {
    const char* keys[] = {StoreProblemNotice::DiskFullKey,        StoreProblemNotice::ReadOnlyKey,
                          StoreProblemNotice::InUseKey,           StoreProblemNotice::UnsavedKey,
                          StoreProblemNotice::DamagedKey,         StoreProblemNotice::RecoveredKey,
                          StoreProblemNotice::RecoveredPartlyKey, StoreProblemNotice::RecoveredNoneKey};
    for (const auto& entry :
         fs::directory_iterator(fs::path(SORABI_SOURCE_DIR) / "assets" / "Localization")) {
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> warnings;
        TextDictionary dictionary =
            LocalizationManager::ParseLanguageFile(text, entry.path().string(), warnings);
        for (const char* key : keys) {
            auto found = dictionary.find(key);
            // A missing key ends the test here, because the next line reads through the iterator.
            ASSERT_NE(found, dictionary.end()) << entry.path() << " " << key;
            EXPECT_FALSE(found->second.empty()) << entry.path() << " " << key;
        }
        if (dictionary.contains(StoreProblemNotice::RecoveredKey)) {
            // A translation without the placeholder would leave the player without the number.
            EXPECT_NE(dictionary[StoreProblemNotice::RecoveredKey].find("{{count}}"), std::string::npos)
                << entry.path();
        }
    }
}

// The text the player reads, through the real localization.
TEST_F(StoreProblemNoticeTest, ShowsTheLocalizedText) {
    // Set before the manager is added and before the lock below, while the store can still be
    // written.
    PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, 1);  // English
    auto& root = engine::GameObject::Create("Localization");
    root.AddComponent<LocalizationManager>(LocalizationSettings::AllLanguages());
    Attach([](const std::string& key, std::span<const std::string> args) -> std::optional<std::string> {
        return LocalizationManager::GetText(key, args);
    });
    StepFrames(1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / PlayerPrefs::FILE_NAME).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("stars", 2);
    EXPECT_EQ(Shown(), "Progress can't be saved right now: another program is using the saved data.");
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// At start-up the texts load after the store has spoken: the notice waits for them rather than show a key.
TEST_F(StoreProblemNoticeTest, WaitsForTheTextsToBeLoaded) {
    PlayerPrefs::Close();
    std::ofstream(DataDir() / PlayerPrefs::FILE_NAME, std::ios::binary) << "not a database, only some words";
    PlayerPrefs::Open(DataDir());
    bool loaded = false;
    Attach(
        [&loaded](const std::string& key, std::span<const std::string> args) -> std::optional<std::string> {
            // No value means "not loaded yet", and the notice has to ask again in a later frame
            // instead of giving up.
            if (!loaded)
                return std::nullopt;
            return EchoKey(key, args);
        });
    // Several frames, so that a notice that gives up or shows the bare key after a few tries is
    // caught.
    StepFrames(3);
    EXPECT_EQ(Toast::GetCurrent(), nullptr);
    loaded = true;
    StepFrames(1);
    EXPECT_EQ(Shown(), StoreProblemNotice::RecoveredNoneKey + std::string("|0"));
}

// The notice does not open the store in its first frame (the window's first picture would wait for the
// disk): a reader of a preference may open it first, else the notice does in the frame after.
TEST_F(StoreProblemNoticeTest, OpensTheStoreNoSoonerThanTheFrameAfterItsFirst) {
    for (bool reader : {true, false}) {
        SCOPED_TRACE(reader ? "a reader opens it" : "the notice opens it");
        PlayerPrefs::Close();
        sorabi::test::TempDir dir;
        // Only the path is set. The store stays closed until something uses it, and the test
        // watches who does so first.
        engine::Application::SetDataPath(dir.Path());
        std::ofstream(dir.Path() / PlayerPrefs::FILE_NAME, std::ios::binary)
            << "not a database, only some words";
        auto& notice = Attach();
        StepFrames(1);
        EXPECT_FALSE(PlayerPrefs::IsOpened());
        EXPECT_EQ(Toast::GetCurrent(), nullptr);
        if (reader) {
            // The damaged file holds no stars, so the default 7 comes back; the read itself opens
            // the store.
            EXPECT_EQ(PlayerPrefs::GetInt("stars", 7), 7);
            EXPECT_TRUE(PlayerPrefs::IsOpened());
        }
        StepFrames(1);
        EXPECT_TRUE(PlayerPrefs::IsOpened());
        EXPECT_EQ(Shown(), StoreProblemNotice::RecoveredNoneKey + std::string("|0"));
        EXPECT_TRUE(notice.HasShownRecovery());
        RemoveAndClose(notice);
    }
    // The last round's TempDir is gone by now, so the path must not go on pointing at it.
    engine::Application::SetDataPath(DataDir());
}

// Having been told the save was repaired does not use up the warning that saving now fails.
TEST_F(StoreProblemNoticeTest, ARepairAtStartDoesNotSilenceALaterProblem) {
    PlayerPrefs::Close();
    std::ofstream(DataDir() / PlayerPrefs::FILE_NAME, std::ios::binary) << "not a database, only some words";
    PlayerPrefs::Open(DataDir());
    auto& notice = Attach();
    StepFrames(1);
    EXPECT_TRUE(notice.HasShownRecovery());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((DataDir() / PlayerPrefs::FILE_NAME).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("stars", 2);
    // No time has passed since the repair toast, so the warning has to take its place as the
    // current toast rather than wait for it to run out.
    EXPECT_EQ(Shown(), StoreProblemNotice::InUseKey);
    EXPECT_TRUE(notice.HasShownProblem());
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace
