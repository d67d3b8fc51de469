// Player preferences through the script API, over the host's user defaults.
#include <cstdlib>

#include "Runtime/Player/PlayerPause.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

namespace {

using OrvanEngine::PlayerPrefs;
using sr::Str;

std::string Text(const sr::Ref<System::String>& s) { return s.get() ? s->ToUtf8() : "<null>"; }

class PlayerPrefsStore : public scenetest::SceneFixture {
protected:
    apptest::TempFolder m_Folder;
};

TEST_F(PlayerPrefsStore, ValuesKeepTheirKindAndKeysHaveTheirAtSignsWrittenAsUnderscores) {
    apptest::TestPlatform platform(m_Folder.path + "/prefs.plist");

    PlayerPrefs::SetInt(Str("a@b@c"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("a_b_c")), 12);
    EXPECT_TRUE(PlayerPrefs::HasKey(Str("a_b_c")));
    EXPECT_TRUE(platform.defaults().hasKey("a_b_c"));
    EXPECT_FALSE(platform.defaults().hasKey("a@b@c"));

    PlayerPrefs::SetFloat(Str("f"), 1.5f);
    PlayerPrefs::SetInt(Str("i"), 3);
    PlayerPrefs::SetInt(Str("neg"), -1);
    PlayerPrefs::SetString(Str("s"), Str("grüße \"<&>\"\n\ttab"));
    struct Case {
        const char* what;
        int32_t got, expected;
    };
    const Case ints[] = {
        {"a float read as an integer gives the default", PlayerPrefs::GetInt(Str("f"), 7), 7},
        {"a negative integer", PlayerPrefs::GetInt(Str("neg"), 0), -1},
        {"a string read as an integer", PlayerPrefs::GetInt(Str("s"), 5), 5},
        {"a missing key", PlayerPrefs::GetInt(Str("missing"), 9), 9},
    };
    for (const Case& c : ints) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(PlayerPrefs::GetFloat(Str("f"), 0.0f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat(Str("i"), 0.5f), 0.5f);  // an integer read as a float
    EXPECT_EQ(Text(PlayerPrefs::GetString(Str("s"))), "grüße \"<&>\"\n\ttab");
    EXPECT_EQ(Text(PlayerPrefs::GetString(Str("i"), Str("default"))), "default");
    EXPECT_EQ(Text(PlayerPrefs::GetString(Str("missing"))), "");

    // A null key is the empty key.
    PlayerPrefs::SetInt(nullptr, 4);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("")), 4);

    PlayerPrefs::DeleteKey(Str("i"));
    EXPECT_FALSE(PlayerPrefs::HasKey(Str("i")));
    platform.defaults().setString("OrvanGraphicsQuality", "engine's own");
    PlayerPrefs::DeleteAll();
    for (const char* key : {"a_b_c", "f", "neg", "s", "", "OrvanGraphicsQuality"})
        EXPECT_FALSE(PlayerPrefs::HasKey(Str(key))) << key;
}

// The child stores values and quits the player; the parent starts again on
// the same defaults file. The folder reaches the re-run child by the
// environment.
TEST_F(PlayerPrefsStore, ValuesSurviveARestartOfThePlayer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* kFolderVariable = "ORVAN_PLAYERPREFS_RESTART_FOLDER";
    if (!std::getenv(kFolderVariable)) setenv(kFolderVariable, m_Folder.path.c_str(), 1);
    const std::string path = std::string(std::getenv(kFolderVariable)) + "/prefs.plist";

    EXPECT_EXIT(
        {
            apptest::TestPlatform platform(path);
            PlayerPrefs::SetInt(Str("runs@count"), 41);
            PlayerPrefs::SetFloat(Str("volume"), 0.25f);
            PlayerPrefs::SetString(Str("name"), Str("Ünïcode runner"));
            PlayerCleanup(false, true);
            // The re-run child made a folder of its own that its quick exit leaves behind.
            std::error_code ignored;
            if (m_Folder.path + "/prefs.plist" != path) std::filesystem::remove_all(m_Folder.path, ignored);
            std::_Exit(platform.synchronizeCount == 1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");

    apptest::TestPlatform restarted(path);
    EXPECT_EQ(PlayerPrefs::GetInt(Str("runs_count")), 41);
    EXPECT_EQ(PlayerPrefs::GetFloat(Str("volume")), 0.25f);
    EXPECT_EQ(Text(PlayerPrefs::GetString(Str("name"))), "Ünïcode runner");
    unsetenv(kFolderVariable);
}

}  // namespace
