// Paths, streams, instance IDs and on-demand loading of the persistent manager.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/ResourceImage.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

namespace {

using namespace SerializeTest;

// Where "one" keeps its plain reference (m_Follow is at 36).
constexpr size_t kPlainAt = 44;

class PersistentManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ClearHookLog(); }
    void TearDown() override {
        DestroyLoaded(loaded);
        manager.reset();
    }
    void StartManager() { manager = std::make_unique<PathNamePersistentManager>(2); }
    Object* Load(const std::string& path, int32_t localID) {
        const int id = manager->PathAndLocalIDToInstanceID(path.c_str(), localID);
        loaded.push_back(id);
        return manager->LoadObject(id);
    }
    static size_t ObjectStart(const Bytes& bytes, size_t record) {
        return GetBE32(bytes, 12) + GetLE32(bytes, RecordField(record, kRecordByteStart));
    }

    TempFolder folder;
    std::unique_ptr<PathNamePersistentManager> manager;
    std::vector<int> loaded;
};

TEST_F(PersistentManagerTest, InstanceIDsAreEvenFromTwoAndJumpAfterTheManagers) {
    StartManager();
    EXPECT_EQ(&GetPersistentManager(), manager.get());
    EXPECT_EQ(GetPathNamePersistentManager(), manager.get());
    EXPECT_EQ(manager->PathAndLocalIDToInstanceID("a.assets", 1), 2);
    EXPECT_EQ(manager->PathAndLocalIDToInstanceID("b.assets", 1), 4);
    // One index for paths differing in letter case; the first spelling stays.
    EXPECT_EQ(manager->PathAndLocalIDToInstanceID("A.ASSETS", 1), 2);
    EXPECT_EQ(manager->GetOrAddPathIndex("A.Assets", false), manager->GetOrAddPathIndex("a.assets", false));
    EXPECT_EQ(manager->IndexToPathName(manager->GetOrAddPathIndex("a.assets", false)), "a.assets");
    EXPECT_EQ(manager->GetOrAddPathIndex("never.assets", false), -1);
    // Bound for the run, whether or not the object is ever loaded.
    EXPECT_EQ(manager->PathAndLocalIDToInstanceID("a.assets", 1), 2);
    manager->RaiseInstanceIDCounters();
    EXPECT_EQ(manager->PathAndLocalIDToInstanceID("c.assets", 1), 10002);
    manager->RaiseInstanceIDCounters();
    EXPECT_EQ(manager->PathAndLocalIDToInstanceID("c.assets", 2), 10004);

    EngineString path;
    int32_t localID = 0;
    ASSERT_TRUE(manager->InstanceIDToPathAndLocalID(4, path, localID));
    EXPECT_EQ(path, "b.assets");
    EXPECT_EQ(localID, 1);
    EXPECT_TRUE(manager->RemoveFileObjectIDs("b.assets"));
    EXPECT_FALSE(manager->InstanceIDToPathAndLocalID(4, path, localID));
    EXPECT_FALSE(manager->RemoveFileObjectIDs("never.assets"));

    manager.reset();
    EXPECT_EQ(GetPathNamePersistentManager(), nullptr);
}

TEST_F(PersistentManagerTest, PathRemapsKeepTheFirstAndIgnoreCase) {
    StartManager();
    manager->SetPathRemap("Library/Orvan Default Resources", "/data/first");
    manager->SetPathRemap("library/orvan default resources", "/data/second");
    EXPECT_STREQ(manager->FindPathRemap("LIBRARY/orvan default resources"), "/data/first");
    EXPECT_EQ(manager->RemapToAbsolutePath("library/orvan default resources"), "/data/first");
    EXPECT_EQ(manager->RemapToAbsolutePath("/abs/file"), "/abs/file");
    manager->SetPathRemap("library/ORVAN default resources", "");
    EXPECT_EQ(manager->FindPathRemap("library/orvan default resources"), nullptr);

    EXPECT_TRUE(IsBuiltinResourcesPath("Library/orvan default resources"));
    EXPECT_TRUE(IsBuiltinResourcesPath("library/orvan_web_old"));
    EXPECT_TRUE(IsBuiltinResourcesPath("library/orvan editor resources"));
    EXPECT_FALSE(IsBuiltinResourcesPath("library/orvan default resources2"));
}

TEST_F(PersistentManagerTest, ObjectsLoadOnDemandWithTheirReferences) {
    const std::string path = folder.File("three.assets");
    folder.Write("three.assets", ThreeMaterialFile(path.c_str()));
    StartManager();
    EXPECT_FALSE(manager->IsStreamLoaded(path.c_str()));

    LogCapture log;
    auto* one = static_cast<Material*>(Load(path, 1));
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(manager->IsStreamLoaded(path.c_str()));
    EXPECT_EQ(Object::FindLoadedObject(one->GetInstanceID()), one);
    EXPECT_TRUE(one->IsPersistent());
    EXPECT_EQ(one->m_Value, 10);
    EXPECT_EQ(one->m_Text, "abc");
    EXPECT_EQ(one->m_Numbers, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(one->m_Blob, (std::vector<uint8_t>{9, 8, 7, 6, 5}));
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Material[one].AfterLoad1"}));
    // References are instance IDs of the same file's objects, loaded on use.
    EXPECT_EQ(one->m_Follow.GetInstanceID(), manager->PathAndLocalIDToInstanceID(path.c_str(), 2));
    loaded.push_back(one->m_Plain.GetInstanceID());
    auto* five = static_cast<Material*>(one->m_Plain.Get());
    ASSERT_NE(five, nullptr);
    EXPECT_STREQ(five->GetName(), "five");
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_EQ(manager->PathAndLocalIDToClassID(path.c_str(), 2), kClassMaterial);
    EXPECT_EQ(manager->PathAndLocalIDToClassID(path.c_str(), 3), -1);
    EXPECT_EQ(manager->PathAndLocalIDToClassID(folder.File("missing").c_str(), 1), -1);
    EXPECT_TRUE(manager->IsObjectAvailable(manager->PathAndLocalIDToInstanceID(path.c_str(), 2)));
    EXPECT_FALSE(manager->IsObjectAvailable(manager->PathAndLocalIDToInstanceID(path.c_str(), 3)));
    EXPECT_EQ(manager->LoadObject(manager->PathAndLocalIDToInstanceID(path.c_str(), 3)), nullptr);
    EXPECT_EQ(manager->LoadObject(999998), nullptr);

    std::set<int> ids;
    manager->GetLoadedInstanceIDsAtPath(path.c_str(), ids);
    EXPECT_EQ(ids, (std::set<int>{one->GetInstanceID(), five->GetInstanceID()}));

    // The manager table's view of the same file.
    std::vector<int> localIDs;
    EXPECT_TRUE(manager->GetLocalIDsOfFile(path.c_str(), localIDs));
    EXPECT_EQ(localIDs, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(manager->GetClassIDOfObject(path.c_str(), 5), kClassMaterial);
    EXPECT_EQ(manager->GetInstanceIDOfObject(path.c_str(), 5), five->GetInstanceID());
    EXPECT_EQ(manager->GetInstanceIDOfObject(path.c_str(), 4), 0);
}

TEST_F(PersistentManagerTest, ReferencePairsConvertRelativeToTheirFile) {
    const std::string path = folder.File("refs.assets");
    const Bytes original = ThreeMaterialFile(path.c_str());
    struct Case {
        const char* what;
        int32_t fileID, pathID;
        int expectedLocalID;  // in this file; 0: instance ID 0
    };
    const Case cases[] = {
        {"(0, 0)", 0, 0, 0},
        {"(0, 7)", 0, 7, 7},
        {"(3, 7) without a third external", 3, 7, 0},
        {"(0, 5)", 0, 5, 5},
    };
    StartManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = original;
        const size_t start = ObjectStart(bytes, 0);
        PutLE32(bytes, start + kPlainAt, uint32_t(c.fileID));
        PutLE32(bytes, start + kPlainAt + 4, uint32_t(c.pathID));
        // Destroying marks the object destroyed in its open file: close it after.
        DestroyLoaded(loaded);
        loaded.clear();
        manager->UnloadStream(path.c_str());
        folder.Write("refs.assets", bytes);
        auto* one = static_cast<Material*>(Load(path, 1));
        ASSERT_NE(one, nullptr);
        const int expected = c.expectedLocalID ? manager->PathAndLocalIDToInstanceID(path.c_str(), c.expectedLocalID) : 0;
        EXPECT_EQ(one->m_Plain.GetInstanceID(), expected);
    }
}

TEST_F(PersistentManagerTest, DestroyingAPersistentObjectDetachesItFromItsFile) {
    const std::string path = folder.File("three.assets");
    folder.Write("three.assets", ThreeMaterialFile(path.c_str()));
    StartManager();
    Object* two = Load(path, 2);
    ASSERT_NE(two, nullptr);
    const int id = two->GetInstanceID();
    DestroySingleObject(two);
    SerializedFile* file = nullptr;
    {
        MutexLock lock(manager->GetMutex());
        file = manager->GetSerializedFile(path.c_str());
    }
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->IsAvailable(2));
    EXPECT_TRUE(file->IsDirty());
    EXPECT_FALSE(manager->IsObjectAvailable(id));
    EXPECT_EQ(manager->LoadObject(id), nullptr);

    // Mode 0 only forgets the ID and clears the bit.
    Object* five = Load(path, 5);
    ASSERT_NE(five, nullptr);
    manager->MakeObjectUnpersistent(five->GetInstanceID(), 0);
    EXPECT_FALSE(five->IsPersistent());
    EXPECT_TRUE(file->IsAvailable(5));
    EngineString name;
    int32_t localID = 0;
    EXPECT_FALSE(manager->InstanceIDToPathAndLocalID(five->GetInstanceID(), name, localID));
}

TEST_F(PersistentManagerTest, ReloadFromDiskRereadsAndReportsWhatIsNotOnDisk) {
    const std::string path = folder.File("three.assets");
    folder.Write("three.assets", ThreeMaterialFile(path.c_str()));
    StartManager();
    auto* one = static_cast<Material*>(Load(path, 1));
    ASSERT_NE(one, nullptr);
    one->m_Value = 99;
    ClearHookLog();
    EXPECT_TRUE(manager->ReloadFromDisk(one));
    EXPECT_EQ(one->m_Value, 10);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Material[one].AfterLoad1"}));

    Material* runtime = NewMaterial("runtime");
    const int runtimeID = runtime->GetInstanceID();
    LogCapture log;
    EXPECT_FALSE(manager->ReloadFromDisk(runtime));
    const int missing = manager->PathAndLocalIDToInstanceID(folder.File("gone.assets").c_str(), 1);
    runtime->SetInstanceID(missing);
    EXPECT_FALSE(manager->ReloadFromDisk(runtime));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Trying to reload asset from disk that is not stored on disk",
                                                        "Trying to reload asset but can't find object on disk"}));
    runtime->SetInstanceID(runtimeID);
    DestroySingleObject(runtime);
}

TEST_F(PersistentManagerTest, ExplicitMemoryAndOnDemandStreams) {
    const std::string onDemand = folder.File("demand.assets");
    folder.Write("demand.assets", ThreeMaterialFile(onDemand.c_str()));
    const std::string actual = folder.Write("actual.bin", ThreeMaterialFile("explicit.assets"));
    MemoryBlocks blocks(ThreeMaterialFile("memory.assets"), 16);
    StartManager();

    LogCapture log;
    EXPECT_TRUE(manager->LoadExternalStream("explicit.assets", actual.c_str()));
    EXPECT_TRUE(manager->IsStreamLoadedExplicitly("explicit.assets"));
    // Loading it again replaces the open file.
    EXPECT_TRUE(manager->LoadExternalStream("explicit.assets", actual.c_str()));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Tryng to load a stream which is already loaded."}));
    EXPECT_FALSE(manager->LoadExternalStream("other.assets", folder.File("missing").c_str()));
    EXPECT_FALSE(manager->IsStreamLoaded("other.assets"));

    EXPECT_TRUE(manager->LoadFromMemory("memory.assets", blocks.Blocks(), 16, blocks.Length()));
    EXPECT_FALSE(manager->LoadFromMemory("broken.assets", blocks.Blocks(), 15, blocks.Length()));
    ASSERT_NE(Load(onDemand, 1), nullptr);
    ASSERT_NE(Load("memory.assets", 5), nullptr);
    ASSERT_NE(Load("explicit.assets", 2), nullptr);

    log.Clear();
    manager->UnloadNonDirtyStreams();
    EXPECT_EQ(log.Output(),
              "Unloading 1 Unused Serialized files (Serialized files now loaded: 2 / Dirty serialized files: 0)\n");
    EXPECT_FALSE(manager->IsStreamLoaded(onDemand.c_str()));
    EXPECT_TRUE(manager->IsStreamLoaded("memory.assets"));
    EXPECT_TRUE(manager->IsStreamLoaded("explicit.assets"));
    // IDs stay mapped: the file reopens on the next load.
    ASSERT_NE(Load(onDemand, 2), nullptr);
    EXPECT_TRUE(manager->IsStreamLoaded(onDemand.c_str()));

    manager->UnloadStream("explicit.assets");
    EXPECT_FALSE(manager->IsStreamLoaded("explicit.assets"));
    EXPECT_FALSE(manager->IsStreamLoadedExplicitly("explicit.assets"));
}

TEST_F(PersistentManagerTest, ResourceImagesBesideAFileAreOpenedWithIt) {
    const std::string path = folder.File("images.assets");
    folder.Write("images.assets", ThreeMaterialFile(path.c_str()));
    folder.Write("images.assets.res", Bytes{1, 2, 3});
    folder.Write("images.assets.resS", Bytes{4, 5, 6, 7});
    StartManager();
    MutexLock lock(manager->GetMutex());
    SerializedFile* file = manager->GetSerializedFile(path.c_str());
    ASSERT_NE(file, nullptr);
    const ResourceImageGroup& images = file->GetResourceImages();
    EXPECT_EQ(images.images[kResourceImageGPU], nullptr);
    ASSERT_NE(images.images[kResourceImageDefault], nullptr);
    EXPECT_EQ(images.images[kResourceImageDefault]->GetSize(), 3u);
    ASSERT_NE(images.images[kResourceImageStreamed], nullptr);
    EXPECT_EQ(images.images[kResourceImageStreamed]->GetData(), nullptr);
    EXPECT_EQ(std::string(images.images[kResourceImageStreamed]->GetPath().c_str()), path + ".resS");
}

TEST_F(PersistentManagerTest, BuiltinResourcesOpenWithoutTheVersionCheckAndHidden) {
    Bytes bytes = ThreeMaterialFile("library/orvan default resources");
    bytes[kVersionStringAt] = 'x';
    const std::string actual = folder.Write("default resources", bytes);
    StartManager();
    manager->SetPathRemap("library/orvan default resources", actual.c_str());
    LogCapture log;
    Object* one = Load("Library/orvan default resources", 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetHideFlags(), 0xF);
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
