#include <zlib.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Web/CRC32.h"
#include "Runtime/Core/Web/FileStream.h"
#include "Runtime/Core/Web/LzmaDecoder.h"
#include "Runtime/Core/Web/WebHeader.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/Core/Web/WebTestSupport.h"

using namespace webtest;

namespace {

uint32_t ZlibCrc(const Bytes& b) { return uint32_t(crc32(0, b.data(), uInt(b.size()))); }

// The contained files' bytes in directory order, as the CRC sees them.
uint32_t FilesCrc(const std::vector<ContainedFile>& files) {
    Bytes all;
    for (const ContainedFile& f : files) all.insert(all.end(), f.data.begin(), f.data.end());
    return ZlibCrc(all);
}

Bytes EntryBytes(const FileEntry& entry) {
    Bytes out(size_t(entry.end - entry.start));
    if (!out.empty()) {
        EXPECT_TRUE(entry.blocks->Read(entry.start, out.data(), out.size()));
    }
    return out;
}

void FeedInChunks(FileStream& stream, const Bytes& bytes, size_t chunk) {
    for (size_t at = 0; at < bytes.size(); at += chunk)
        stream.Feed(bytes.data() + at, std::min(chunk, bytes.size() - at));
}

// Body bytes of a stream (the header removed).
Bytes BodyOf(const Bytes& stream) {
    WebHeader header;
    EXPECT_EQ(ParseWebHeader(header, stream.data(), stream.data() + stream.size()), kWebHeaderValid);
    return Bytes(stream.begin() + header.headerSize, stream.end());
}

const std::vector<ContainedFile> kTwoFiles = {
    {"CAB-first", Pattern(150000, 1)},  // spans two memory blocks
    {"CAB-second.resS", Pattern(777, 2)},
};

WebStream* MakeStream(const std::string& cacheURL = "", int version = 0, uint32_t crc = 0) {
    WebStream* stream = ORVAN_NEW(WebStream, kMemFile, cacheURL, version, crc);
    stream->Retain();
    return stream;
}

}  // namespace

TEST(CRC32, StandardCheckValueInPieces) {
    const char* text = "123456789";
    EXPECT_EQ(CRC32End(CRC32Update(CRC32Begin(), text, 9)), 0xCBF43926u);
    uint32_t r = CRC32Begin();
    r = CRC32Update(r, text, 4);
    r = CRC32Update(r, text + 4, 5);
    EXPECT_EQ(CRC32End(r), 0xCBF43926u);
    EXPECT_EQ(CRC32End(CRC32Begin()), 0u);
}

TEST(CompressedFileStream, DecodesInAnyChunkingAndChecksTheCrc) {
    const Bytes body = BodyOf(MakeWebStream(kTwoFiles));
    for (size_t chunk : {size_t(13), size_t(1000), size_t(131072), body.size()}) {
        CompressedFileStreamMemory stream;
        stream.SetExpectedCrc(FilesCrc(kTwoFiles));
        if (chunk == 13) {
            stream.Feed(body.data(), 13);  // the header alone is accepted
            EXPECT_FALSE(stream.HasError());
            EXPECT_EQ(stream.GetProcessedSize(), 0u);
            FeedInChunks(stream, Bytes(body.begin() + 13, body.end()), 4096);
        } else {
            FeedInChunks(stream, body, chunk);
        }
        stream.Finish();
        EXPECT_EQ(Str(stream.GetError()), "") << chunk;
        EXPECT_EQ(stream.GetProcessedSize(), stream.GetExpectedSize());
        const std::vector<FileEntry> entries = stream.CopyEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(Str(entries[0].name), "CAB-first");
        EXPECT_EQ(EntryBytes(entries[0]), kTwoFiles[0].data);
        EXPECT_EQ(EntryBytes(entries[1]), kTwoFiles[1].data);
    }
}

TEST(CompressedFileStream, HeaderAndDataFailures) {
    const Bytes body = BodyOf(MakeWebStream(kTwoFiles));
    {
        CompressedFileStreamMemory stream;
        stream.Feed(body.data(), 12);
        EXPECT_EQ(Str(stream.GetError()), "Invalid Orvan Web File (LZMA header to short, got 12, needed 13).");
        stream.Feed(body.data(), body.size());  // ignored after the failure
        EXPECT_EQ(stream.GetProcessedSize(), 0u);
    }
    {
        Bytes bad = body;
        bad[0] = 0xFF;  // lc/lp/pb out of range
        CompressedFileStreamMemory stream;
        stream.Feed(bad.data(), bad.size());
        EXPECT_EQ(Str(stream.GetError()).substr(0, 62),
                  "Invalid Orvan Web File (Couldn't Decode LZMA Header, Error 8, ");
        EXPECT_NE(stream.GetError().find("props: ff"), EngineString::npos);
    }
    {
        Bytes corrupt = body;
        for (size_t i = 40; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5A;
        CompressedFileStreamMemory stream;
        stream.Feed(corrupt.data(), corrupt.size());
        EXPECT_EQ(Str(stream.GetError()), "Invalid Orvan Web File (Decompression Failure).");
    }
    {
        const uint32_t crc = FilesCrc(kTwoFiles);
        CompressedFileStreamMemory stream;
        stream.SetExpectedCrc(crc ^ 1);
        stream.Feed(body.data(), body.size());
        stream.Finish();
        EXPECT_EQ(Str(stream.GetError()), Str(Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not "
                                            "load AssetBundle",
                                            crc ^ 1, crc)));
    }
}

TEST(CompressedFileStream, SizeFieldKeepsOnlyItsLowWord) {
    Bytes body = BodyOf(MakeWebStream(kTwoFiles));
    body[9] = 0x7F;  // high 32 bits of the size
    CompressedFileStreamMemory stream;
    stream.Feed(body.data(), body.size());
    stream.Finish();
    EXPECT_EQ(Str(stream.GetError()), "");
    EXPECT_EQ(stream.GetExpectedSize(), MakeBody(kTwoFiles).size());
}

TEST(CompressedFileStream, EightMegabyteDictionaryComesFromTheSharedBuffer) {
    const Bytes body = BodyOf(MakeWebStream(kTwoFiles, StreamOptions().Dictionary(8388608, true)));
    const int before = LzmaDecoder::GetSharedDictionaryUseCount();
    for (int i = 0; i < 2; ++i) {
        CompressedFileStreamMemory stream;
        stream.Feed(body.data(), body.size());
        stream.Finish();
        EXPECT_EQ(Str(stream.GetError()), "");
    }
    EXPECT_EQ(LzmaDecoder::GetSharedDictionaryUseCount(), before + 2);
    EXPECT_TRUE(LzmaDecoder::IsSharedDictionaryAllocated());
}

TEST(FileStreamDirectory, PartialDirectoriesAndLies) {
    // Silent while the directory is not complete; a failure at the finish.
    const Bytes body = MakeBody(kTwoFiles);
    {
        UncompressedFileStream stream;
        stream.SetExpectedSize(body.size());
        stream.Feed(body.data(), 10);  // inside the first name
        EXPECT_FALSE(stream.TryParseDirectory(true));
        EXPECT_EQ(Str(stream.GetError()), "");
        stream.Finish();
        EXPECT_EQ(Str(stream.GetError()), "Invalid Orvan Web File (Can't read Directory).");
    }
    {
        // Files are listed only once complete; a file of size 0 once its offset is reached.
        const std::vector<ContainedFile> files = {{"a", Pattern(100, 3)}, {"empty", {}}, {"b", Pattern(50, 4)}};
        const Bytes small = MakeBody(files);
        UncompressedFileStream stream;
        stream.SetExpectedSize(small.size());
        stream.Feed(small.data(), small.size() - 50);
        EXPECT_TRUE(stream.TryParseDirectory(true));
        EXPECT_EQ(stream.CopyEntries().size(), 2u);
        stream.Feed(small.data() + small.size() - 50, 50);
        stream.Finish();
        EXPECT_EQ(stream.CopyEntries().size(), 3u);
    }
    {
        UncompressedFileStream stream;
        Bytes none;
        PutU32(none, 0);
        stream.SetExpectedSize(none.size());
        stream.SetExpectedCrc(1);
        stream.Feed(none.data(), none.size());
        stream.Finish();  // no files: the CRC of nothing is 0
        EXPECT_EQ(Str(stream.GetError()),
                  "CRC Mismatch. Provided 1, calculated 0 from downloaded data. Will not load AssetBundle");
    }
    {
        // A file said to end past the body.
        Bytes lying;
        PutU32(lying, 1);
        PutString(lying, "x");
        PutU32(lying, 0);
        PutU32(lying, 0xFFFFFFF0u);
        UncompressedFileStream stream;
        stream.SetExpectedSize(lying.size());
        stream.Feed(lying.data(), lying.size());
        stream.Finish();
        EXPECT_EQ(Str(stream.GetError()), "Invalid Orvan Web File (Can't read Directory).");
    }
}

TEST(UncompressedFileStream, DataPastTheExpectedSizeIsNotStored) {
    const Bytes body = MakeBody(kTwoFiles);
    UncompressedFileStream stream;
    stream.SetExpectedSize(body.size());
    LogCapture log;
    stream.Feed(body.data(), body.size());
    const uint8_t extra = 0;
    stream.Feed(&extra, 1);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0],
              Str(Format("Processing more than expected, %d < %d", int(body.size() + 1), int(body.size()))));
    EXPECT_EQ(stream.GetProcessedSize(), body.size() + 1);  // the loader's length check will fail
    stream.Finish();  // the earlier data is kept
    EXPECT_EQ(stream.CopyEntries().size(), 2u);
}

TEST(WebHeader, Outcomes) {
    const Bytes good = MakeWebStream(kTwoFiles, StreamOptions().Stored().Version(3));
    WebHeader header;
    ASSERT_EQ(ParseWebHeader(header, good.data(), good.data() + good.size()), kWebHeaderValid);
    EXPECT_FALSE(header.compressed);
    EXPECT_EQ(header.streamVersion, 3u);
    EXPECT_EQ(Str(header.secondVersion), "4.7.2f1");
    EXPECT_EQ(header.completeFileSize, good.size());
    for (size_t cut = 0; cut < header.headerSize; cut += 7)
        EXPECT_EQ(ParseWebHeader(header, good.data(), good.data() + cut), kWebHeaderIncomplete) << cut;

    Bytes foo;
    PutString(foo, "OrvanFoo");
    PutU32(foo, 2);
    EXPECT_EQ(ParseWebHeader(header, foo.data(), foo.data() + foo.size()), kWebHeaderNotAStream);

    // 0x7FFFFFFF levels announced in 40 bytes: incomplete, and nothing sized for them.
    Bytes huge;
    PutString(huge, "OrvanWeb");
    PutU32(huge, 2);
    PutString(huge, "a");
    PutString(huge, "b");
    PutU32(huge, 0);
    PutU32(huge, 40);
    PutU32(huge, 1);
    PutU32(huge, 0x7FFFFFFF);
    huge.resize(40, 0);
    EXPECT_EQ(ParseWebHeader(header, huge.data(), huge.data() + huge.size()), kWebHeaderIncomplete);
    EXPECT_TRUE(header.levels.empty());

    const Bytes readyAbove = MakeWebStream(kTwoFiles, StreamOptions().Ready(2));
    EXPECT_EQ(ParseWebHeader(header, readyAbove.data(), readyAbove.data() + readyAbove.size()),
              kWebHeaderNotAStream);
}

TEST(WebStream, SmallDownloadIsProcessedWhenComplete) {
    const Bytes data = MakeWebStream(kTwoFiles);
    WebStream* stream = MakeStream("", 0, FilesCrc(kTwoFiles));
    stream->FeedData(data.data(), data.size() / 2, false);
    EXPECT_FALSE(stream->IsReady());
    stream->FeedData(data.data() + data.size() / 2, data.size() - data.size() / 2, true);
    stream->WaitAndUpdate();
    EXPECT_FALSE(stream->IsFailed()) << stream->GetError();
    EXPECT_TRUE(stream->IsFinished());
    EXPECT_TRUE(stream->IsReady());
    EXPECT_FALSE(stream->IsListed());  // every level complete
    ASSERT_NE(stream->GetFileStream(), nullptr);
    EXPECT_EQ(stream->GetFileStream()->CopyEntries().size(), 2u);
    stream->Release();
}

TEST(WebStream, WithACrcReadinessWaitsForTheFinish) {
    // A stored body larger than two queue blocks whose first level ends early.
    const std::vector<ContainedFile> files = {{"a", Pattern(1000, 5)}, {"b", Pattern(400000, 6)}};
    const uint32_t firstLevelEnd = uint32_t(MakeBody(files).size() - 400000);
    for (uint32_t crc : {0u, FilesCrc(files)}) {
        const Bytes data =
            MakeWebStream(files, StreamOptions().Stored().Levels({firstLevelEnd, uint32_t(MakeBody(files).size())}));
        WebStream* stream = MakeStream("", 0, crc);
        const size_t firstPart = 2 * WebStream::kChunkSize;
        stream->FeedData(data.data(), firstPart, false);
        // Not timed: waits until the stream's thread has taken both full blocks.
        while (!stream->GetFileStream() || stream->GetFileStream()->GetProcessedSize() < firstLevelEnd)
            std::this_thread::yield();
        UpdateAllWebStreams();
        EXPECT_EQ(stream->GetLevelsReady(), 1);
        EXPECT_EQ(stream->IsReady(), crc == 0) << crc;
        stream->FeedData(data.data() + firstPart, data.size() - firstPart, true);
        stream->WaitAndUpdate();
        EXPECT_TRUE(stream->IsReady());
        EXPECT_FALSE(stream->IsFailed()) << stream->GetError();
        stream->Release();
    }
}

TEST(WebStream, FailuresEndTheStream) {
    struct Case {
        const char* what;
        Bytes data;
        const char* error;
    };
    Bytes foo;
    PutString(foo, "OrvanFoo");
    foo.resize(64, 0);
    Bytes levels;
    PutString(levels, "OrvanWeb");
    PutU32(levels, 2);
    PutString(levels, "a");
    PutString(levels, "b");
    PutU32(levels, 0);
    PutU32(levels, 40);
    PutU32(levels, 1);
    PutU32(levels, 0x7FFFFFFF);
    levels.resize(40, 0);
    const Bytes full = MakeWebStream(kTwoFiles);
    const std::vector<Case> cases = {
        {"signature", foo, "Invalid Orvan Web File (Can't parse header)."},
        {"level count", levels, "Invalid Orvan Web File (Can't parse header)."},
        {"ready above levels", MakeWebStream(kTwoFiles, StreamOptions().Ready(2)),
         "Invalid Orvan Web File (Can't parse header)."},
        {"complete size below header",
         MakeWebStream(kTwoFiles, StreamOptions().Stored().CompleteSizeAdjust(-int64_t(MakeBody(kTwoFiles).size()) - 1)),
         "Invalid Orvan Web File (Can't parse header)."},
        {"stored version 1", MakeWebStream(kTwoFiles, StreamOptions().Stored().Version(1)),
         "Invalid Orvan Web File (Can't parse header)."},
        {"truncated", Bytes(full.begin(), full.end() - 100), "Bad file length."},
    };
    for (const Case& c : cases) {
        WebStream* stream = MakeStream();
        stream->FeedData(c.data.data(), c.data.size(), true);
        stream->WaitAndUpdate();
        EXPECT_TRUE(stream->IsFailed()) << c.what;
        EXPECT_TRUE(stream->IsReady()) << c.what;  // a failed stream counts as done
        EXPECT_EQ(Str(stream->GetError()), c.error) << c.what;
        stream->Release();
    }
}

TEST(WebStream, NoLevelsIsReadyOnceFinished) {
    // A header announcing no level, by hand (the builder always adds one).
    Bytes noLevels;
    PutString(noLevels, "OrvanRaw");
    PutU32(noLevels, 2);
    PutString(noLevels, "a");
    PutString(noLevels, "b");
    PutU32(noLevels, 0);
    const Bytes body = MakeBody(kTwoFiles);
    const uint32_t headerSize = uint32_t(noLevels.size() + 4 + 4 + 4 + 4);
    PutU32(noLevels, headerSize);
    PutU32(noLevels, 0);
    PutU32(noLevels, 0);
    PutU32(noLevels, uint32_t(headerSize + body.size()));
    noLevels.insert(noLevels.end(), body.begin(), body.end());
    WebStream* stream = MakeStream();
    stream->FeedData(noLevels.data(), noLevels.size(), true);
    stream->WaitAndUpdate();
    EXPECT_FALSE(stream->IsFailed()) << stream->GetError();
    EXPECT_TRUE(stream->IsReady());
    stream->Release();
}

TEST(WebStream, ReferenceCountAndPool) {
    WebStream* stream = MakeStream();
    const int live = WebStream::GetLiveStreamCount();
    stream->Retain();
    stream->Release();
    EXPECT_EQ(stream->GetReferenceCount(), 1);
    EXPECT_EQ(WebStream::GetLiveStreamCount(), live);
    stream->Release();
    EXPECT_EQ(WebStream::GetLiveStreamCount(), live - 1);
    EXPECT_LE(WebStream::GetPooledBlockCount(), 4);
}
