#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "SerializeTestSupport.h"
#include "TransferTestTypes.h"

using namespace SerializeTest;

namespace {

using Bytes = std::vector<uint8_t>;

struct RawBlock {
    std::vector<uint8_t> data;
    static const char* GetTypeString() { return "RawBlock"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        int32_t size = int32_t(data.size());
        transfer.TransferTypeless(size, "m_Data");
        if constexpr (TransferFunction::IsReading()) data.resize(size_t(size));
        transfer.TransferTypelessData(size, data.data());
    }
};

// Maps instance IDs to (file 1, ID / 2) and back, as a persistent manager would.
class HalvingConversion : public InstanceIDConversion {
public:
    void InstanceIDToFileAndPathID(int instanceID, FileAndPathID& out) override {
        out.m_FileID = 1;
        out.m_PathID = instanceID / 2;
    }
    void FileAndPathIDToInstanceID(const FileAndPathID& id, int& out) override {
        out = id.m_FileID == 1 ? id.m_PathID * 2 : 0;
    }
};

}  // namespace

TEST(BinaryTransferTest, EncodingsFromAnAlignedStart) {
    struct Case {
        const char* what;
        std::function<Bytes()> write;
        Bytes expected;
    };
    const Case cases[] = {
        {"string \"ab\"", [] { std::string s = "ab"; return WriteField(s); }, {2, 0, 0, 0, 'a', 'b', 0, 0}},
        {"empty string", [] { std::string s; return WriteField(s); }, {0, 0, 0, 0}},
        {"one-byte string", [] { std::string s = "a"; return WriteField(s); }, {1, 0, 0, 0, 'a', 0, 0, 0}},
        {"5-byte raw block", [] { RawBlock r{{9, 8, 7, 6, 5}}; return WriteField(r); },
         {5, 0, 0, 0, 9, 8, 7, 6, 5, 0, 0, 0}},
        {"empty raw block", [] { RawBlock r; return WriteField(r); }, {0, 0, 0, 0}},
        {"vector of int", [] { std::vector<int32_t> v{1, -2}; return WriteField(v); },
         {2, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"byte vector (its owner aligns)", [] { std::vector<uint8_t> v{1, 2, 3}; return WriteField(v); },
         {3, 0, 0, 0, 1, 2, 3}},
        {"strings pad after each", [] { std::vector<std::string> v{"a", "bcd"}; return WriteField(v); },
         {2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 3, 0, 0, 0, 'b', 'c', 'd', 0}},
        {"map: key then value", [] { std::map<int32_t, std::string> m{{7, "x"}}; return WriteField(m); },
         {1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 'x', 0, 0, 0}},
        {"pair", [] { std::pair<int16_t, uint8_t> p{0x0102, 3}; return WriteField(p); }, {2, 1, 3}},
        {"fixed array: count then elements", [] { int32_t a[2] = {5, 6}; return WriteField(a); },
         {2, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}},
        {"reference outside file mode", [] { TestRef r{1234}; return WriteField(r); },
         {0xD2, 0x04, 0, 0, 0, 0, 0, 0}},
        {"engine string",
         [] {
             EngineString s("ab");
             return WriteField(s);
         },
         {2, 0, 0, 0, 'a', 'b', 0, 0}},
        {"vector with its own allocator",
         [] {
             std::vector<int16_t, STLAllocator<int16_t, kMemSTL>> v{3};
             return WriteField(v);
         },
         {1, 0, 0, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.write(), c.expected);
    }
}

TEST(BinaryTransferTest, ReferencesOutsideFileModeReadTheFirstIntegerAndInFileModeConvert) {
    TestRef ref;
    const Bytes stored = Concat({Int32LE(1234), Int32LE(99)});
    EXPECT_EQ(ReadField(stored, ref), 8u);
    EXPECT_EQ(ref.instanceID, 1234);

    HalvingConversion conversion;
    SetInstanceIDConversion(&conversion);
    TestRef written{40};
    const Bytes fileBytes = WriteField(written, kTransferReadWriteFromSerializedFile);
    EXPECT_EQ(fileBytes, Concat({Int32LE(1), Int32LE(20)}));
    TestRef back;
    ReadField(fileBytes, back, kTransferReadWriteFromSerializedFile);
    EXPECT_EQ(back.instanceID, 40);
    SetInstanceIDConversion(nullptr);

    // The identity stands in while no persistent manager is installed.
    ReadField(fileBytes, back, kTransferReadWriteFromSerializedFile);
    EXPECT_EQ(back.instanceID, 1);
}

TEST(BinaryTransferTest, WriteReadRoundTripKeepsEveryFieldAndRewritesIdenticalBytes) {
    Sample original = FilledSample();
    const Bytes bytes = WriteField(original);
    EXPECT_EQ(bytes.size() % 4, 0u);

    Sample copy;
    ErrorCapture log;
    EXPECT_EQ(ReadField(bytes, copy), bytes.size());
    EXPECT_EQ(log.Count("corrupted"), 0);
    EXPECT_TRUE(SameSample(original, copy));
    EXPECT_EQ(WriteField(copy), bytes);

    // Reading into an object that already holds data replaces it.
    Sample stale = FilledSample();
    stale.ints = {9, 9, 9, 9, 9};
    stale.table[100] = "stale";
    ReadField(bytes, stale);
    EXPECT_TRUE(SameSample(original, stale));
}

TEST(BinaryTransferTest, HostileCountsFailTheReaderOnceAndLeaveContainersEmpty) {
    // Each case reads one field from damaged bytes followed by a marker int
    // that must read as 0 once the reader has failed.
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<bool(BinaryReadTransfer&)> readAndCheckEmpty;
    };
    auto readVector = [](BinaryReadTransfer& t) {
        std::vector<int32_t> v{1, 2};
        t.Transfer(v, "v");
        return v.empty();
    };
    auto readString = [](BinaryReadTransfer& t) {
        std::string s = "old";
        t.Transfer(s, "s");
        return s.empty();
    };
    const Case cases[] = {
        {"string length -1", Concat({Int32LE(-1), Bytes(8, 'x')}), readString},
        {"string longer than the data", Concat({Int32LE(1000), Bytes(8, 'x')}), readString},
        {"vector count 0x7FFFFFFF", Concat({Int32LE(0x7FFFFFFF), Bytes(8, 1)}), readVector},
        {"vector count beyond the object", Concat({Int32LE(3), Bytes(8, 1)}), readVector},
        {"string vector count beyond the object", Concat({Int32LE(100), Bytes(8, 0)}),
         [](BinaryReadTransfer& t) {
             std::vector<std::string> v{"x"};
             t.Transfer(v, "v");
             return v.empty();
         }},
        {"map count -5", Concat({Int32LE(-5), Bytes(8, 0)}),
         [](BinaryReadTransfer& t) {
             std::map<int32_t, int32_t> m{{1, 1}};
             t.Transfer(m, "m");
             return m.empty();
         }},
        {"raw block count -1", Concat({Int32LE(-1), Bytes(8, 0)}),
         [](BinaryReadTransfer& t) {
             int32_t count = 7;
             t.TransferTypeless(count, "m_Data");
             return count == 0;
         }},
        {"fixed array count beyond the object", Concat({Int32LE(50), Bytes(8, 1)}),
         [](BinaryReadTransfer& t) {
             int32_t a[2] = {0, 0};
             t.Transfer(a, "a");
             return a[0] == 0 && a[1] == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DynamicArray<uint8_t> buffer = ArrayOf(c.bytes);
        MemoryCacheReader source(buffer);
        BinaryReadTransfer transfer;
        // The object's range excludes the last 4 bytes: no count can borrow them.
        transfer.GetCachedReader().InitRead(source, 0, c.bytes.size() - 4);
        ErrorCapture log;
        EXPECT_TRUE(c.readAndCheckEmpty(transfer));
        int32_t marker = -1;
        transfer.Transfer(marker, "marker");
        EXPECT_EQ(marker, 0);
        transfer.GetCachedReader().End();
        EXPECT_EQ(log.Count("is corrupted! Remove it and launch orvan again!"), 1);
    }
}

TEST(BinaryTransferTest, PendingResourceImageSuppliesByteArraysOnly) {
    const Bytes imageBytes = Pattern(64);
    TempFile imageFile(imageBytes);
    ResourceImage image(imageFile.Path().c_str(), false);
    // count 4, offset 10; then a string's count 3 and offset 0; then the marker 77.
    const Bytes bytes = Concat({Int32LE(4), Int32LE(10), Int32LE(3), Int32LE(0), Int32LE(77), Int32LE(9), Int32LE(60)});
    DynamicArray<uint8_t> buffer = ArrayOf(bytes);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer;
    CachedReader& reader = transfer.GetCachedReader();
    reader.InitRead(source, 0, bytes.size());

    std::vector<uint8_t> fromImage;
    reader.SetPendingResourceImage(&image);
    transfer.Transfer(fromImage, "data");
    EXPECT_EQ(fromImage, Bytes(imageBytes.begin() + 10, imageBytes.begin() + 14));
    EXPECT_EQ(reader.GetPendingResourceImage(), nullptr);

    std::string text = "kept";
    reader.SetPendingResourceImage(&image);
    transfer.TransferString(text);
    EXPECT_EQ(text, "kept");
    int32_t marker = 0;
    transfer.Transfer(marker, "marker");
    EXPECT_EQ(marker, 77);

    ErrorCapture log;
    std::vector<uint8_t> outside{1};
    reader.SetPendingResourceImage(&image);
    transfer.Transfer(outside, "data");  // 9 bytes at 60 lie past the image
    EXPECT_EQ(outside, Bytes{1});
    EXPECT_EQ(log.Count("Resource image for 'MemoryStream' couldn't be loaded!"), 1);
    EXPECT_EQ(reader.End(), bytes.size());
}
