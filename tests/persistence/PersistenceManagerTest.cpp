/*
 * Exercises the static PersistenceManager from before Setup to a working local store. Until Setup
 * has run, each call logs a warning naming itself, and reads answer false. After it, flags go to
 * PlayerPrefs as integers, which the tests read directly to see what was really stored. Reset
 * around each test returns the manager to its state before Setup.
 */
#include "persistence/PersistenceManager.h"

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "persistence/BriskoLogger.h"
#include "persistence/LocalPersistenceStrategy.h"
#include "support/TestEnvironment.h"

namespace {

using Com::BriskoGameStudio::Logger::BriskoLogger;
using Com::BriskoGameStudio::Persistence::PersistenceManager;
using Com::BriskoGameStudio::Persistence::PersistenceMode;
using Com::BriskoGameStudio::Persistence::Strategies::LocalPersistenceStrategy;

class PersistenceManagerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BriskoLogger::Reset();
        PersistenceManager::Reset();
    }
    void TearDown() override {
        PersistenceManager::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(PersistenceManagerTest, BeforeSetupItWarnsAndStoresNothing) {
    engine::LogCapture log;
    PersistenceManager::SetBool("flag", true);
    EXPECT_FALSE(PersistenceManager::Contains("flag"));
    EXPECT_FALSE(PersistenceManager::GetBool("flag"));
    // Asks the store directly, since Contains answers false before Setup whatever the store holds.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("flag"));
    ASSERT_EQ(log.Entries().size(), 3u);
    // The three warnings differ only in the method name in front of this text.
    const char* tail =
        "} PersistenceManager não foi inicializado. Utilize o método \"Setup\" antes de realizar qualquer "
        "outra "
        "operação de persistência.";
    EXPECT_EQ(log.Entries()[0].message, std::string("[PersistenceManager]: {SetBool") + tail);
    EXPECT_EQ(log.Entries()[1].message, std::string("[PersistenceManager]: {Contains") + tail);
    EXPECT_EQ(log.Entries()[2].message, std::string("[PersistenceManager]: {GetBool") + tail);
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.type, engine::LogType::Warning);
}

TEST_F(PersistenceManagerTest, FlagsAreIntegersInThePreferenceStore) {
    engine::LogCapture log;
    PersistenceManager::Setup(PersistenceMode::Local);
    EXPECT_TRUE(PersistenceManager::IsInitialized());
    PersistenceManager::SetBool("on", true);
    PersistenceManager::SetBool("off", false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("on"), 1);
    // The default of 5 tells a stored 0 from a missing key: had nothing been written, 5 would come
    // back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("off", 5), 0);
    EXPECT_TRUE(PersistenceManager::GetBool("on"));
    EXPECT_FALSE(PersistenceManager::GetBool("off"));
    EXPECT_TRUE(PersistenceManager::Contains("off"));
    EXPECT_FALSE(PersistenceManager::Contains("absent"));
    EXPECT_FALSE(PersistenceManager::GetBool("absent"));
    engine::PlayerPrefs::SetInt("two", 2);
    // Only 1 counts as true; a stored 2 reads as false.
    EXPECT_FALSE(PersistenceManager::GetBool("two"));
    // Reading an absent key is ordinary and logs nothing.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PersistenceManagerTest, LocalStrategyIntOfAnAbsentKey) {
    LocalPersistenceStrategy strategy;
    // An absent key gives the smallest int, which keeps it distinct from a stored 0. It is written
    // as a subtraction because 2147483648 does not fit an int, so the plain negative literal would
    // have a wider type.
    EXPECT_EQ(strategy.GetInt("absent"), -2147483647 - 1);
    engine::PlayerPrefs::SetInt("seven", 7);
    EXPECT_EQ(strategy.GetInt("seven"), 7);
}

TEST_F(PersistenceManagerTest, UnsupportedModeFallsBackToLocalWithAnError) {
    engine::LogCapture log;
    // The cast makes a mode outside the supported ones; the error message prints it as its number,
    // 3.
    PersistenceManager::Setup(static_cast<PersistenceMode>(3));
    EXPECT_TRUE(PersistenceManager::IsInitialized());
    PersistenceManager::SetBool("flag", true);
    EXPECT_TRUE(PersistenceManager::GetBool("flag"));
    // The single entry comes from Setup, so the calls after it ran without a complaint.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_EQ(
        log.Entries()[0].message,
        "[PersistenceManager]: {Setup} PersistenceMode 3 não suportado. O modo de persistencia local será "
        "utilizado por padrão.");
}

}  // namespace
