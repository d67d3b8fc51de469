#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/LevelLoadingServices.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"
#include "tests/Runtime/Player/WatchedCoreServices.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Core/Support/FakeScriptingHooks.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

using CoreTest::Attach;
using CoreTest::NewGameObject;

// The level files over the loading fake: "reading" a level makes the objects
// the test describes, which then go through the awake queue as loaded ones.
class FakeLevelServices final : public LevelLoadingServices {
public:
    std::function<void(AfterLoadQueue&)> makeLevel;
    std::vector<std::string> readPaths;
    std::vector<std::string> unloadedStreams;
    std::set<std::string> memoryStreams;
    // The lightmaps and the renderers' indices, by instance ID.
    Object* currentLightmaps = nullptr;
    std::map<int, int> lightmapCounts;
    std::map<int, int> lightmapModes;
    std::map<int, int> rendererIndices;
    std::vector<std::pair<int, int>> appended;
    Object* terrainScript = nullptr;
    std::set<int> terrainComponents;
    int afterLoadSteps = 0;

    void ReadLevelFiles(const char* level, const char* shared) override {
        readPaths.push_back(std::string(level) + "|" + shared);
    }
    void MoveReadObjectsToQueue(AfterLoadQueue& queue) override {
        if (makeLevel) makeLevel(queue);
    }
    bool IsMemoryStreamFile(const char* path) override { return memoryStreams.count(path) != 0; }
    void UnloadStream(const char* path) override { unloadedStreams.push_back(path); }
    Object* GetBuiltinResource(int classID, const char* name) override {
        return classID == kClassScriptAsset && std::string(name) == "Terrain" ? terrainScript : nullptr;
    }
    Object* GetCurrentLightmapSettings() override { return currentLightmaps; }
    int GetLightmapCount(Object& settings) override { return lightmapCounts[settings.GetInstanceID()]; }
    int GetLightmapsMode(Object& settings) override { return lightmapModes[settings.GetInstanceID()]; }
    void AppendLightmaps(Object& current, Object& loaded) override {
        appended.push_back({current.GetInstanceID(), loaded.GetInstanceID()});
    }
    bool GetRendererLightmapIndex(Object& object, int& index) override {
        auto it = rendererIndices.find(object.GetInstanceID());
        if (it == rendererIndices.end()) return false;
        index = it->second;
        return true;
    }
    void SetRendererLightmapIndex(Object& object, int index) override {
        rendererIndices[object.GetInstanceID()] = index;
    }
    bool IsComponentOfScript(Object& component, Object& script) override {
        return &script == terrainScript && terrainComponents.count(component.GetInstanceID()) != 0;
    }
    void PhysicsAfterLoad() override { ++afterLoadSteps; }
};

// Script components that record the lightmap offsets they hear.
class OffsetRecordingHooks final : public CoreTest::FakeScriptingHooks {
public:
    std::vector<int> offsets;
    void HandleMessage(ScriptBehaviour& behaviour, int messageIndex, MessageData& data) override {
        FakeScriptingHooks::HandleMessage(behaviour, messageIndex, data);
        offsets.push_back(data.data.intValue);
    }
};

struct LevelLoadingTest : ::testing::Test {
    FakeLevelServices services;
    std::vector<std::string> broadcasts;

    void SetUp() override {
        ResetLoadedLevelStateForTesting();
        SetLevelLoadingServices(&services);
        watched_core::SetBroadcastObserver([this](const MessageIdentifier& message, const MessageData& data) {
            broadcasts.push_back(std::string(message.name) + "(" + std::to_string(data.data.intValue) + ")");
        });
    }
    void TearDown() override {
        watched_core::SetBroadcastObserver(nullptr);
        SetLevelLoadingServices(nullptr);
        ResetLoadedLevelStateForTesting();
    }
    static bool Exists(int id) { return Object::FindLoadedObject(id) != nullptr; }
};

TEST_F(LevelLoadingTest, AReplacingLoadKeepsWhatWasMarkedWithWhatItRefersTo) {
    Orvan::GameObject* root = NewGameObject("root");
    Orvan::GameObject* child = NewGameObject("child");
    Attach(child, root);
    Orvan::GameObject* kept = NewGameObject("kept");
    Orvan::GameObject* keptChild = NewGameObject("keptChild");
    Attach(keptChild, kept);
    Orvan::GameObject* hidden = NewGameObject("hidden");
    hidden->SetHideFlags(4);  // already carries the temporary flag
    Orvan::GameObject* gone = NewGameObject("gone");
    const int rootID = root->GetInstanceID(), childID = child->GetInstanceID();
    const int keptID = kept->GetInstanceID(), keptChildID = keptChild->GetInstanceID();
    const int keptTransformID = kept->QueryTransform()->GetInstanceID();
    const int hiddenID = hidden->GetInstanceID();
    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(gone);
    CoreTest::DestroyHierarchy(gone);

    int loadedID = 0;
    services.makeLevel = [&](AfterLoadQueue& queue) {
        // As the loading thread reads a level's objects: scene objects, not
        // persistent ones, and not yet in the instance-ID map (the level
        // enters them after the old one is gone).
        Orvan::GameObject* loaded = NewGameObject("loaded");
        loadedID = loaded->GetInstanceID();
        {
            ObjectCreationLock lock;
            GetInstanceIDMap()->Erase(loadedID, loaded);
            GetInstanceIDMap()->Erase(loaded->QueryTransform()->GetInstanceID(), loaded->QueryTransform());
        }
        queue.Add(loaded);
        queue.Add(loaded->QueryTransform());
    };
    BuildSettings& build = GetBuildSettings();
    const BuildSettings::StringList savedLevels = build.levels;
    build.levels = {"Assets/Menu.scene", "Assets/Run.scene", "Assets/Boss.scene"};
    build.OnAfterLoad(kAfterLoadFromFile);

    // The scripting's cycle collection comes once, when the old level is gone
    // and the new one is in.
    std::vector<std::vector<bool>> atCollection;
    playertest::Scripting().cycleCollection = [&] { atCollection.push_back({Exists(rootID), Exists(keptID), Exists(loadedID)}); };
    LogCapture log;
    PreloadLevelOperation* operation =
        QueuePreloadLevelOperation("level1", "sharedassets2.assets", 2, kLevelLoadReplace, false);
    WaitForPreloadOperation(*operation);
    playertest::Scripting().cycleCollection = nullptr;
    EXPECT_EQ(atCollection, (std::vector<std::vector<bool>>{{false, true, true}}));
    EXPECT_TRUE(operation->IsDone());
    operation->Release();

    EXPECT_EQ(services.readPaths, (std::vector<std::string>{"level1|sharedassets2.assets"}));
    EXPECT_FALSE(Exists(rootID));
    EXPECT_FALSE(Exists(childID));
    ASSERT_TRUE(Exists(keptID));
    ASSERT_TRUE(Exists(keptChildID));
    EXPECT_EQ(Object::FindLoadedObject(keptID)->GetHideFlags() & 4, 0);
    EXPECT_EQ(Object::FindLoadedObject(keptChildID)->GetHideFlags() & 4, 0);
    EXPECT_EQ(Object::FindLoadedObject(keptTransformID)->GetHideFlags() & 4, 0);
    ASSERT_TRUE(Exists(hiddenID));
    EXPECT_EQ(Object::FindLoadedObject(hiddenID)->GetHideFlags() & 4, 4);
    EXPECT_TRUE(Exists(loadedID));
    // The dead mark left the list.
    EXPECT_EQ(GetLoadedLevelState().dontDestroyOnLoadIDs, std::vector<int>{keptID});

    EXPECT_EQ(GetLoadedLevel(), 2);
    EXPECT_EQ(GetLoadedLevelName(), "Boss");
    EXPECT_EQ(GetLevelCount(), 3);
    // The unload's timing line, then the unused-asset pass of the new level.
    const std::string output = log.Output();
    const size_t unloadTime = output.find("UnloadTime: ");
    ASSERT_NE(unloadTime, std::string::npos) << output;
    const size_t lineEnd = output.find('\n', unloadTime);
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(output.substr(lineEnd - 3, 4), " ms\n") << output;
    EXPECT_NE(output.find("Unloading ", lineEnd), std::string::npos) << output;
    EXPECT_EQ(services.unloadedStreams, std::vector<std::string>{"level1"});
    EXPECT_EQ(std::count(broadcasts.begin(), broadcasts.end(), "OnLevelWasLoaded(2)"), 1);
    EXPECT_EQ(services.afterLoadSteps, 1);

    CoreTest::DestroyHierarchy(static_cast<Orvan::GameObject*>(Object::FindLoadedObject(keptID)));
    CoreTest::DestroyHierarchy(static_cast<Orvan::GameObject*>(Object::FindLoadedObject(hiddenID)));
    CoreTest::DestroyHierarchy(static_cast<Orvan::GameObject*>(Object::FindLoadedObject(loadedID)));
    build.levels = savedLevels;
    build.OnAfterLoad(kAfterLoadFromFile);
}

TEST_F(LevelLoadingTest, AnAdditiveLoadMergesLightmapsAndShiftsIndices) {
    OffsetRecordingHooks hooks;
    Object* current = CoreTest::CreateObject<Object>(kClassLightmapSettings);
    Object* terrain = CoreTest::CreateObject<Object>(kClassScriptAsset);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(terrain, nullptr);
    services.currentLightmaps = current;
    services.terrainScript = terrain;
    services.lightmapCounts[current->GetInstanceID()] = 2;
    services.lightmapModes[current->GetInstanceID()] = 0;

    std::vector<int> renderers;
    int loadedLightmaps = 0, terrainComponent = 0, otherScript = 0;
    std::vector<Orvan::GameObject*> made;
    services.makeLevel = [&](AfterLoadQueue& queue) {
        Object* lightmaps = CoreTest::CreateObject<Object>(kClassLightmapSettings);
        loadedLightmaps = lightmaps->GetInstanceID();
        services.lightmapCounts[loadedLightmaps] = 3;
        services.lightmapModes[loadedLightmaps] = 1;
        queue.Add(lightmaps);
        for (int index : {0, 1, 2, 254, 255}) {
            Orvan::GameObject* go = NewGameObject("renderer");
            made.push_back(go);
            services.rendererIndices[go->QueryTransform()->GetInstanceID()] = index;
            renderers.push_back(go->QueryTransform()->GetInstanceID());
            queue.Add(go->QueryTransform());
        }
        for (int* id : {&terrainComponent, &otherScript}) {
            Orvan::GameObject* go = NewGameObject("terrain", {kClassScriptBehaviour});
            made.push_back(go);
            auto* script = go->QueryComponent<ScriptBehaviour>();
            hooks.scripts[script].methods = {"ShiftLightmapIndex"};
            *id = script->GetInstanceID();
            queue.Add(script);
        }
        services.terrainComponents = {terrainComponent};
    };

    const LoadedLevelState before = GetLoadedLevelState();
    LogCapture log;
    PreloadLevelOperation* operation = LoadLevelAsync("", 0, true, false);
    ASSERT_EQ(operation, nullptr);  // level 0 has no file in this folder
    operation = QueuePreloadLevelOperation("level3", "sharedassets4.assets", 4, kLevelLoadAdditive, false);
    WaitForPreloadOperation(*operation);
    operation->Release();

    std::vector<int> shifted;
    for (int id : renderers) shifted.push_back(services.rendererIndices[id]);
    EXPECT_EQ(shifted, (std::vector<int>{2, 3, 4, 254, 255}));
    EXPECT_EQ(hooks.offsets, std::vector<int>{2});
    EXPECT_EQ(services.appended, (std::vector<std::pair<int, int>>{{current->GetInstanceID(), loadedLightmaps}}));
    EXPECT_FALSE(Exists(loadedLightmaps));  // the current settings stay in use
    EXPECT_TRUE(Exists(current->GetInstanceID()));
    bool warned = false;
    for (const std::string& m : log.Messages())
        warned |= m == "The loaded level has a different lightmaps mode than the current one. Current: Single "
                       "Lightmaps. Loaded: Dual Lightmaps. Will use: Single Lightmaps.";
    EXPECT_TRUE(warned);
    // Nothing of the current level changed, and nothing was told.
    EXPECT_EQ(GetLoadedLevel(), before.levelIndex);
    EXPECT_EQ(log.Output().find("UnloadTime"), std::string::npos);
    EXPECT_TRUE(broadcasts.empty());

    for (Orvan::GameObject* go : made) CoreTest::DestroyHierarchy(go);
    DestroySingleObject(current);
    DestroySingleObject(terrain);
}

// A script waiting on a level load may start a synchronous load the moment it
// resumes; that load needs the preload thread, so the waiter must resume only
// once the thread has let go of the finished level, not inside its integration.
TEST_F(LevelLoadingTest, AWaiterResumesOnlyAfterThePreloadThreadLetGoOfTheLevel) {
    PreloadManager manager;
    struct Waiter {
        PreloadManager* manager;
        int resumes = 0;
        int heldByManager = -1;
    } waiter{&manager};
    auto* operation = new PreloadLevelOperation("", "", -1, kLevelLoadReplace, false);
    operation->SetCoroutineCallback(
        [](Object*, void* data) {
            Waiter& w = *static_cast<Waiter*>(data);
            ++w.resumes;
            // Counts the running operation and the finished ones not yet handed back.
            w.heldByManager = w.manager->GetQueuedCount();
        },
        nullptr, &waiter, nullptr);
    manager.AddToQueue(operation);
    while (waiter.resumes == 0) manager.UpdatePreloadingSingleStep();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(waiter.heldByManager, 0);
    manager.Stop();
    EXPECT_EQ(waiter.resumes, 1);
    operation->Release();
}

TEST_F(LevelLoadingTest, RequestsResolveToFilesOrFail) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("levels-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "mainData").put('x');
    std::ofstream(folder / "level0").put('x');
    const std::string savedData = GetGlobalPathString();
    GetGlobalPathString() = folder.string();
    BuildSettings& build = GetBuildSettings();
    const BuildSettings::StringList savedLevels = build.levels;
    build.levels = {"Assets/Menu.scene", "Assets/Run.scene", "Assets/Boss.scene"};
    build.OnAfterLoad(kAfterLoadFromFile);

    EngineString level, shared;
    int index = 7;
    EXPECT_TRUE(PlayerLoadLevelAsync("run", -1, level, shared, index));
    EXPECT_EQ(level, "level0");
    EXPECT_EQ(shared, "sharedassets1.assets");
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(PlayerLoadLevelAsync("", 0, level, shared, index));
    EXPECT_EQ(level, "mainData");
    EXPECT_EQ(shared, "sharedassets0.assets");

    LogCapture log;
    EXPECT_FALSE(PlayerLoadLevelAsync("Boss", -1, level, shared, index));  // not in the data folder
    EXPECT_TRUE(level.empty());
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(PlayerLoadLevelAsync("Nowhere", -1, level, shared, index));
    EXPECT_EQ(LoadLevelAsync("Nowhere", -1, false, false), nullptr);
    ASSERT_GE(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[1],
              "Level 'Nowhere' (-1) couldn't be loaded because it has not been added to the build settings.\n"
              "To add a level to the build settings list it in the build settings.");

    // An asset bundle's level, by name.
    struct BundleFiles final : FilelessPersistentManager {
        bool IsSerializedFileLoaded(const char* name) override { return std::string(name) == "BuildPlayer-Bonus"; }
    } files;
    PersistentManager& installed = GetPersistentManager();
    SetPersistentManager(&files);
    EXPECT_TRUE(IsStreamedLevelAvailable("Bonus"));
    EXPECT_TRUE(PlayerLoadLevelAsync("Bonus", -1, level, shared, index));
    EXPECT_EQ(level, "BuildPlayer-Bonus");
    EXPECT_EQ(shared, "BuildPlayer-Bonus.sharedAssets");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GetLoadedLevelState().pendingLevelName, "Bonus");
    SetPersistentManager(&installed);

    // Loading it makes its name the loaded level's.
    services.memoryStreams = {"BuildPlayer-Bonus"};
    AfterLoadQueue queue;
    PlayerLoadLevel(-1, "BuildPlayer-Bonus", queue);
    EXPECT_EQ(GetLoadedLevel(), -1);
    EXPECT_EQ(GetLoadedLevelName(), "Bonus");
    EXPECT_TRUE(GetLoadedLevelState().pendingLevelName.empty());
    EXPECT_TRUE(services.unloadedStreams.empty());  // held in memory: not closed

    GetGlobalPathString() = savedData;
    build.levels = savedLevels;
    build.OnAfterLoad(kAfterLoadFromFile);
    fs::remove_all(folder);
}

TEST_F(LevelLoadingTest, TheFirstLevelIsTheMainDataWaitedFor) {
    GetLoadedLevelState().dontDestroyOnLoadIDs = {12, 14};
    GetLoadedLevelState().levelIndex = 5;
    bool made = false;
    services.makeLevel = [&](AfterLoadQueue&) { made = true; };
    // The player's own level operation: the asset-loading layer's one reads
    // through the persistent manager, past these services.
    const LoadLevelOperationFunction installed = GetLoadLevelOperationFunction();
    SetLoadLevelOperationFunction(nullptr);
    PlayerLoadFirstLevel();
    SetLoadLevelOperationFunction(installed);
    EXPECT_TRUE(made);
    EXPECT_EQ(services.readPaths, std::vector<std::string>{"mainData|sharedassets0.assets"});
    EXPECT_EQ(GetLoadedLevel(), 0);
    EXPECT_TRUE(GetLoadedLevelState().dontDestroyOnLoadIDs.empty());
    EXPECT_EQ(services.afterLoadSteps, 1);
    ASSERT_NE(GetTimeManager(), nullptr);
    EXPECT_EQ(GetTimeManager()->GetCurTime(), 0.0);
}

}  // namespace
