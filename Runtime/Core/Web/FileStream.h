#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Web/LzmaDecoder.h"
#include "Runtime/Core/Web/WebBlockTable.h"

// One contained file of a web-stream body.
struct FileEntry {
    EngineString name;
    uint64_t end = 0;
    const WebBlockTable* blocks = nullptr;  // null for the disk-cache readers
    uint64_t start = 0;
};

// Reader kinds.
enum FileStreamKind : int {
    kFileStreamCompressedMemory = 0,
    kFileStreamCompressedDiskCache = 1,
    kFileStreamStoredMemory = 2,
    kFileStreamStoredDiskCache = 3
};

// Consumes a web-stream body chunk by chunk (header already removed); any
// failure only sets the error text, once.
class FileStream {
public:
    static constexpr size_t kDirectoryWindow = WebBlockTable::kBlockSize;

    FileStream() = default;
    virtual ~FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Records one directory entry; false refuses the directory.
    virtual bool AddFile(const EngineString& name, uint64_t start, uint64_t end) = 0;
    virtual void Finish() = 0;
    virtual void Cancel() = 0;
    virtual void Feed(const uint8_t* bytes, size_t length) = 0;
    virtual int GetKind() const = 0;
    virtual uint64_t GetExpectedSize() const = 0;
    virtual uint64_t GetProcessedSize() const = 0;

    // Parses the directory from the first block. With the silent flag, a
    // directory not complete yet is no failure. True without a block yet.
    bool TryParseDirectory(bool silent);
    // Under the entry mutex: clears the entries and reads them again.
    bool ParseDirectory(const uint8_t* bytes, size_t length);
    void CheckCrc();

    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }
    bool HasError() const;
    EngineString GetError() const;
    // Keeps the first error only.
    void SetError(const EngineString& text);
    void SetError(const char* text);
    void ClearError();

    // The entry list; hold the mutex while walking it when a parse can run.
    Mutex& GetEntryMutex() { return m_EntryMutex; }
    const std::vector<FileEntry>& GetEntries() const { return m_Entries; }
    // A copy taken under the mutex.
    std::vector<FileEntry> CopyEntries();

protected:
    bool ParseDirectoryEntries(const uint8_t* bytes, size_t length, bool report);
    // The memory readers' blocks; null for the disk-cache readers.
    virtual const WebBlockTable* GetBlockTable() const { return nullptr; }

    std::vector<FileEntry> m_Entries;
    Mutex m_EntryMutex;

private:
    mutable Mutex m_ErrorMutex;
    EngineString m_Error;
    std::atomic<bool> m_HasError{false};
    uint32_t m_ExpectedCrc = 0;
};

// An LZMA ("OrvanWeb") body: decodes into a 262,144-byte output buffer and
// hands each step to StoreDecompressed.
class CompressedFileStream : public FileStream {
public:
    static constexpr size_t kOutputSize = 262144;
    static constexpr size_t kLzmaHeaderSize = 13;

    ~CompressedFileStream() override;
    void Finish() override { ReleaseDecoder(); }
    void Cancel() override { ReleaseDecoder(); }
    void Feed(const uint8_t* bytes, size_t length) override;
    uint64_t GetExpectedSize() const override { return m_ExpectedSize; }
    uint64_t GetProcessedSize() const override { return m_Processed.load(std::memory_order_acquire); }

protected:
    // The output buffer holds count new bytes that belong at the processed offset.
    virtual void StoreDecompressed(size_t count) = 0;
    void ReleaseDecoder();

    LzmaDecoder m_Decoder;
    bool m_DecoderReady = false;
    uint64_t m_ExpectedSize = 0;
    std::atomic<uint64_t> m_Processed{0};
    uint8_t* m_Output = nullptr;
};

class CompressedFileStreamMemory : public CompressedFileStream {
public:
    CompressedFileStreamMemory();
    bool AddFile(const EngineString& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    int GetKind() const override { return kFileStreamCompressedMemory; }

protected:
    void StoreDecompressed(size_t count) override;
    const WebBlockTable* GetBlockTable() const override { return m_Blocks.IsInitialized() ? &m_Blocks : nullptr; }

private:
    WebBlockTable m_Blocks;
};

// A stored ("OrvanRaw") body kept in memory blocks.
class UncompressedFileStream : public FileStream {
public:
    UncompressedFileStream();
    bool AddFile(const EngineString& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Cancel() override {}
    void Feed(const uint8_t* bytes, size_t length) override;
    int GetKind() const override { return kFileStreamStoredMemory; }
    uint64_t GetExpectedSize() const override { return m_ExpectedSize; }
    uint64_t GetProcessedSize() const override { return m_Processed.load(std::memory_order_acquire); }
    // Set by the loader before the first Feed.
    void SetExpectedSize(uint64_t size) { m_ExpectedSize = size; }

protected:
    const WebBlockTable* GetBlockTable() const override { return m_Blocks.IsInitialized() ? &m_Blocks : nullptr; }

    uint64_t m_ExpectedSize = 0;
    std::atomic<uint64_t> m_Processed{0};

private:
    WebBlockTable m_Blocks;
};

// The error text set when memory for a body cannot be had.
inline constexpr const char* kWebStreamOutOfMemoryError = "Invalid Orvan Web File (Out of memory).";
inline constexpr const char* kWebDirectoryError = "Invalid Orvan Web File (Can't read Directory).";
