// Batch loads on a loading thread, integration on the main thread and the
// handshake between them. Budgets are measured on the virtual clock, which
// the objects' after-load hooks advance.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Host/Clock.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

namespace {

using namespace SerializeTest;

// A file of `count` Materials with local IDs 1..count ("m1", "m2", ...).
Bytes MaterialsFile(const char* path, int count) {
    ScratchWriter writer;
    std::vector<SerializedFileObject> objects;
    for (int i = 1; i <= count; ++i) {
        const std::string tag = "m" + std::to_string(i);
        objects.push_back({writer.NewMaterial(tag.c_str(), i), i});
    }
    DynamicArray<uint8_t> out;
    EXPECT_TRUE(SerializedFileWriter::WriteToMemory(writer.Manager(), path, objects, out));
    return Bytes(out.begin(), out.end());
}

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearHookLog();
        ThreadedHookCount() = 0;
    }
    void TearDown() override {
        Material::s_OnAfterLoad = nullptr;
        Material::s_OnAfterLoadThreaded = nullptr;
        if (manager) manager->IntegrateAllThreadedObjects();
        DestroyLoaded(ids);
        manager.reset();
    }
    // The file is written before the manager exists; its objects' IDs are
    // handed out (2, 4, ...) unless told otherwise.
    void Start(int count, bool handOutIDs = true) {
        path = folder.Write("materials.assets", MaterialsFile(folder.File("materials.assets").c_str(), count));
        manager = std::make_unique<PathNamePersistentManager>(2);
        ids.clear();
        if (handOutIDs)
            for (int i = 1; i <= count; ++i) ids.push_back(manager->PathAndLocalIDToInstanceID(path.c_str(), i));
    }

    TempFolder folder;
    std::string path;
    std::unique_ptr<PathNamePersistentManager> manager;
    std::vector<int> ids;
};

TEST_F(LoadingTest, APreallocatedFileTakesItsIDsByArithmetic) {
    {
        ScratchWriter writer;
        Material* one = writer.NewMaterial("one");
        Material* two = writer.NewMaterial("two");
        Material* five = writer.NewMaterial("five");
        one->m_Follow = PPtr<Object>(five);
        path = folder.Write("level.assets",
                            writer.Write(folder.File("level.assets").c_str(), {{one, 1}, {two, 2}, {five, 5}}));
    }
    manager = std::make_unique<PathNamePersistentManager>(2);
    manager->RaiseInstanceIDCounters();
    ASSERT_EQ(manager->GetInstanceIDCounter(), 10000);

    std::vector<int32_t> localIDs, outIDs;
    float fraction = 0;
    LoadProgress progress{&fraction, 1.0f, 0.0f, 0.0f};
    EXPECT_FALSE(manager->LoadFileCompletelyThreaded(path.c_str(), localIDs, outIDs, -1, true, &progress));
    EXPECT_EQ(localIDs, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(outIDs, (std::vector<int32_t>{10004, 10006, 10012}));
    EXPECT_EQ(manager->GetInstanceIDCounter(), 10012);
    EXPECT_EQ(progress.total, 3.0f);
    EXPECT_EQ(fraction, 1.0f);
    ids.assign(outIDs.begin(), outIDs.end());

    manager->IntegrateAllThreadedObjects();
    auto* loadedOne = static_cast<Material*>(Object::FindLoadedObject(10004));
    ASSERT_NE(loadedOne, nullptr);
    EXPECT_FALSE(loadedOne->IsPersistent());
    EXPECT_EQ(loadedOne->m_Follow.GetInstanceID(), 10012);
    // Nothing maps them back to the file once the range is gone.
    LogCapture log;
    EXPECT_FALSE(manager->ReloadFromDisk(loadedOne));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Trying to reload asset from disk that is not stored on disk"}));
    EXPECT_EQ(manager->PathAndLocalIDToInstanceID(path.c_str(), 1), 10014);
}

TEST_F(LoadingTest, AFileThatRepeatsALocalIDMakesNoObject) {
    Bytes bytes = ThreeMaterialFile(folder.File("repeat.assets").c_str());
    PutLE32(bytes, RecordField(1, 0), GetLE32(bytes, RecordField(0, 0)));  // 1, 1, 5
    path = folder.Write("repeat.assets", bytes);
    manager = std::make_unique<PathNamePersistentManager>(2);
    int afterLoads = 0;
    Material::s_OnAfterLoad = [&](Material&, int) { ++afterLoads; };
    std::vector<int> before;
    Object::FindAllDerivedObjectIDs(kClassMaterial, &before, false);

    std::vector<int32_t> localIDs, outIDs;
    LogCapture log;
    manager->LoadFileCompletelyThreaded(path.c_str(), localIDs, outIDs, -1, false, nullptr);
    manager->IntegrateAllThreadedObjects();
    EXPECT_TRUE(localIDs.empty());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Failed to read file '" + path + "' because it is corrupted."}));
    std::vector<int> after;
    Object::FindAllDerivedObjectIDs(kClassMaterial, &after, false);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(afterLoads, 0);
    ids.assign(outIDs.begin(), outIDs.end());
}

TEST_F(LoadingTest, PreallocatedIDsThatCannotBeInstanceIDsAreLeftOut) {
    Start(2, false);
    std::vector<int32_t> localIDs = {1, -4, 0x7FFFFFF0, 2};
    std::vector<int32_t> outIDs;
    LogCapture log;
    manager->LoadFileCompletelyThreaded(path.c_str(), localIDs, outIDs, 4, true, nullptr);
    EXPECT_EQ(outIDs, (std::vector<int32_t>{4, 0, 0, 6}));
    EXPECT_EQ(manager->GetInstanceIDCounter(), 6);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Failed to read file '" + path + "' because it is corrupted."}));
    ids.assign({4, 6});
}

TEST_F(LoadingTest, NothingIsIntegratedWhileIntegrationIsNotAllowed) {
    Start(3);
    manager->LoadObjectsThreaded(ids.data(), int(ids.size()), nullptr);
    EXPECT_EQ(ThreadedHookCount().load(), 3);
    EXPECT_TRUE(manager->HasObjectsToIntegrate());
    EXPECT_FALSE(manager->IsIntegrationAllowed());
    manager->IntegrateThreadedObjects(1000.0);
    EXPECT_TRUE(HookLog().empty());
    for (int id : ids) {
        EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
        EXPECT_NE(manager->FindThreadLoadedObject(id), nullptr);
        EXPECT_TRUE(manager->IsThreadLoading(id));
        EXPECT_TRUE(manager->IsObjectAvailable(id));
    }
    // Everything at once, entered in the map first.
    manager->IntegrateAllThreadedObjects();
    EXPECT_FALSE(manager->HasObjectsToIntegrate());
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Material[m1].AfterLoad3", "Material[m2].AfterLoad3",
                                                   "Material[m3].AfterLoad3"}));
    for (int id : ids) EXPECT_NE(Object::FindLoadedObject(id), nullptr);
}

TEST_F(LoadingTest, LoadingOnTheMainThreadIntegratesAThreadedLoad) {
    Start(2);
    Object* threaded = manager->LoadObjectThreaded(ids[0]);
    ASSERT_NE(threaded, nullptr);
    EXPECT_EQ(manager->LoadObjectThreaded(ids[0]), threaded);
    EXPECT_EQ(Object::FindLoadedObject(ids[0]), nullptr);
    EXPECT_EQ(manager->LoadObject(ids[0]), threaded);
    EXPECT_EQ(Object::FindLoadedObject(ids[0]), threaded);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Material[m1].AfterLoad3"}));
    EXPECT_FALSE(manager->HasObjectsToIntegrate());
    // Already loaded: the threaded load hands it out as it is.
    EXPECT_EQ(manager->LoadObjectThreaded(ids[0]), threaded);
    EXPECT_FALSE(manager->HasObjectsToIntegrate());
}

TEST_F(LoadingTest, BatchesSkipWhatIsLoadedOrBeingLoaded) {
    Start(3);
    // m1's threaded hook resolves m3 while the batch runs.
    Material::s_OnAfterLoadThreaded = [&](Material& material) {
        if (std::string(material.GetName()) == "m1") manager->LoadObjectThreaded(ids[2]);
    };
    ASSERT_NE(manager->LoadObject(ids[1]), nullptr);
    float fraction = 0;
    LoadProgress progress{&fraction, 0.5f, 3.0f, 0.0f};
    manager->LoadObjectsThreaded(ids.data(), 3, &progress);
    // m1 and m3 were read once each; m2 was already loaded.
    EXPECT_EQ(ThreadedHookCount().load(), 2);
    EXPECT_EQ(progress.done, 3.0f);
    EXPECT_EQ(fraction, 0.5f);
    EXPECT_FALSE(manager->IsThreadLoading(ids[1]));
    EXPECT_NE(manager->FindThreadLoadedObject(ids[2]), nullptr);

    // An empty total reads as done.
    float empty = 0;
    LoadProgress none{&empty, 1.0f, 0.0f, 0.0f};
    manager->LoadObjectsThreaded(ids.data() + 1, 1, &none);
    EXPECT_EQ(empty, 1.0f);
    EXPECT_EQ(none.done, 0.0f);
}

TEST_F(LoadingTest, ABatchOnALoadingThreadIsIntegratedWithinTheBudget) {
    Start(7);
    bool locksFreeDuringHook = false;
    Material::s_OnAfterLoad = [&](Material& material, int) {
        host::DefaultVirtualClock().advance(1000000);  // 1 ms
        if (std::string(material.GetName()) == "m1") {
            // The hook runs with neither the integration lock nor the main lock held.
            std::thread probe([&] {
                locksFreeDuringHook = !manager->GetIntegrationMutex().IsLocked() && !manager->GetMutex().IsLocked();
            });
            probe.join();
        }
    };

    struct Loader {
        PathNamePersistentManager* manager;
        const std::vector<int>* ids;
        std::atomic<bool> done{false};
        static void* Run(void* self) {
            auto* loader = static_cast<Loader*>(self);
            loader->manager->LoadObjectsThreaded(loader->ids->data(), int(loader->ids->size()), nullptr);
            loader->manager->AllowIntegrationAndWait();
            loader->done = true;
            return nullptr;
        }
    } loader{manager.get(), &ids};
    Thread thread;
    thread.Run(&Loader::Run, &loader);
    // The loader has read everything, allowed integration and waits until
    // the list drains.
    while (!manager->IsIntegrationAllowed()) std::this_thread::yield();
    EXPECT_EQ(ThreadedHookCount().load(), 7);

    std::vector<size_t> perCall;
    for (double budget : {0.0025, -1.0, 0.0025, 100.0}) {
        const size_t before = HookLog().size();
        manager->IntegrateThreadedObjects(budget);
        perCall.push_back(HookLog().size() - before);
    }
    // Beyond 2.5 ms after the third object; at least one whatever the budget.
    EXPECT_EQ(perCall, (std::vector<size_t>{3, 1, 3, 0}));
    EXPECT_TRUE(locksFreeDuringHook);
    EXPECT_FALSE(manager->HasObjectsToIntegrate());
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(HookLog()[size_t(i)], "Material[m" + std::to_string(i + 1) + "].AfterLoad3");
        EXPECT_NE(Object::FindLoadedObject(ids[size_t(i)]), nullptr);
    }

    thread.WaitForExit();
    EXPECT_TRUE(loader.done);
    EXPECT_FALSE(manager->IsIntegrationAllowed());
}

// Both threads at full speed: the loader reads a whole file while the main
// thread integrates and loads objects of another file on demand.
TEST_F(LoadingTest, LoadingAndIntegratingConcurrently) {
    Start(40);
    const std::string other = folder.Write("other.assets", MaterialsFile(folder.File("other.assets").c_str(), 10));
    std::vector<int> otherIDs;
    for (int i = 1; i <= 10; ++i) otherIDs.push_back(manager->PathAndLocalIDToInstanceID(other.c_str(), i));

    struct Loader {
        PathNamePersistentManager* manager;
        std::string path;
        std::vector<int32_t> localIDs, outIDs;
        std::atomic<bool> done{false};
        static void* Run(void* self) {
            auto* loader = static_cast<Loader*>(self);
            for (int round = 0; round < 2; ++round) {
                loader->manager->LoadFileCompletelyThreaded(loader->path.c_str(), loader->localIDs, loader->outIDs, -1,
                                                            false, nullptr);
                loader->manager->AllowIntegrationAndWait();
            }
            loader->done = true;
            return nullptr;
        }
    } loader{manager.get(), path, {}, {}};
    Thread thread;
    thread.Run(&Loader::Run, &loader);
    size_t next = 0;
    while (!loader.done) {
        manager->IntegrateThreadedObjects(0.001);
        if (next < otherIDs.size()) {
            EXPECT_NE(PPtr<Object>::Resolve(otherIDs[next++]), nullptr);
        }
        Thread::Sleep(0.0005);
    }
    thread.WaitForExit();
    for (; next < otherIDs.size(); ++next) EXPECT_NE(PPtr<Object>::Resolve(otherIDs[next]), nullptr);
    // Read once: the second round finds them all loaded.
    EXPECT_EQ(ThreadedHookCount().load(), 40);
    for (int id : ids) EXPECT_NE(Object::FindLoadedObject(id), nullptr);
    ids.insert(ids.end(), otherIDs.begin(), otherIDs.end());
}

}  // namespace
