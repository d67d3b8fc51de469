#include "Runtime/Core/Web/FileStream.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Web/CRC32.h"

namespace {

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

// --- FileStream ---

bool FileStream::HasError() const { return m_HasError.load(std::memory_order_acquire); }

EngineString FileStream::GetError() const {
    MutexLock lock(m_ErrorMutex);
    return m_Error;
}

void FileStream::SetError(const EngineString& text) {
    MutexLock lock(m_ErrorMutex);
    if (!m_Error.empty()) return;
    m_Error = text;
    m_HasError.store(!m_Error.empty(), std::memory_order_release);
}

void FileStream::SetError(const char* text) { SetError(EngineString(text)); }

void FileStream::ClearError() {
    MutexLock lock(m_ErrorMutex);
    m_Error.clear();
    m_HasError.store(false, std::memory_order_release);
}

std::vector<FileEntry> FileStream::CopyEntries() {
    MutexLock lock(m_EntryMutex);
    return m_Entries;
}

bool FileStream::TryParseDirectory(bool silent) {
    // The processed count is published after the bytes it counts, so the
    // first block's bytes below it are complete.
    const uint64_t processed = GetProcessedSize();
    if (processed == 0) return true;
    const WebBlockTable* table = GetBlockTable();
    if (!table || !table->GetBlock(0)) return true;
    const size_t length = size_t(std::min<uint64_t>({processed, kDirectoryWindow, table->GetCapacity()}));
    // Silent: a directory that is not complete yet is no failure.
    return ParseDirectoryEntries(table->GetBlock(0), length, !silent);
}

bool FileStream::ParseDirectory(const uint8_t* bytes, size_t length) { return ParseDirectoryEntries(bytes, length, true); }

bool FileStream::ParseDirectoryEntries(const uint8_t* bytes, size_t length, bool report) {
    MutexLock lock(m_EntryMutex);
    m_Entries.clear();
    const uint8_t* p = bytes;
    const uint8_t* end = bytes + length;
    bool ok = false;
    do {
        if (end - p < 4) break;
        const uint32_t count = ReadBigEndian32(p);
        p += 4;
        uint32_t i = 0;
        for (; i < count; ++i) {
            const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(p, 0, size_t(end - p)));
            if (!nul) break;
            const std::string_view rawName(reinterpret_cast<const char*>(p), size_t(nul - p));
            p = nul + 1;
            if (end - p < 8) break;
            const uint64_t offset = ReadBigEndian32(p);
            const uint64_t size = ReadBigEndian32(p + 4);
            p += 8;
            // A file reaching past the body cannot be there: the directory is lying.
            if (offset + size > GetExpectedSize()) break;
            if (!AddFile(NormalizePath(rawName, kNormalizePathMakeRelative), offset, offset + size)) break;
        }
        ok = i == count;
    } while (false);
    if (!ok && report) SetError(kWebDirectoryError);
    return ok;
}

void FileStream::CheckCrc() {
    if (m_ExpectedCrc == 0) return;
    uint32_t running = CRC32Begin();
    {
        MutexLock lock(m_EntryMutex);
        for (const FileEntry& entry : m_Entries) {
            if (!entry.blocks || entry.start >= entry.end) continue;
            const WebBlockTable& table = *entry.blocks;
            const uint64_t end = std::min(entry.end, table.GetCapacity());
            uint64_t offset = entry.start;
            while (offset < end) {
                const size_t index = size_t(offset / WebBlockTable::kBlockSize);
                const size_t position = size_t(offset % WebBlockTable::kBlockSize);
                const uint8_t* block = table.GetBlock(index);
                if (!block) break;
                const size_t step = size_t(std::min<uint64_t>(end - offset, WebBlockTable::kBlockSize - position));
                running = CRC32Update(running, block + position, step);
                offset += step;
            }
        }
    }
    const uint32_t computed = CRC32End(running);
    if (computed != m_ExpectedCrc)
        SetError(Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                        m_ExpectedCrc, computed));
}

// --- CompressedFileStream ---

CompressedFileStream::~CompressedFileStream() { ReleaseDecoder(); }

void CompressedFileStream::ReleaseDecoder() {
    m_Decoder.Destroy();
    if (m_Output) {
        FreeWithLabel(m_Output, kMemFile);
        m_Output = nullptr;
    }
}

void CompressedFileStream::Feed(const uint8_t* bytes, size_t length) {
    if (HasError()) return;
    size_t consumed = 0;
    if (!m_DecoderReady) {
        if (length < kLzmaHeaderSize) {
            SetError(Format("Invalid Orvan Web File (LZMA header to short, got %d, needed %d).", int(length),
                            int(kLzmaHeaderSize)));
            return;
        }
        // Only the low 32 bits of the 64-bit size count.
        const uint64_t expected = uint64_t(bytes[5]) | (uint64_t(bytes[6]) << 8) | (uint64_t(bytes[7]) << 16) |
                                  (uint64_t(bytes[8]) << 24);
        const int result = m_Decoder.Create(bytes, expected);
        if (result != 0) {
            SetError(Format("Invalid Orvan Web File (Couldn't Decode LZMA Header, Error %d, props: "
                            "%02x%02x%02x%02x%02x)",
                            result, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]));
            return;
        }
        m_ExpectedSize = expected;
        m_Output = static_cast<uint8_t*>(MallocWithLabel(kOutputSize, 16, kMemFile,
                                                         kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        if (!m_Output) {
            m_Decoder.Destroy();
            return;
        }
        consumed = kLzmaHeaderSize;
        m_DecoderReady = true;
    }

    for (;;) {
        const uint64_t processed = m_Processed.load(std::memory_order_relaxed);
        if (processed >= m_ExpectedSize) break;
        const size_t room = size_t(std::min<uint64_t>(kOutputSize, m_ExpectedSize - processed));
        size_t used = 0;
        size_t produced = 0;
        if (!m_Decoder.Decode(bytes + consumed, length - consumed, m_Output, room, used, produced)) {
            SetError("Invalid Orvan Web File (Decompression Failure).");
            return;
        }
        consumed += used;
        if (produced > 0) {
            StoreDecompressed(produced);
            m_Processed.store(processed + produced, std::memory_order_release);
            if (HasError()) return;
        }
        if (produced == 0) break;
        // Input used up and the decoder drained: wait for the next chunk.
        if (consumed == length && produced < room) break;
    }
}

// --- CompressedFileStreamMemory ---

CompressedFileStreamMemory::CompressedFileStreamMemory() : m_Blocks(kMemFile) {}

bool CompressedFileStreamMemory::AddFile(const EngineString& name, uint64_t start, uint64_t end) {
    if (GetProcessedSize() >= end) m_Entries.push_back({name, end, &m_Blocks, start});
    return true;
}

void CompressedFileStreamMemory::StoreDecompressed(size_t count) {
    if (!m_Blocks.IsInitialized() && !m_Blocks.Init(m_ExpectedSize)) {
        SetError(kWebStreamOutOfMemoryError);
        return;
    }
    if (!m_Blocks.Write(m_Processed.load(std::memory_order_relaxed), m_Output, count))
        SetError(kWebStreamOutOfMemoryError);
}

void CompressedFileStreamMemory::Finish() {
    TryParseDirectory(false);
    CheckCrc();
    ReleaseDecoder();
}

// --- UncompressedFileStream ---

UncompressedFileStream::UncompressedFileStream() : m_Blocks(kMemNewDelete) {}

bool UncompressedFileStream::AddFile(const EngineString& name, uint64_t start, uint64_t end) {
    if (GetProcessedSize() >= end) m_Entries.push_back({name, end, &m_Blocks, start});
    return true;
}

void UncompressedFileStream::Feed(const uint8_t* bytes, size_t length) {
    if (!m_Blocks.IsInitialized() && !m_Blocks.Init(m_ExpectedSize)) {
        SetError(kWebStreamOutOfMemoryError);
        return;
    }
    const uint64_t old = m_Processed.load(std::memory_order_relaxed);
    const uint64_t processed = old + length;
    if (processed > m_ExpectedSize) {
        m_Processed.store(processed, std::memory_order_release);
        ErrorString(Format("Processing more than expected, %d < %d", int(processed), int(m_ExpectedSize)));
        return;
    }
    if (!m_Blocks.Write(old, bytes, length)) {
        SetError(kWebStreamOutOfMemoryError);
        return;
    }
    m_Processed.store(processed, std::memory_order_release);
}

void UncompressedFileStream::Finish() {
    TryParseDirectory(false);
    CheckCrc();
}
