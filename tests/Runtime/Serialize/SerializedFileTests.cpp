// The serialized file's header, metadata, object table and object reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

namespace {

using namespace SerializeTest;

const char* const kCorrupted = "Failed to read file 'none' because it is corrupted.";

// Opens bytes held in memory at an offset.
struct OpenedFile {
    explicit OpenedFile(const Bytes& bytes, uint32_t options = kTransferLoadedFromSerializedFile, size_t offset = 0)
        : blocks(bytes, offset) {
        opened = file.InitializeMemoryBlocks(blocks.Blocks(), blocks.Length(), offset, options);
    }
    MemoryBlocks blocks;
    SerializedFile file;
    bool opened = false;
};

const Bytes& ThreeMaterials() {
    static const Bytes bytes = ThreeMaterialFile("three.assets");
    return bytes;
}

// A version-9 file by hand: 8-byte path IDs with the long-ID flag, one
// object record per ID, no data.
Bytes LongIDFile(const std::vector<uint64_t>& pathIDs) {
    Bytes metadata;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) metadata.push_back(uint8_t(v >> (8 * i)));
    };
    for (char c : std::string("4.7.2f1")) metadata.push_back(uint8_t(c));
    metadata.push_back(0);
    put32(9);  // build target
    put32(0);  // type count
    put32(1);  // long IDs
    put32(uint32_t(pathIDs.size()));
    for (uint64_t id : pathIDs) {
        put32(uint32_t(id));
        put32(uint32_t(id >> 32));
        put32(0);  // start
        put32(0);  // size
        put32(kClassMaterial);
        metadata.push_back(uint8_t(kClassMaterial));
        metadata.push_back(0);
        metadata.push_back(0);
        metadata.push_back(0);
    }
    put32(0);              // externals
    metadata.push_back(0);  // trailing string
    Bytes file(20, 0);
    PutBE32(file, 0, uint32_t(metadata.size()));
    PutBE32(file, 4, uint32_t(20 + metadata.size()));
    PutBE32(file, 8, 9);
    PutBE32(file, 12, uint32_t(20 + metadata.size()));
    file.insert(file.end(), metadata.begin(), metadata.end());
    return file;
}

// The same objects with the metadata at the end of the file, as versions
// before 9 keep it: a flag byte, then the metadata; object starts count from
// the start of the file.
Bytes WithTrailingMetadata(const Bytes& v9, uint32_t version, const Bytes* replacedMetadata = nullptr) {
    const uint32_t metadataSize = GetBE32(v9, 0);
    const uint32_t dataOffset = GetBE32(v9, 12);
    Bytes metadata = replacedMetadata ? *replacedMetadata
                                      : Bytes(v9.begin() + kHeaderSize, v9.begin() + kHeaderSize + metadataSize);
    if (!replacedMetadata) {
        const uint32_t count = GetLE32(metadata, kObjectCountAt - kHeaderSize);
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = RecordField(i, kRecordByteStart) - kHeaderSize;
            PutLE32(metadata, at, GetLE32(metadata, at) + dataOffset);
        }
    }
    Bytes file(v9.begin(), v9.end());
    std::fill(file.begin(), file.begin() + dataOffset, 0);
    file.push_back(0);  // little-endian
    file.insert(file.end(), metadata.begin(), metadata.end());
    PutBE32(file, 0, uint32_t(metadata.size() + 1));
    PutBE32(file, 4, uint32_t(file.size()));
    PutBE32(file, 8, version);
    return file;
}

TEST(SerializedFile, OlderVersionsKeepTheMetadataAtTheEnd) {
    OpenedFile opened(WithTrailingMetadata(ThreeMaterials(), 8));
    ASSERT_TRUE(opened.opened);
    Object* object = nullptr;
    opened.file.ReadObject(5, 424260, kLoadOnMainThread, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetName(), "five");
    DestroySingleObject(object);

    // Version 6 has no engine version string: the check compares an empty
    // one and fails, unless it is skipped for a built-in resources file.
    Bytes metadata;
    // Type count, object count, then one record: local ID 1, start 20, size
    // 0, type ID; the class ID and the destroyed flag follow as 16 bits.
    for (uint32_t word : {0u, 1u, 1u, 20u, 0u, uint32_t(kClassMaterial)})
        for (int i = 0; i < 4; ++i) metadata.push_back(uint8_t(word >> (8 * i)));
    for (uint8_t byte : {uint8_t(kClassMaterial), uint8_t(0), uint8_t(0), uint8_t(0)}) metadata.push_back(byte);
    for (int i = 0; i < 4; ++i) metadata.push_back(0);  // externals
    metadata.push_back(0);                             // trailing string
    const Bytes v6 = WithTrailingMetadata(ThreeMaterials(), 6, &metadata);
    {
        LogCapture log;
        OpenedFile refused(v6);
        EXPECT_FALSE(refused.opened);
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                      "Invalid serialized file version. File: \"none\". Expected version: 4.7.2f1. "
                                      "Actual version: .",
                                      kCorrupted}));
    }
    OpenedFile builtin(v6, kTransferBuiltinResourcesFile | kTransferLoadedFromSerializedFile);
    EXPECT_TRUE(builtin.opened);
    EXPECT_EQ(builtin.file.GetBuildTarget(), -2);
}

TEST(SerializedFile, HeaderFaultsFailWithoutAMessage) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        size_t offset;
    };
    const Case cases[] = {
        {"19 bytes", [](Bytes& b) { b.resize(19); }, 0},
        {"version 1", [](Bytes& b) { PutBE32(b, 8, 1); }, 0},
        {"version 10", [](Bytes& b) { PutBE32(b, 8, 10); }, 0},
        {"big-endian flag 2", [](Bytes& b) { b[16] = 2; }, 0},
        {"metadata size 0xFFFFFFFF", [](Bytes& b) { PutBE32(b, 0, 0xFFFFFFFFu); }, 0},
        {"metadata beyond the file", [](Bytes& b) { PutBE32(b, 0, GetBE32(b, 4)); }, 0},
        {"file size beyond the data", [](Bytes& b) { PutBE32(b, 4, uint32_t(b.size() + 1)); }, 0},
        {"data offset beyond the file size", [](Bytes& b) { PutBE32(b, 12, GetBE32(b, 4) + 1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = ThreeMaterials();
        c.damage(bytes);
        LogCapture log;
        OpenedFile opened(bytes, kTransferLoadedFromSerializedFile, c.offset);
        EXPECT_FALSE(opened.opened);
        EXPECT_TRUE(log.Messages().empty());
    }
}

TEST(SerializedFile, MetadataFaultsAreReportedAsCorrupted) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"object ending one byte past the limit",
         [](Bytes& b) { PutLE32(b, RecordField(2, kRecordByteSize), GetLE32(b, RecordField(2, kRecordByteSize)) + 1); },
         {kCorrupted}},
        {"object start negative as int32",
         [](Bytes& b) { PutLE32(b, RecordField(0, kRecordByteStart), 0x80000000u); },
         {kCorrupted}},
        {"negative object count", [](Bytes& b) { PutLE32(b, kObjectCountAt, 0xFFFFFFFFu); }, {kCorrupted}},
        {"external count beyond the metadata", [](Bytes& b) { PutLE32(b, ExternalCountAt(3), 1000); }, {kCorrupted}},
        {"type trees",
         [](Bytes& b) { PutLE32(b, kTypeCountAt, 1); },
         {"Serialized file contains typetrees but the target can't use them. Will ignore typetrees.", kCorrupted}},
        {"another build target",
         [](Bytes& b) { PutLE32(b, kBuildTargetAt, 8); },
         {"The file can not be loaded because it was created for another build target that is not compatible with "
          "this platform.\nPlease make sure to build asset bundles using the build target platform that it is used "
          "by.\nFile's Build target is: 8\n",
          kCorrupted}},
        {"engine version 4.7.2f2",
         [](Bytes& b) { b[kVersionStringAt + 6] = '2'; },
         {"Invalid serialized file version. File: \"none\". Expected version: 4.7.2f1. Actual version: 4.7.2f2.",
          kCorrupted}},
        {"text after the line feed other than 1",
         [](Bytes& b) { std::memcpy(b.data() + kVersionStringAt, "4.7.2\n2", 8); },
         {"Invalid serialized file version. File: \"none\". Expected version: 4.7.2f1. Actual version: 4.7.2\n2.",
          kCorrupted}},
        {"a repeated local ID",
         [](Bytes& b) { PutLE32(b, RecordField(1, 0), GetLE32(b, RecordField(0, 0))); },
         {kCorrupted}},
        {"local IDs out of order",
         [](Bytes& b) { PutLE32(b, RecordField(2, 0), 2); PutLE32(b, RecordField(1, 0), 5); },
         {kCorrupted}},
        {"big-endian", [](Bytes& b) { b[16] = 1; },
         {"Failed to read file 'none' because it is big-endian; only little-endian files can be read."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = ThreeMaterials();
        c.damage(bytes);
        LogCapture log;
        OpenedFile opened(bytes);
        EXPECT_FALSE(opened.opened);
        EXPECT_EQ(log.Messages(), c.messages);
    }
}

TEST(SerializedFile, AcceptedFilesAndVersionRules) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        uint32_t options;
    };
    const Case cases[] = {
        // The last object ends exactly at the limit.
        {"as written", [](Bytes&) {}, 0},
        {"text after the line feed is 1", [](Bytes& b) { std::memcpy(b.data() + kVersionStringAt, "abcde\n1", 8); }, 0},
        {"built-in resources skip the version check", [](Bytes& b) { b[kVersionStringAt] = 'x'; },
         kTransferBuiltinResourcesFile},
        {"no objects skip the version check",
         [](Bytes& b) {
             b[kVersionStringAt] = 'x';
             PutLE32(b, kObjectCountAt, 0);
             // The external count moves up to where the first record was.
             PutLE32(b, kFirstRecordAt, 0);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = ThreeMaterials();
        c.change(bytes);
        LogCapture log;
        OpenedFile opened(bytes, c.options | kTransferLoadedFromSerializedFile);
        EXPECT_TRUE(opened.opened);
        EXPECT_TRUE(log.Messages().empty());
    }
}

TEST(SerializedFile, DataOffsetEqualToTheFileSizePassesTheHeader) {
    ScratchWriter writer;
    const Bytes empty = writer.Write("empty.assets", {});
    ASSERT_EQ(GetBE32(empty, 12), GetBE32(empty, 4));
    OpenedFile opened(empty);
    EXPECT_TRUE(opened.opened);
    EXPECT_EQ(opened.file.GetHighestLocalID(), 0);
}

TEST(SerializedFile, ObjectTableQueries) {
    Bytes bytes = ThreeMaterials();
    PutLE16(bytes, RecordField(1, kRecordClassID), 1012);
    PutLE32(bytes, RecordField(1, kRecordTypeID), 1012);
    OpenedFile opened(bytes);
    ASSERT_TRUE(opened.opened);
    SerializedFile& file = opened.file;
    EXPECT_EQ(file.GetBuildTarget(), 9);
    EXPECT_TRUE(file.IsMemoryBacked());
    EXPECT_EQ(file.GetOptions(), uint32_t(kTransferLoadedFromSerializedFile));
    EXPECT_EQ(file.GetClassID(2), 1011);
    EXPECT_EQ(file.FindEntry(2)->typeID, 1011);
    EXPECT_EQ(file.GetClassID(5), kClassMaterial);
    EXPECT_EQ(file.GetHighestLocalID(), 5);
    // 1011 has no class here, so it is not loadable.
    std::vector<int32_t> loadable;
    file.GetLoadableLocalIDs(loadable);
    EXPECT_EQ(loadable, (std::vector<int32_t>{1, 5}));

    EXPECT_TRUE(file.DestroyObject(5));
    EXPECT_FALSE(file.IsAvailable(5));
    EXPECT_TRUE(file.IsDirty());
    EXPECT_FALSE(file.DestroyObject(3));
    EXPECT_FALSE(file.IsAvailable(3));
    ASSERT_NE(file.FindEntry(3), nullptr);
    EXPECT_EQ(file.GetObjectCount(), 4u);
    // Still sorted: the lookups rely on it.
    EXPECT_EQ(file.FindEntry(5)->localID, 5);
    EXPECT_EQ(file.GetHighestLocalID(), 5);

    EXPECT_EQ(file.GetExternalCount(), 0u);
    ExternalReference reference;
    reference.pathName = "other.assets";
    file.AddExternalReference(reference);
    EXPECT_EQ(file.GetExternalCount(), 1u);
    EXPECT_EQ(file.GetExternalReference(0).pathName, "other.assets");
}

TEST(SerializedFile, LongPathIDsKeepTheirLowHalf) {
    OpenedFile opened(LongIDFile({(uint64_t(1) << 32) | 5u, 9}));
    ASSERT_TRUE(opened.opened);
    EXPECT_TRUE(opened.file.IsAvailable(5));
    EXPECT_TRUE(opened.file.IsAvailable(9));
    EXPECT_EQ(opened.file.GetHighestLocalID(), 9);
}

TEST(SerializedFile, LongPathIDsWhoseLowHalvesCollideAreRefused) {
    LogCapture log;
    OpenedFile opened(LongIDFile({(uint64_t(1) << 32) | 5u, (uint64_t(2) << 32) | 5u}));
    EXPECT_FALSE(opened.opened);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{kCorrupted}));
}

TEST(SerializedFile, ReadObjectProducesAndFillsAndReportsLayoutMismatches) {
    Bytes bytes = ThreeMaterials();
    const uint32_t size = GetLE32(bytes, RecordField(0, kRecordByteSize));
    PutLE32(bytes, RecordField(0, kRecordByteSize), size + 4);
    OpenedFile opened(bytes);
    ASSERT_TRUE(opened.opened);

    LogCapture log;
    ClearHookLog();
    Object* object = nullptr;
    opened.file.ReadObject(1, 424242, kLoadOnMainThread, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Object::FindLoadedObject(424242), object);
    EXPECT_TRUE(object->IsPersistent());
    auto* material = static_cast<Material*>(object);
    EXPECT_STREQ(material->GetName(), "one");
    EXPECT_EQ(material->m_Value, 10);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Mismatched serialization in the builtin class 'Material'. (Read " +
                                        std::to_string(size) + " bytes but expected " + std::to_string(size + 4) +
                                        " bytes)"}));
    // Hooks are the caller's.
    EXPECT_TRUE(HookLog().empty());

    // Unknown or destroyed entries leave the object as given.
    Object* none = nullptr;
    opened.file.ReadObject(3, 424244, kLoadOnMainThread, true, none);
    EXPECT_EQ(none, nullptr);
    DestroySingleObject(object);
}

TEST(SerializedFile, ScriptBehaviourLayoutMismatchHasItsOwnMessage) {
    Bytes bytes;
    uint32_t size = 0;
    {
        ScratchWriter writer;
        Object* behaviour = Object::CreateByClassID(kClassScriptBehaviour);
        bytes = writer.Write("script.assets", {{behaviour, 1}});
        DestroySingleObject(behaviour);
        size = GetLE32(bytes, RecordField(0, kRecordByteSize));
        PutLE32(bytes, RecordField(0, kRecordByteSize), size + 4);
        bytes.resize(bytes.size() + 4, 0);
        PutBE32(bytes, 4, uint32_t(bytes.size()));
    }
    OpenedFile opened(bytes);
    ASSERT_TRUE(opened.opened);
    LogCapture log;
    Object* object = nullptr;
    opened.file.ReadObject(1, 424246, kLoadOnMainThread, false, object);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"A script behaviour has a different serialization layout when loading. (Read " +
                                        std::to_string(size) + " bytes but expected " + std::to_string(size + 4) +
                                        " bytes)\nDid you #ifdef ORVAN_EDITOR a section of your serialized properties "
                                        "in any of your scripts?"}));
    DestroySingleObject(object);
}

TEST(SerializedFile, UnknownClassFailsAloneAndBuiltinFilesHideTheirObjects) {
    Bytes bytes = ThreeMaterials();
    PutLE16(bytes, RecordField(1, kRecordClassID), 1011);
    OpenedFile opened(bytes, kTransferBuiltinResourcesFile | kTransferLoadedFromSerializedFile);
    ASSERT_TRUE(opened.opened);
    LogCapture log;
    Object* unknown = nullptr;
    opened.file.ReadObject(2, 424248, kLoadOnMainThread, true, unknown);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Could not produce class with ID 1011"}));

    Object* five = nullptr;
    opened.file.ReadObject(5, 424250, kLoadOnMainThread, true, five);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->GetHideFlags(), 0xF);
    DestroySingleObject(five);
}

// Sizes and counts from a damaged or hostile file: each is refused where it
// is read, before anything is allocated for it.
TEST(SerializedFile, HostileInput) {
    // Object "one" starts at the data offset: its name (8 bytes), m_Value,
    // then m_Text's length at 12 and m_Numbers' count at 20.
    auto patchObjectOne = [](size_t fieldAt, uint32_t value) {
        return [=](Bytes& b) {
            PutLE32(b, GetBE32(b, 12) + GetLE32(b, RecordField(0, kRecordByteStart)) + fieldAt, value);
        };
    };
    const std::string streamCorrupted =
        "The file 'none' is corrupted! Remove it and launch orvan again!\n[Position out of bounds! ";
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        size_t offset;
        bool opens;
        std::string message;  // the first one, as a prefix; empty: none
    };
    const Case cases[] = {
        {"object count 0x7FFFFFFF", [](Bytes& b) { PutLE32(b, kObjectCountAt, 0x7FFFFFFFu); }, 0, false, kCorrupted},
        {"external count -1", [](Bytes& b) { PutLE32(b, ExternalCountAt(3), 0xFFFFFFFFu); }, 0, false, kCorrupted},
        // 0x20 + 0xFFFFFFF0 wraps to 0x10 in 32 bits, which the data would
        // hold; a header fault, so without a message.
        {"base offset + file size wrapping 32 bits", [](Bytes& b) { PutBE32(b, 4, 0xFFFFFFF0u); }, 0x20, false, ""},
        {"string length -1", patchObjectOne(12, 0xFFFFFFFFu), 0, true, streamCorrupted},
        {"vector count beyond the object", patchObjectOne(20, 0x10000000u), 0, true, streamCorrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = ThreeMaterials();
        c.damage(bytes);
        LogCapture log;
        OpenedFile opened(bytes, kTransferLoadedFromSerializedFile, c.offset);
        ASSERT_EQ(opened.opened, c.opens);
        if (c.opens) {
            Object* object = nullptr;
            opened.file.ReadObject(1, 424252, kLoadOnMainThread, true, object);
            ASSERT_NE(object, nullptr);
            auto* material = static_cast<Material*>(object);
            // Nothing after the damaged count was taken from the stream.
            EXPECT_TRUE(material->m_Numbers.empty());
            EXPECT_TRUE(material->m_Blob.empty());
            DestroySingleObject(object);
        }
        const std::vector<std::string> messages = log.Messages();
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_GE(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
        // The stream reports itself once and reads zeros after that.
        for (size_t i = 1; i < messages.size(); ++i)
            EXPECT_EQ(messages[i].find("is corrupted"), std::string::npos) << messages[i];
    }
}

TEST(SerializedFile, ReadCStringStopsAtTheTerminatorOrTheEnd) {
    const uint8_t data[] = {'a', 'b', 0, 'c', 'd'};
    size_t position = 0;
    EngineString text;
    EXPECT_TRUE(ReadCString(position, sizeof(data), data, text));
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(position, 3u);
    EXPECT_TRUE(ReadCString(position, sizeof(data), data, text));
    EXPECT_EQ(text, "cd");
    EXPECT_EQ(position, sizeof(data));
}

}  // namespace
