#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Player/Modules/IAudio.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "tests/Runtime/Player/WatchedCoreServices.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace {

class RecordingAudio final : public NullAudio {
public:
    std::vector<bool> pauses;
    int stopVideoTextures = 0;
    void SetPause(bool pause) override { pauses.push_back(pause); }
    void StopVideoTextures() override { ++stopVideoTextures; }
};

class PlayerPauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlayerPauseForTesting();
        GetBuildSettings().numericVersion = VersionStringToNumber("4.7.2f1");
        watched_core::SetBroadcastObserver([this](const MessageIdentifier& message, const MessageData& data) {
            std::string entry = message.name;
            if (data.type == kMessageParameterBool) entry += data.data.intValue ? "(true)" : "(false)";
            messages.push_back(entry);
            if (onMessage) onMessage(entry);
        });
        SetIAudio(&audio);
        syncsBefore = playertest::Platform().synchronizeCount;
    }
    void TearDown() override {
        SetIAudio(nullptr);
        watched_core::SetBroadcastObserver(nullptr);
        ResetPlayerPauseForTesting();
        GetInputManager()->m_QuitRequested = false;
    }
    int Synchronizes() const { return playertest::Platform().synchronizeCount - syncsBefore; }

    RecordingAudio audio;
    std::vector<std::string> messages;
    std::function<void(const std::string&)> onMessage;
    int syncsBefore = 0;
};

TEST_F(PlayerPauseTest, PausingTwiceSendsOneMessageButWritesTheDefaultsTwice) {
    AppSetPlayerPause(true);
    AppSetPlayerPause(true);
    EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationPause(true)"}));
    EXPECT_EQ(Synchronizes(), 2);
    EXPECT_EQ(GetPlayerPauseState(), 2);
    EXPECT_TRUE(AppIsPlayerPaused());
    EXPECT_EQ(audio.pauses, (std::vector<bool>{true}));

    AppSetPlayerPause(false);
    EXPECT_EQ(messages.back(), "OnApplicationPause(false)");
    EXPECT_EQ(GetPlayerPauseState(), 0);
    EXPECT_EQ(audio.pauses, (std::vector<bool>{true, false}));
}

TEST_F(PlayerPauseTest, APauseChangeMakesTheNextFrameOneStandardStep) {
    TimeManager* time = GetTimeManager();
    ASSERT_NE(time, nullptr);
    time->ResetClocks();
    for (int i = 0; i < 3; ++i) {
        playertest::AdvanceClock(0.016);
        time->Update();
    }
    PlayerSetPause(2);
    const double before = time->GetCurTime();
    playertest::AdvanceClock(5.0);
    time->Update();
    EXPECT_NEAR(time->GetCurTime() - before, 0.02, 1e-6);
}

TEST_F(PlayerPauseTest, FocusMessagesOnlyForDataNewerThanTheOldEngine) {
    struct Case {
        const char* dataVersion;
        bool sent;
    } cases[] = {{"4.7.2f1", true}, {"2.6.1f3", false}, {"2.6.0", false}, {"3.0.0f5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataVersion);
        ResetPlayerPauseForTesting();
        messages.clear();
        GetBuildSettings().numericVersion = VersionStringToNumber(c.dataVersion);
        AppSetPlayerFocus(0);
        AppSetPlayerFocus(1);
        if (c.sent)
            EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationFocus(false)", "OnApplicationFocus(true)"}));
        else
            EXPECT_TRUE(messages.empty());
        // The pause message does not depend on the version.
        PlayerSetPause(2);
        EXPECT_EQ(messages.back(), "OnApplicationPause(true)");
    }
}

TEST_F(PlayerPauseTest, NothingChangesBeforeTheBuildSettingsExist) {
    Object* buildSettings = GetCoreServices().GetManagerByIndex(ICoreServices::kBuildSettingsSlot);
    GetCoreServices().SetManagerByIndex(ICoreServices::kBuildSettingsSlot, nullptr);
    PlayerSetPause(2);
    PlayerSetFocus(true);
    GetCoreServices().SetManagerByIndex(ICoreServices::kBuildSettingsSlot, buildSettings);
    EXPECT_EQ(GetPlayerPauseState(), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(audio.pauses.empty());
}

TEST_F(PlayerPauseTest, QuitNotification) {
    // Without player settings nothing was started: nothing is told.
    Object* playerSettings = GetCoreServices().GetManagerByIndex(ICoreServices::kPlayerSettingsSlot);
    GetCoreServices().SetManagerByIndex(ICoreServices::kPlayerSettingsSlot, nullptr);
    EXPECT_TRUE(PlayerQuitNotify(true));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(GetInputManager()->m_QuitRequested);
    GetCoreServices().SetManagerByIndex(ICoreServices::kPlayerSettingsSlot, playerSettings);

    EXPECT_TRUE(PlayerQuitNotify(true));
    EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationQuit"}));
    EXPECT_TRUE(GetInputManager()->m_QuitRequested);
    EXPECT_EQ(audio.stopVideoTextures, 1);

    // Not forced, a script that clears the request cancels the quit, and the
    // player runs again.
    onMessage = [](const std::string&) { GetInputManager()->m_QuitRequested = false; };
    EXPECT_FALSE(PlayerCleanup(false, false));
    EXPECT_EQ(GetPlayerPauseState(), 0);
    EXPECT_EQ(audio.stopVideoTextures, 1);
}

TEST_F(PlayerPauseTest, CleanupWithoutTheEngineShutDownLeavesThePlayerQuitting) {
    EXPECT_TRUE(PlayerCleanup(false, true));
    EXPECT_EQ(GetPlayerPauseState(), 2);
    EXPECT_TRUE(AppIsPlayerPaused());
    EXPECT_EQ(Synchronizes(), 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"OnApplicationQuit"}));
}

}  // namespace
