// The save store's cloud copy: restored by itself on a first launch, left to
// the player after more loads, pushed only when it changed (or when forced),
// merged without the selected character, and the store's change reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Online/Cloud/CloudPrefs.h"
#include "Game/Online/Cloud/NativeCloud.h"
#include "Platform/Services/CloudAccount.h"
#include "Platform/Services/CloudStore.h"
#include "Plugins/Cloud/CloudPlugin.h"
#include "ScriptAPI/SystemInfo.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/PromptTestSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {
namespace {
namespace cloudsync {

using Game::CloudSaveSync;
using Game::CloudSyncState;
using Game::SaveData;
namespace Names = Game::Names;
namespace CloudSyncNames = Game::CloudSyncNames;

class CloudSyncTest : public PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        platform.documents = folder.path;
        Game::NativeCloud::platform = Game::NativeCloud::kPhonePlatform;
        services::CloudAccount::shared().identityToken = "player-token";
        PromptEventLog::Listen({Game::EventName(Game::Events::CloudSaveChanged), Game::EventName(Game::Events::SessionSyncRequested)});
    }
    void TearDown() override {
        ResetCloudPluginForTesting();
        services::CloudKeyValueStore::shared().reset();
        services::CloudAccount::shared().identityToken.reset();
        Game::NativeCloud::platform = -1;
        PromptTest::TearDown();
    }
    // A copy another device pushed.
    static void CloudCopy(std::initializer_list<std::pair<const char*, const char*>> items) {
        auto copy = Game::JsonObject::New();
        for (const auto& [key, value] : items) copy->set_Item(sr::Str(key), sr::Str(value));
        Game::CloudPrefs::SetDictionary(sr::Str(Game::SaveKeys::CloudKey), copy);
    }
    static std::string Local(std::string_view key) {
        const auto text = SaveData::get_Root()->GetString(sr::Str(key));
        return text.get() ? text->ToUtf8() : "(none)";
    }
    static std::string Cloud(std::string_view key) {
        const auto text = CloudSaveSync::GetValue(sr::Str(key), false);
        return text.get() ? text->ToUtf8() : "(none)";
    }
    // The device's file and the number of loads so far; the sync woken and
    // enabled by the load.
    sr::Ref<CloudSaveSync> Launch(int loads) {
        SaveData::SetString(sr::Str(Game::SaveKeys::SelectedCharacterKey), sr::Str("0"));
        SaveData::SetString(sr::Str("OnlyLocal"), sr::Str("7"));
        SaveData::Save(0);
        SaveData::Reload(false);
        Game::PlayerStats::SetStat(96, loads);
        const auto sync = Add<CloudSaveSync>(Make("Cloud"));
        CloudSaveSync::Enable();
        return sync;
    }
    std::filesystem::path File() const { return std::filesystem::path(folder.path) / "save.txt"; }

    apptest::TempFolder folder;
    apptest::TestPlatform platform{folder.path + "/defaults.plist"};
};

TEST_F(CloudSyncTest, OnAFirstLaunchTheCloudCopyIsMergedInWithoutAskingButNeverTheCharacterOrALineBreak) {
    CloudCopy({{"Coins", "40"},
               {"OnlyLocal", "9"},
               {Game::SaveKeys::StampKey.data(), "123"},
               {Game::SaveKeys::DeviceKey.data(), "another phone"},
               {Game::SaveKeys::SelectedCharacterKey.data(), "2"},
               {"Broken", "two\nlines"}});
    Launch(1);
    // The start-up's end starts the check, which waits for the loaded data.
    Game::EventBus::Send<Game::Events::StartupComplete>();
    Frames(2);
    EXPECT_EQ(Local("Coins"), "40");
    EXPECT_EQ(Local("OnlyLocal"), "9");
    EXPECT_EQ(Local(Game::SaveKeys::StampKey), "123");
    EXPECT_EQ(Local(Game::SaveKeys::DeviceKey), "another phone");
    EXPECT_EQ(Local(Game::SaveKeys::SelectedCharacterKey), "0");
    EXPECT_EQ(Local("Broken"), "(none)");
    EXPECT_EQ(SaveData::get_Root()->origin, Game::SaveDataOrigin::Cloud);
    EXPECT_FALSE(SaveData::get_Root()->isNew);
    EXPECT_EQ(CloudSaveSync::state, CloudSyncState::Idle);
    EXPECT_EQ(PromptEventLog::Count(std::string(Game::EventName(Game::Events::CloudSaveChanged))), 0);
    EXPECT_TRUE(MethodsFoundByName(CloudSaveSync::StaticClass(),
                                   {BusHandler(std::string(Game::EventName(Game::Events::StartupComplete))), BusHandler(std::string(Game::EventName(Game::Events::ConfigLoaded))),
                                    BusHandler("CloudConflictResolved")}));
}

TEST_F(CloudSyncTest, AfterMoreLoadsTheDifferenceWaitsForThePlayerAndNothingIsPushedOrRestored) {
    CloudCopy({{"Coins", "40"}, {Game::SaveKeys::StampKey.data(), "123"}});
    const auto sync = Launch(2);
    EXPECT_FALSE(sync->Check());
    EXPECT_TRUE(CloudSaveSync::IsCloudDifferent());
    EXPECT_FALSE(sync->Check());  // the conflict screen's turn
    EXPECT_TRUE(CloudSaveSync::IsCloudDifferent());
    EXPECT_EQ(Local("Coins"), "(none)");
    EXPECT_EQ(Cloud("OnlyLocal"), "(none)");
    EXPECT_EQ(Cloud(Game::SaveKeys::StampKey), "123");
}

// The game back at the front: the session's sync asks for the deferred work
// and pushes what changed; not while going away, nor before the first check.
TEST_F(CloudSyncTest, BackAtTheFrontTheSessionIsSyncedOnceTheFirstCheckHasRun) {
    const auto sync = Launch(2);
    const std::string sessionSync(Game::EventName(Game::Events::SessionSyncRequested));
    sync->SendMessage(sr::Str("OnApplicationPause"), sr::Box(false));  // no check yet
    EXPECT_EQ(PromptEventLog::Count(sessionSync), 0);
    EXPECT_FALSE(sync->Check());
    sync->SendMessage(sr::Str("OnApplicationPause"), sr::Box(true));  // going away
    EXPECT_EQ(PromptEventLog::Count(sessionSync), 0);
    EXPECT_EQ(Cloud("OnlyLocal"), "(none)");
    sync->SendMessage(sr::Str("OnApplicationPause"), sr::Box(false));
    EXPECT_EQ(PromptEventLog::Count(sessionSync), 1);
    EXPECT_EQ(Cloud("OnlyLocal"), "7");
    EXPECT_EQ(Cloud(Game::SaveKeys::StampKey), Local(Game::SaveKeys::StampKey));
    // Another device's copy: the next return finds the difference.
    CloudCopy({{"OnlyLocal", "8"}, {Game::SaveKeys::StampKey.data(), "123"}});
    sync->SendMessage(sr::Str("OnApplicationPause"), sr::Box(false));
    EXPECT_TRUE(CloudSaveSync::IsCloudDifferent());
    EXPECT_EQ(Local("OnlyLocal"), "7");
}

TEST_F(CloudSyncTest, APushWritesOnlyWhatChangedUnlessForcedAndLeavesBothCopiesOnOneStamp) {
    const auto sync = Launch(1);
    CloudSaveSync::enabled = false;
    CloudSaveSync::Push(true);  // the switch off: nothing
    EXPECT_EQ(Cloud("OnlyLocal"), "(none)");
    CloudSaveSync::enabled = true;
    services::CloudAccount::shared().identityToken.reset();
    CloudSaveSync::Push(true);  // nobody signed in: nothing
    EXPECT_EQ(Cloud("OnlyLocal"), "(none)");
    services::CloudAccount::shared().identityToken = "player-token";
    CloudSaveSync::Push(false);
    EXPECT_EQ(Cloud("OnlyLocal"), "7");
    const auto device = OrvanEngine::SystemInfo::get_deviceName();  // none on a test platform
    EXPECT_EQ(Cloud(Game::SaveKeys::DeviceKey), device.get() != nullptr ? device->ToUtf8() : "");
    EXPECT_NE(Local(Game::SaveKeys::StampKey), "(none)");
    EXPECT_EQ(Local(Game::SaveKeys::StampKey), Cloud(Game::SaveKeys::StampKey));
    // Nothing changed since: the cloud is not written again (a copy put
    // there meanwhile stays), nor the file.
    CloudCopy({{"Other", "1"}});
    std::filesystem::remove(File());
    CloudSaveSync::Push(false);
    EXPECT_EQ(Cloud("OnlyLocal"), "(none)");
    EXPECT_FALSE(std::filesystem::exists(File()));
    CloudSaveSync::Push(true);
    EXPECT_EQ(Cloud("OnlyLocal"), "7");
    EXPECT_TRUE(std::filesystem::exists(File()));
    // Both copies on one stamp: the next check finds nothing to resolve and
    // pushes only changes.
    sync->firstCheck = false;
    EXPECT_FALSE(sync->Check());
    EXPECT_EQ(CloudSaveSync::state, CloudSyncState::Idle);
}

TEST_F(CloudSyncTest, AStoreChangeWithAnotherStampIsAnnouncedOnceAndTheSameStampIsNot) {
    const auto sync = Launch(1);
    CloudSaveSync::Push(true);
    auto keys = Game::JsonArray::New();
    keys->Add(sr::Str("Unrelated"));
    keys->Add(sr::Str(Game::SaveKeys::CloudKey));
    sync->OnStoreChangedExternally(keys);  // our own push
    EXPECT_EQ(CloudSaveSync::state, CloudSyncState::Idle);
    CloudCopy({{Game::SaveKeys::StampKey.data(), "999"}});
    sync->OnStoreChangedExternally(keys);
    EXPECT_TRUE(CloudSaveSync::IsCloudDifferent());
    EXPECT_EQ(PromptEventLog::Count(std::string(Game::EventName(Game::Events::CloudSaveChanged))), 1);
}

TEST_F(CloudSyncTest, WithNobodySignedInADifferingStampIsIgnored) {
    CloudCopy({{"Coins", "40"}, {Game::SaveKeys::StampKey.data(), "123"}});
    services::CloudAccount::shared().identityToken.reset();
    const auto sync = Launch(1);
    EXPECT_FALSE(sync->Check());  // a first launch restores nothing
    EXPECT_FALSE(sync->Check());  // nor does a later check open the conflict
    EXPECT_FALSE(CloudSaveSync::IsCloudDifferent());
    EXPECT_EQ(Local("Coins"), "(none)");
    auto keys = Game::JsonArray::New();
    keys->Add(sr::Str(Game::SaveKeys::CloudKey));
    sync->OnStoreChangedExternally(keys);
    EXPECT_FALSE(CloudSaveSync::IsCloudDifferent());
    EXPECT_EQ(PromptEventLog::Count(std::string(Game::EventName(Game::Events::CloudSaveChanged))), 0);
    // Signed in, the same copy differs.
    services::CloudAccount::shared().identityToken = "player-token";
    EXPECT_FALSE(sync->Check());
    EXPECT_TRUE(CloudSaveSync::IsCloudDifferent());
}

}  // namespace cloudsync
}  // namespace
}  // namespace gametest
