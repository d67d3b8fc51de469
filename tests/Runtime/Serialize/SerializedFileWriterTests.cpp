// The serialized-file writer: the layout it produces and a fresh manager
// reading it back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

namespace {

using namespace SerializeTest;

TEST(SerializedFileWriter, LayoutOfAWrittenFile) {
    const Bytes bytes = ThreeMaterialFile("three.assets");
    ASSERT_GE(bytes.size(), 64u);
    const uint32_t metadataSize = GetBE32(bytes, 0);
    const uint32_t dataOffset = GetBE32(bytes, 12);
    EXPECT_EQ(GetBE32(bytes, 4), bytes.size());
    EXPECT_EQ(GetBE32(bytes, 8), 9u);
    EXPECT_EQ(GetBE32(bytes, 16), 0u);  // little-endian, reserved zero
    EXPECT_EQ(dataOffset % 16, 0u);
    EXPECT_GE(dataOffset, 20 + metadataSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + kVersionStringAt), "4.7.2f1");
    EXPECT_EQ(GetLE32(bytes, kBuildTargetAt), 9u);
    EXPECT_EQ(GetLE32(bytes, kTypeCountAt), 0u);
    EXPECT_EQ(GetLE32(bytes, kLongIDFlagAt), 0u);
    ASSERT_EQ(GetLE32(bytes, kObjectCountAt), 3u);
    int32_t previous = 0;
    for (size_t record = 0; record < 3; ++record) {
        const int32_t localID = int32_t(GetLE32(bytes, RecordField(record, 0)));
        EXPECT_GT(localID, previous);
        previous = localID;
        EXPECT_EQ((dataOffset + GetLE32(bytes, RecordField(record, kRecordByteStart))) % 16, 0u);
        EXPECT_EQ(GetLE32(bytes, RecordField(record, kRecordTypeID)), uint32_t(kClassMaterial));
        EXPECT_EQ(GetLE32(bytes, RecordField(record, kRecordClassID)), uint32_t(kClassMaterial));  // + destroyed 0
    }
    EXPECT_EQ(GetLE32(bytes, ExternalCountAt(3)), 0u);
    // The last object ends the file.
    EXPECT_EQ(dataOffset + GetLE32(bytes, RecordField(2, kRecordByteStart)) + GetLE32(bytes, RecordField(2, kRecordByteSize)),
              bytes.size());
}

TEST(SerializedFileWriter, RefusesUnusableLocalIDs) {
    ScratchWriter writer;
    Material* a = writer.NewMaterial("a");
    Material* b = writer.NewMaterial("b");
    DynamicArray<uint8_t> out;
    struct Case {
        const char* what;
        std::vector<SerializedFileObject> objects;
    };
    const Case cases[] = {
        {"local ID 0", {{a, 0}}},
        {"negative local ID", {{a, -3}}},
        {"repeated local ID", {{a, 4}, {b, 4}}},
        {"no object", {{nullptr, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(SerializedFileWriter::WriteToMemory(writer.Manager(), "bad.assets", c.objects, out));
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    // An object already stored under another place stays there.
    writer.Write("first.assets", {{a, 1}});
    LogCapture log;
    const std::vector<SerializedFileObject> again = {{a, 2}};
    EXPECT_FALSE(SerializedFileWriter::WriteToMemory(writer.Manager(), "first.assets", again, out));
    EXPECT_EQ(log.Messages().size(), 1u);
}

class WrittenFilesTest : public ::testing::Test {
protected:
    // "shared.assets" holds the textures of "level.assets": a reference from
    // one file into the other, through the external table.
    void WriteFiles() {
        ScratchWriter writer;
        Material* shared = writer.NewMaterial("shared", 1);
        Material* hero = writer.NewMaterial("hero", 2);
        Material* villain = writer.NewMaterial("villain", 3);
        hero->m_Follow = PPtr<Object>(shared);
        hero->m_Plain = PPtr<Object>(villain);
        villain->m_Follow = PPtr<Object>(hero);
        // A runtime object no file holds: written as (0, 0).
        Material* loose = SerializeTest::NewMaterial("loose");
        villain->m_Plain = PPtr<Object>(loose);
        ASSERT_TRUE(writer.Manager().BindInstanceIDToPath(shared->GetInstanceID(), shared_.c_str(), 7));
        level = writer.Write(level_.c_str(), {{villain, 20}, {hero, 10}});
        sharedBytes = writer.Write(shared_.c_str(), {{shared, 7}});
        DestroySingleObject(loose);
    }
    void TearDown() override {
        DestroyLoaded(loaded);
        manager.reset();
    }
    Material* Load(const std::string& path, int32_t localID) {
        const int id = manager->PathAndLocalIDToInstanceID(path.c_str(), localID);
        loaded.push_back(id);
        return static_cast<Material*>(manager->LoadObject(id));
    }
    void ExpectLevelReadsBack() {
        Material* hero = Load(level_, 10);
        ASSERT_NE(hero, nullptr);
        EXPECT_STREQ(hero->GetName(), "hero");
        EXPECT_EQ(hero->m_Value, 2);
        loaded.push_back(hero->m_Follow.GetInstanceID());
        loaded.push_back(hero->m_Plain.GetInstanceID());
        auto* shared = static_cast<Material*>(hero->m_Follow.Get());
        ASSERT_NE(shared, nullptr);
        EXPECT_STREQ(shared->GetName(), "shared");
        EXPECT_EQ(hero->m_Follow.GetInstanceID(), manager->PathAndLocalIDToInstanceID(shared_.c_str(), 7));
        auto* villain = static_cast<Material*>(hero->m_Plain.Get());
        ASSERT_NE(villain, nullptr);
        EXPECT_EQ(villain->m_Follow.GetInstanceID(), hero->GetInstanceID());
        EXPECT_EQ(villain->m_Plain.GetInstanceID(), 0);
    }

    TempFolder folder;
    const std::string level_ = folder.File("level.assets");
    const std::string shared_ = folder.File("shared.assets");
    Bytes level, sharedBytes;
    std::unique_ptr<PathNamePersistentManager> manager;
    std::vector<int> loaded;
};

TEST_F(WrittenFilesTest, ExternalsAreWrittenInOrderOfFirstReference) {
    WriteFiles();
    ASSERT_EQ(GetLE32(level, ExternalCountAt(2)), 1u);
    // Skipped string, zero GUID, type 0, then the path.
    const size_t at = ExternalCountAt(2) + 4;
    EXPECT_EQ(level[at], 0);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(level[at + 1 + i], 0) << i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(level.data()) + at + 21), shared_);
    EXPECT_EQ(GetLE32(sharedBytes, ExternalCountAt(1)), 0u);
}

TEST_F(WrittenFilesTest, AFreshManagerReadsThemFromDisk) {
    WriteFiles();
    folder.Write("level.assets", level);
    folder.Write("shared.assets", sharedBytes);
    manager = std::make_unique<PathNamePersistentManager>(2);
    LogCapture log;
    ExpectLevelReadsBack();
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(WrittenFilesTest, AFreshManagerReadsThemFromMemory) {
    WriteFiles();
    MemoryBlocks levelBlocks(level, 32);
    MemoryBlocks sharedBlocks(sharedBytes);
    manager = std::make_unique<PathNamePersistentManager>(2);
    LogCapture log;
    ASSERT_TRUE(manager->LoadFromMemory(level_.c_str(), levelBlocks.Blocks(), 32, levelBlocks.Length()));
    ASSERT_TRUE(manager->LoadFromMemory(shared_.c_str(), sharedBlocks.Blocks(), 0, sharedBlocks.Length()));
    ExpectLevelReadsBack();
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(WrittenFilesTest, WritingTheSameObjectsAgainGivesTheSameBytes) {
    WriteFiles();
    folder.Write("level.assets", level);
    folder.Write("shared.assets", sharedBytes);
    manager = std::make_unique<PathNamePersistentManager>(2);
    Material* hero = Load(level_, 10);
    ASSERT_NE(hero, nullptr);
    loaded.push_back(hero->m_Plain.GetInstanceID());
    auto* villain = static_cast<Material*>(hero->m_Plain.Get());
    ASSERT_NE(villain, nullptr);
    DynamicArray<uint8_t> again;
    const std::vector<SerializedFileObject> objects = {{hero, 10}, {villain, 20}};
    ASSERT_TRUE(SerializedFileWriter::WriteToMemory(*manager, level_.c_str(), objects, again));
    EXPECT_EQ(Bytes(again.begin(), again.end()), level);
    // Writing closed the stream; it reopens from disk on demand.
    EXPECT_FALSE(manager->IsStreamLoaded(level_.c_str()));
    ASSERT_TRUE(SerializedFileWriter::WriteToFile(*manager, level_.c_str(), objects, level_.c_str()));
    EXPECT_EQ(manager->PathAndLocalIDToClassID(level_.c_str(), 20), kClassMaterial);
}

}  // namespace
