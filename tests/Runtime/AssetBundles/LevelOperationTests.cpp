#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetLoadingPlayerHooks.h"
#include "Runtime/AssetBundles/AsyncLoadOperations.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializeTestSupport.h"

using namespace SerializeTest;

namespace {

std::vector<int> s_FirstLevelObjects;

// The player's first-level integration as far as this test needs it.
void FirstLevel(AfterLoadQueue& queue) {
    auto& awake = static_cast<AwakeFromLoadQueue&>(queue);
    for (int bucket = 0; bucket < AfterLoadQueue::kBucketCount; ++bucket)
        for (const AfterLoadQueue::Entry& entry : queue.GetBucket(bucket))
            if (entry.object) s_FirstLevelObjects.push_back(entry.object->GetInstanceID());
    awake.RegisterObjectInstanceIDs();
    awake.AwakeFromLoad(kAfterLoadManagersAfterLevelLoad);
}

size_t IndexOf(const std::vector<std::string>& log, const std::string& line) {
    return size_t(std::find(log.begin(), log.end(), line) - log.begin());
}

}  // namespace

TEST(LevelOperation, FirstLevelWithPreloadDataLoadsThroughThePreloadThread) {
    TempFolder folder;
    std::string sharedPath, levelPath;
    {
        ScratchWriter writer;
        Material* preloaded = writer.NewMaterial("preloaded", 1);
        Material* shared = writer.NewMaterial("shared", 2);
        auto* preload = static_cast<PreloadData*>(Object::CreateByClassID(kClassPreloadData));
        preload->m_Assets = {PPtr<Object>(preloaded)};
        sharedPath = folder.Write("shared", writer.Write("sharedassets9.assets", {{preload, 1}, {preloaded, 2}, {shared, 3}}));
        DestroySingleObject(preload);

        Material* inLevel = writer.NewMaterial("inLevel", 3);
        inLevel->m_Follow = PPtr<Object>(shared);
        Object* manager = Object::CreateByClassID(TimeManager::kClassID);
        levelPath = folder.Write("level", writer.Write("testlevel9", {{inLevel, 1}, {manager, 2}}));
        DestroySingleObject(manager);
    }
    PathNamePersistentManager& manager = *GetPathNamePersistentManager();
    manager.SetPathRemap("sharedassets9.assets", sharedPath.c_str());
    manager.SetPathRemap("testlevel9", levelPath.c_str());

    AssetLoadingPlayerHooks hooks;
    hooks.loadFirstLevel = &FirstLevel;
    SetAssetLoadingPlayerHooks(hooks);
    ClearHookLog();
    s_FirstLevelObjects.clear();

    LogCapture log;
    preload::PreloadLevelOperation* op = LoadLevelOperation("testlevel9", "sharedassets9.assets", 0, 2, true);
    // The preload thread may already be filling the operation's list here,
    // so the list is not read before the step has waited for it.
    GetPreloadManager().UpdatePreloadingSingleStep();  // must complete: waited for within the step
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    SetAssetLoadingPlayerHooks(AssetLoadingPlayerHooks{});

    const std::vector<std::string> hooksRun = HookLog();
    const size_t preloaded = IndexOf(hooksRun, "Material[preloaded].AfterLoad3");
    const size_t shared = IndexOf(hooksRun, "Material[shared].AfterLoad3");
    const size_t inLevel = IndexOf(hooksRun, "Material[inLevel].AfterLoad3");
    ASSERT_LT(inLevel, hooksRun.size()) << ::testing::PrintToString(hooksRun);
    EXPECT_LT(preloaded, inLevel);
    EXPECT_LT(shared, inLevel);
    // Global managers of a level file are never loaded with it.
    for (const std::string& line : hooksRun) EXPECT_EQ(line.find("TimeManager"), std::string::npos);
    EXPECT_EQ(s_FirstLevelObjects.size(), 1u);
    EXPECT_TRUE(log.Messages().empty()) << ::testing::PrintToString(log.Messages());

    for (int id : s_FirstLevelObjects) DestroyLoaded({id});
    std::set<int> ids;
    manager.GetLoadedInstanceIDsAtPath("sharedassets9.assets", ids);
    DestroyLoaded(std::vector<int>(ids.begin(), ids.end()));
    op->Release();
}
