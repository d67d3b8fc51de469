#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Web/FileStream.h"

// What both disk-cache readers share: the temporary entry folder with its
// "__lock", the contained file being written, and the move into place.
class WebCacheWriter {
public:
    WebCacheWriter(std::string_view cacheURL, int cacheVersion);
    ~WebCacheWriter();
    WebCacheWriter(const WebCacheWriter&) = delete;
    WebCacheWriter& operator=(const WebCacheWriter&) = delete;

    // The first piece: room for the body in the cache, else the error text.
    bool CheckSpace(FileStream& stream, uint64_t bodySize);
    // Writes the bytes [p, p + n) of the body into the contained files they belong to.
    void WritePiece(FileStream& stream, const std::vector<FileEntry>& entries, const uint8_t* piece, size_t n,
                    uint64_t p);
    // Each file checked for its length and, with an expected CRC, the files
    // for it; then "__info", the folder moved into place and registered with
    // the cache. A failed check leaves no entry.
    void Complete(FileStream& stream, const std::vector<FileEntry>& entries);
    // Deletes an existing entry for the same URL and version.
    void CancelEntry(FileStream& stream);

    const EngineString& GetTemporaryFolder() const { return m_TemporaryFolder; }
    int64_t GetBytesWritten() const { return m_BytesWritten; }

private:
    enum EntryState : uint8_t { kNotCreated, kCreated, kDone };
    void CloseDataFile();
    bool CheckWritten(FileStream& stream, const std::vector<FileEntry>& entries, const std::vector<EngineString>& names);

    File m_DataFile;
    File m_LockFile;
    int m_CurrentEntry = -1;
    EngineString m_TemporaryFolder;
    EngineString m_CacheURL;
    int m_CacheVersion = 0;
    int64_t m_BytesWritten = 0;
    std::vector<uint8_t> m_EntryStates;
};

// An LZMA body written into the disk cache as it decodes.
class CompressedFileStreamDiskCache : public CompressedFileStream {
public:
    CompressedFileStreamDiskCache(std::string_view cacheURL, int cacheVersion) : m_Writer(cacheURL, cacheVersion) {}
    bool AddFile(const EngineString& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Cancel() override;
    int GetKind() const override { return kFileStreamCompressedDiskCache; }
    const WebCacheWriter& GetWriter() const { return m_Writer; }

protected:
    void StoreDecompressed(size_t count) override;

private:
    WebCacheWriter m_Writer;
};

// A stored body written into the disk cache as it arrives.
class UncompressedFileStreamDiskCache : public UncompressedFileStream {
public:
    static constexpr size_t kPieceSize = 262144;

    UncompressedFileStreamDiskCache(std::string_view cacheURL, int cacheVersion)
        : m_Writer(cacheURL, cacheVersion) {}
    bool AddFile(const EngineString& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Cancel() override;
    void Feed(const uint8_t* bytes, size_t length) override;
    int GetKind() const override { return kFileStreamStoredDiskCache; }
    const WebCacheWriter& GetWriter() const { return m_Writer; }

protected:
    const WebBlockTable* GetBlockTable() const override { return nullptr; }

private:
    WebCacheWriter m_Writer;
    bool m_DirectoryRead = false;
};
