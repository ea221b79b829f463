#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

namespace {

using engine::PlayerPrefs;

class PlayerPrefsTest : public sorabi::test::EngineTest {};

TEST_F(PlayerPrefsTest, KeepsTypedValuesAcrossReopen) {
    PlayerPrefs::SetInt("stars", 3);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("language", "Português");
    PlayerPrefs::Open(DataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "Português");
    // Another type than the stored one reads as the default.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
}

}  // namespace
