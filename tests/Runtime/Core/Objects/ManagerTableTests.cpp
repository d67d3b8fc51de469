// The manager table: its slots and classes, the start-up loaders against a
// fake "mainData", the rebuild after a level load and the level managers'
// destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Support/FakePersistentManager.h"
#include "Runtime/Core/Support/StartupRecord.h"
#include "Runtime/Core/Support/TestObjects.h"
#include "Runtime/Core/Support/TestPlayerLoop.h"

namespace {

// Puts the start-up's table back after a test that refills it.
class ManagerTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int slot = 0; slot < kManagerCount; ++slot) m_Saved[slot] = GetManagerByIndex(slot);
    }
    void TearDown() override {
        for (int slot = 0; slot < kManagerCount; ++slot) SetManagerByIndex(slot, m_Saved[slot]);
    }

    // A local "mainData" that lists the loaded global managers under their
    // own instance IDs, leaving out the given slots.
    static void MirrorMainData(CoreTest::FakePersistentManager& files, std::vector<int> leaveOut = {}) {
        for (int slot = 0; slot < kGlobalManagerCount; ++slot) {
            if (std::find(leaveOut.begin(), leaveOut.end(), slot) != leaveOut.end()) continue;
            files.AddFileObject("mainData", slot + 1, GetManagerClassID(slot));
            files.files["mainData"].back().instanceID = GetManagerByIndex(slot)->GetInstanceID();
        }
    }

    Object* m_Saved[kManagerCount] = {};
};

TEST_F(ManagerTableTest, SlotsHoldTheirClasses) {
    const int expected[kManagerCount] = {129, 13, 78, 11, 94, 116, 30, 5, 98, 55, 141,
                                         47,  147, 149, 155, 126, 19, 29, 104, 127, 157, 196};
    for (int slot = 0; slot < kManagerCount; ++slot) {
        EXPECT_EQ(GetManagerClassID(slot), expected[slot]) << slot;
        EXPECT_STREQ(Object::ClassIDToString(expected[slot]), GetManagerSlotClassName(slot)) << slot;
    }
    EXPECT_EQ(GetManagerByIndex(-1), nullptr);
    EXPECT_EQ(GetManagerByIndex(kManagerCount), nullptr);
    EXPECT_TRUE(IsPlaying());
}

TEST_F(ManagerTableTest, StartupLoadedEveryGlobalManagerFromMainData) {
    const CoreTest::StartupRecord& record = CoreTest::GetStartupRecord();
    EXPECT_EQ(record.preloadResult, "");
    EXPECT_EQ(record.loadResult, "");
    for (int slot = 0; slot < kGlobalManagerCount; ++slot) {
        Object* manager = GetManagerByIndex(slot);
        ASSERT_NE(manager, nullptr) << slot;
        EXPECT_EQ(manager->GetStoredClassID(), GetManagerClassID(slot));
        EXPECT_GE(manager->GetInstanceID(), 200000);  // persistent IDs of the fake file
        EXPECT_TRUE(manager->IsPersistent());
        EXPECT_TRUE(Object::IsDerivedFrom(manager, kClassGlobalGameManager));
        EXPECT_NE(dynamic_cast<GlobalGameManager*>(manager), nullptr);
    }
    for (int slot = kGlobalManagerCount; slot < kManagerCount; ++slot) EXPECT_FALSE(IsManagerPresent(slot)) << slot;
    EXPECT_NE(CoreTest::GetTestTimeManager(), nullptr);
    EXPECT_EQ(GetTimeManagerInterface(), CoreTest::GetTestTimeManager());
    EXPECT_GE(CoreTest::GetMainDataFiles().raiseFloorCalls, 1);
}

TEST_F(ManagerTableTest, PreloadStopsAtTheFirstMissingSettingsManager) {
    // No BuildSettings: slots 0 and 1 are filled, slot 10 (position 2) fails.
    CoreTest::FakePersistentManager files;
    for (int classID : {kClassPlayerSettings, kClassInputManager, kClassGraphicsSettings, kClassQualitySettings})
        files.AddFileObject("mainData", classID, classID);
    EXPECT_EQ(PlayerPreloadSettingsManagers("mainData"), "Could..... not preload global game manager #10   i=2");
    Object* playerSettings = GetManagerByIndex(kManagerPlayerSettings);
    Object* input = GetManagerByIndex(kManagerInput);
    ASSERT_NE(playerSettings, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(playerSettings->GetStoredClassID(), kClassPlayerSettings);
    EXPECT_EQ(input->GetStoredClassID(), kClassInputManager);
    EXPECT_LT(playerSettings->GetInstanceID(), 200000);  // from this file, not the start-up's
    EXPECT_EQ(GetManagerByIndex(kManagerBuildSettings), nullptr);

    // Without the file nothing is found at all.
    EXPECT_EQ(PlayerPreloadSettingsManagers("otherData"), "Could..... not preload global game manager #0   i=0");
    DestroySingleObject(playerSettings);
    DestroySingleObject(input);
}

TEST_F(ManagerTableTest, TwoTimeManagersFailTheFullLoad) {
    CoreTest::FakePersistentManager files;
    MirrorMainData(files);
    Object* second = Object::CreateByClassID(kClassTimeManager);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "PlayerLoadGlobalManagers:  Too many instances of TimeManager\n");
    EXPECT_EQ(GetManagerByIndex(kManagerTime), nullptr);
    EXPECT_EQ(GetManagerByIndex(kManagerTag), m_Saved[kManagerTag]);
    EXPECT_EQ(files.raiseFloorCalls, 0);
    DestroySingleObject(second);

    // Every finding follows the previous one, each with its leading space.
    SetManagerByIndex(kManagerTime, m_Saved[kManagerTime]);
    Object* thirdTime = Object::CreateByClassID(kClassTimeManager);
    Object* secondTags = Object::CreateByClassID(kClassTagManager);
    EXPECT_EQ(ValidateManagerTable(), " Too many instances of TagManager Too many instances of TimeManager");
    DestroySingleObject(thirdTime);
    DestroySingleObject(secondTags);
    EXPECT_EQ(ValidateManagerTable(), "");
}

TEST_F(ManagerTableTest, AMissingGlobalManagerIsCreatedFromCode) {
    // The start-up's network manager goes; "mainData" has none.
    DestroySingleObject(m_Saved[kManagerNetwork]);
    CoreTest::FakePersistentManager files;
    MirrorMainData(files, {kManagerNetwork});
    LogCapture log;
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    EXPECT_NE(log.Output().find("Loading manager failed, creating from code 149\n"), std::string::npos);
    auto* network = dynamic_cast<CoreTest::NetworkManager*>(GetManagerByIndex(kManagerNetwork));
    ASSERT_NE(network, nullptr);
    EXPECT_LT(network->GetInstanceID(), 0);
    EXPECT_STREQ(network->GetName(), "NetworkManager");
    EXPECT_EQ(files.raiseFloorCalls, 1);
    // The new one stays for the rest of the run.
    m_Saved[kManagerNetwork] = network;
}

TEST_F(ManagerTableTest, LevelLoadRebuildsTheTableByExactClass) {
    AfterLoadQueue queue(kMemTempAlloc);
    std::vector<Object*> level;
    for (int classID : {kClassSceneSettings, kClassRenderSettings, kClassHaloManager, kClassNavMeshSettings,
                        kClassRenderSettings}) {
        level.push_back(Object::CreateByClassID(classID));
        ASSERT_NE(level.back(), nullptr);
        queue.Add(level.back());
    }
    LogCapture log;
    RebuildManagerTableAfterLoad(queue);
    EXPECT_TRUE(queue.GetBucket(AfterLoadQueue::kBucketManagers).empty());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Multiple managers are loaded of type: RenderSettings"});

    EXPECT_EQ(GetManagerByIndex(kManagerSceneSettings), level[0]);
    Object* firstRender = std::min(level[1], level[4], std::less<Object*>());
    EXPECT_EQ(GetManagerByIndex(kManagerRenderSettings), firstRender);
    EXPECT_EQ(GetManagerByIndex(kManagerHalo), level[2]);
    EXPECT_EQ(GetManagerByIndex(kManagerNavMeshSettings), level[3]);
    // No lightmap settings in the level: a default one made from code.
    Object* lightmaps = GetManagerByIndex(kManagerLightmapSettings);
    ASSERT_NE(lightmaps, nullptr);
    EXPECT_EQ(lightmaps->GetStoredClassID(), kClassLightmapSettings);
    EXPECT_STREQ(lightmaps->GetName(), "LightmapSettings");
    EXPECT_NE(dynamic_cast<LevelGameManager*>(lightmaps), nullptr);
    for (int slot = 0; slot < kGlobalManagerCount; ++slot) EXPECT_EQ(GetManagerByIndex(slot), m_Saved[slot]) << slot;

    DynamicArray<int> ids;
    CollectLevelManagerIDs(ids);
    const std::vector<int> expectedIDs = {level[0]->GetInstanceID(), firstRender->GetInstanceID(),
                                          level[2]->GetInstanceID(), lightmaps->GetInstanceID(),
                                          level[3]->GetInstanceID()};
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), expectedIDs);

    DestroyLevelManagers();
    for (int slot = kGlobalManagerCount; slot < kManagerCount; ++slot) EXPECT_EQ(GetManagerByIndex(slot), nullptr);
    for (int id : expectedIDs) EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    DestroySingleObject(firstRender == level[1] ? level[4] : level[1]);
}

TEST_F(ManagerTableTest, PlayerCallsReachTheNetworkSlots) {
    auto* network = dynamic_cast<CoreTest::NetworkManager*>(GetManagerByIndex(kManagerNetwork));
    ASSERT_NE(network, nullptr);
    const int loops = network->loopCalls;
    const int quits = network->quitCalls;
    ManagerPlayerLoopUpdate(kManagerNetwork);
    ManagerOnPlayerQuit(kManagerNetwork);
    // The master server's stand-in and an empty slot do nothing.
    ManagerPlayerLoopUpdate(kManagerMasterServerInterface);
    ManagerOnPlayerQuit(kManagerMasterServerInterface);
    ManagerPlayerLoopUpdate(kManagerLightmapSettings);
    EXPECT_EQ(network->loopCalls, loops + 1);
    EXPECT_EQ(network->quitCalls, quits + 1);
}

TEST_F(ManagerTableTest, ManagerBasesNameTreeAndDestruction) {
    Object* audio = Object::CreateByClassID(kClassAudioManager);
    ASSERT_NE(audio, nullptr);
    EXPECT_STREQ(audio->GetName(), "AudioManager");
    audio->SetName("Other");
    EXPECT_STREQ(audio->GetName(), "AudioManager");

    TypeTree root;
    TypeTreeTransfer tree(0, root, audio, 64);
    audio->TransferTypeTree(tree);
    EXPECT_EQ(std::string(root.m_Name.c_str()), "Base");
    EXPECT_EQ(std::string(root.m_Type.c_str()), "GlobalGameManager");
    EXPECT_TRUE(root.m_Children.empty());

    SetManagerByIndex(kManagerAudio, audio);
    SetManagerByIndex(kManagerHalo, audio);
    DestroySingleObject(audio);
    EXPECT_EQ(GetManagerByIndex(kManagerAudio), nullptr);
    EXPECT_EQ(GetManagerByIndex(kManagerHalo), nullptr);
}

}  // namespace
