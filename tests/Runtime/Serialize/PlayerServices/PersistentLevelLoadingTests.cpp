// The player's level files read through the persistent manager, with the
// engine's own classes: a shared-assets file and a level file written by the
// serialized-file writer, read on a loading thread, taken into a level queue
// on the main thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/LevelLoadingServices.h"
#include "Runtime/Player/Services/SerializeServices.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/PlayerServices/PersistentLevelLoading.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "tests/Runtime/Player/TestModules.h"

namespace {

class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterTestModules({.deviceServices = true});
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        ASSERT_TRUE(InitializeEngine());
    }
    void TearDown() override { ShutdownEngine(); }
};
[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

std::string MakeFolder() {
    const char* base = std::getenv("ORVAN_TEST_TMP");
    std::string root = base && *base ? base : "/tmp";
    std::filesystem::create_directories(root);
    std::string pattern = root + "/levels-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : root;
}

// "sharedassets0.assets" (a texture, local ID 1) and "level0" (graphics
// settings 1, render settings 2, a game object 3 with its transform 4),
// written by a scratch manager that is gone before the files are read.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeFolder();
        shared = folder + "/sharedassets0.assets";
        level = folder + "/level0";
        PersistentManager* installed = &GetPersistentManager();
        {
            PathNamePersistentManager writer(2);
            Object* texture = Object::CreateByClassID(kClassTexture2D);
            Object* graphics = Object::CreateByClassID(kClassGraphicsSettings);
            Object* render = Object::CreateByClassID(kClassRenderSettings);
            Orvan::GameObject* hero = CreateGameObjectWithComponents("Hero", {"Transform"});
            ASSERT_TRUE(texture && graphics && render && hero);
            // A texture read from a file uploads its pixels: give it some.
            ASSERT_TRUE(static_cast<Texture2D*>(texture)->InitTexture(2, 2, kTexFormatRGBA32));
            Object* transform = hero->QueryTransform();
            const SerializedFileObject assets[] = {{texture, 1}};
            ASSERT_TRUE(SerializedFileWriter::WriteToFile(writer, shared.c_str(), assets, shared.c_str()));
            const SerializedFileObject objects[] = {{graphics, 1}, {render, 2}, {hero, 3}, {transform, 4}};
            ASSERT_TRUE(SerializedFileWriter::WriteToFile(writer, level.c_str(), objects, level.c_str()));
            for (Object* object : {texture, graphics, render, static_cast<Object*>(hero), transform})
                object->SetIsPersistent(false);
            for (Object* object : {texture, graphics, render}) DestroySingleObject(object);
            DestroyObjectWithChecks(hero, false);
        }
        SetPersistentManager(installed);
        manager = std::make_unique<PathNamePersistentManager>(2);
        loading = std::make_unique<PersistentLevelLoading>(*manager);
    }
    void TearDown() override {
        loading.reset();
        manager.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Reads the level on a loading thread and takes what was read.
    std::vector<AfterLoadQueue::Entry> Read(int kind, AfterLoadQueue& queue) {
        std::thread thread([&] { loading->ReadLevelFilesOfKind(level.c_str(), shared.c_str(), kind); });
        thread.join();
        EXPECT_TRUE(loading->HasPendingIntegration());
        loading->MoveReadObjectsToQueue(queue);
        EXPECT_FALSE(loading->HasPendingIntegration());
        std::vector<AfterLoadQueue::Entry> entries;
        for (int bucket = 0; bucket < AfterLoadQueue::kBucketCount; ++bucket)
            for (const AfterLoadQueue::Entry& entry : queue.GetBucket(bucket)) entries.push_back(entry);
        return entries;
    }
    static std::vector<int> ClassesOf(const std::vector<AfterLoadQueue::Entry>& entries) {
        std::vector<int> classes;
        for (const AfterLoadQueue::Entry& entry : entries) classes.push_back(entry.object->GetClassID());
        std::sort(classes.begin(), classes.end());
        return classes;
    }
    static void Wake(AfterLoadQueue& queue) {
        queue.RegisterAllObjects();
        queue.Run(kAfterLoadManagersAfterLevelLoad);
    }
    static void Destroy(const std::vector<AfterLoadQueue::Entry>& entries) {
        // The game object takes its transform along.
        for (const AfterLoadQueue::Entry& entry : entries)
            if (entry.classID == kClassGameObject) DestroyObjectWithChecks(Object::FindLoadedObject(entry.instanceID), false);
        for (const AfterLoadQueue::Entry& entry : entries)
            if (Object* object = Object::FindLoadedObject(entry.instanceID)) DestroySingleObject(object);
    }

    std::string folder, shared, level;
    std::unique_ptr<PathNamePersistentManager> manager;
    std::unique_ptr<PersistentLevelLoading> loading;
};

TEST_F(LevelFiles, ALevelKeepsAllButTheGlobalManagersAndAnAdditiveOneAlsoDropsTheLevelManagers) {
    struct Case {
        int kind;
        std::vector<int> classes;
    };
    const Case cases[] = {
        {kLevelLoadReplace, {kClassGameObject, kClassTransform, kClassRenderSettings}},
        {kLevelLoadMainData, {kClassGameObject, kClassTransform, kClassRenderSettings}},
        {kLevelLoadAdditive, {kClassGameObject, kClassTransform}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<int32_t> localIDs;
        PersistentLevelLoading::SelectLevelObjects(*manager, level.c_str(), c.kind, localIDs);
        std::vector<int> classes;
        for (int32_t localID : localIDs) classes.push_back(manager->PathAndLocalIDToClassID(level.c_str(), localID));
        std::vector<int> expected = c.classes;
        std::sort(classes.begin(), classes.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(classes, expected);
    }
}

TEST_F(LevelFiles, SharedAssetsArePersistentAndEveryLoadOfTheLevelMakesNewObjects) {
    LogCapture log;
    const int textureID = manager->PathAndLocalIDToInstanceID(shared.c_str(), 1);

    AfterLoadQueue first(kMemSerialization);
    const std::vector<AfterLoadQueue::Entry> firstRead = Read(kLevelLoadReplace, first);
    std::vector<int> expected = {kClassTexture2D, kClassGameObject, kClassTransform, kClassRenderSettings};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ClassesOf(firstRead), expected);
    for (const AfterLoadQueue::Entry& entry : firstRead) {
        SCOPED_TRACE(entry.classID);
        // Only the asset belongs to its file; the level's objects took a fresh range.
        EXPECT_EQ(entry.object->IsPersistent(), entry.classID == kClassTexture2D);
        if (entry.classID == kClassTexture2D) {
            EXPECT_EQ(entry.instanceID, textureID);
        }
    }
    Wake(first);
    // The game object found its transform through the range.
    for (const AfterLoadQueue::Entry& entry : firstRead) {
        if (entry.classID != kClassGameObject) continue;
        auto* hero = static_cast<Orvan::GameObject*>(Object::FindLoadedObject(entry.instanceID));
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hero->QueryTransform(), nullptr);
        EXPECT_EQ(hero->QueryTransform()->GetGameObjectPtr(), hero);
    }

    // Again, with the asset still loaded: only the level is read, as new objects.
    AfterLoadQueue second(kMemSerialization);
    const std::vector<AfterLoadQueue::Entry> secondRead = Read(kLevelLoadReplace, second);
    std::vector<int> levelOnly = {kClassGameObject, kClassTransform, kClassRenderSettings};
    std::sort(levelOnly.begin(), levelOnly.end());
    EXPECT_EQ(ClassesOf(secondRead), levelOnly);
    for (const AfterLoadQueue::Entry& entry : secondRead) {
        for (const AfterLoadQueue::Entry& earlier : firstRead) EXPECT_NE(entry.instanceID, earlier.instanceID);
    }
    Wake(second);
    EXPECT_TRUE(log.Messages().empty()) << log.Messages()[0];

    Destroy(secondRead);
    Destroy(firstRead);
}

TEST_F(LevelFiles, OnlyFilesHeldInMemoryAreMemoryStreams) {
    std::vector<uint8_t> bytes;
    {
        FILE* file = std::fopen(level.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        bytes.resize(size_t(std::filesystem::file_size(level)));
        ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
    }
    uint8_t* blocks[] = {bytes.data()};
    ASSERT_TRUE(manager->LoadFromMemory("BuildPlayer-Bundled", blocks, 0, bytes.size()));
    ASSERT_NE(manager->GetSerializedFile(level.c_str()), nullptr);

    EXPECT_TRUE(loading->IsMemoryStreamFile("BuildPlayer-Bundled"));
    EXPECT_FALSE(loading->IsMemoryStreamFile(level.c_str()));
    EXPECT_FALSE(loading->IsMemoryStreamFile("never heard of"));
    loading->UnloadStream(level.c_str());
    EXPECT_FALSE(manager->IsStreamLoaded(level.c_str()));
    EXPECT_TRUE(manager->IsStreamLoaded("BuildPlayer-Bundled"));
}

TEST(PlayerSerializeServices, TheManagerInstallsTheLevelFilesAndTakesThemAwayAgain) {
    PersistentManager* before = &GetPersistentManager();
    GetSerializeServices().CreatePathNamePersistentManager();
    ASSERT_TRUE(GetSerializeServices().IsPersistentManagerCreated());
    EXPECT_NE(dynamic_cast<PersistentLevelLoading*>(&GetLevelLoadingServices()), nullptr);
    GetSerializeServices().DestroyPersistentManager();
    EXPECT_FALSE(GetSerializeServices().IsPersistentManagerCreated());
    EXPECT_EQ(dynamic_cast<PersistentLevelLoading*>(&GetLevelLoadingServices()), nullptr);
    EXPECT_EQ(&GetPersistentManager(), before);
}

}  // namespace
