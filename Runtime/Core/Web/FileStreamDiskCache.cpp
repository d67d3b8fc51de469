#include "Runtime/Core/Web/FileStreamDiskCache.h"

#include <algorithm>

#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Web/CacheInfo.h"
#include "Runtime/Core/Web/CachingManager.h"
#include "Runtime/Core/Web/URLText.h"

namespace {
constexpr const char* kWriteError = "Couldn't write to cache file!";
constexpr const char* kRemoveError = "Couldn't remove existing cached file.";
constexpr const char* kLengthError = "Bad file length.";
}  // namespace

// --- WebCacheWriter ---

WebCacheWriter::WebCacheWriter(std::string_view cacheURL, int cacheVersion)
    : m_CacheURL(cacheURL.data(), cacheURL.size()), m_CacheVersion(cacheVersion) {
    GetCachingManager();
    m_TemporaryFolder = GetTemporaryCacheFolder();
    // Without the lock file (the failure is logged) CheckSpace refuses every write.
    if (!m_TemporaryFolder.empty()) (void)m_LockFile.Open(JoinPath(m_TemporaryFolder, "__lock"), kWritePermission, 0);
}

WebCacheWriter::~WebCacheWriter() {
    m_DataFile.Close();
    m_LockFile.Close();
    if (!m_TemporaryFolder.empty() && IsDirectory(m_TemporaryFolder)) DeletePath(m_TemporaryFolder);
}

void WebCacheWriter::CloseDataFile() {
    m_DataFile.Close();
    m_CurrentEntry = -1;
}

bool WebCacheWriter::CheckSpace(FileStream& stream, uint64_t bodySize) {
    if (m_TemporaryFolder.empty() || !m_LockFile.IsOpen()) {
        stream.SetError(kWriteError);
        return false;
    }
    Cache& cache = GetCachingManager().GetCurrentCache();
    const uint64_t maximum = cache.GetMaximumBytes();
    const uint64_t used = cache.GetBytesUsed();
    const uint64_t room = maximum >= used ? maximum - used : 0;
    if (room < bodySize && !cache.MakeRoom(bodySize)) {
        stream.SetError("Not enough space in cache to write file.");
        return false;
    }
    return true;
}

void WebCacheWriter::WritePiece(FileStream& stream, const std::vector<FileEntry>& entries, const uint8_t* piece,
                                size_t n, uint64_t p) {
    if (m_EntryStates.size() != entries.size()) m_EntryStates.assign(entries.size(), kNotCreated);
    // Each entry's share of the piece is written on its own, so the pass ends
    // whatever order the directory lists the files in.
    for (size_t i = 0; i < entries.size(); ++i) {
        const FileEntry& entry = entries[i];
        if (m_EntryStates[i] == kDone || p + n < entry.start || p > entry.end) continue;
        if (m_CurrentEntry != int(i)) {
            CloseDataFile();
            const int mode = m_EntryStates[i] == kCreated ? kReadWritePermission : kWritePermission;
            if (!m_DataFile.Open(JoinPath(m_TemporaryFolder, entry.name), mode, 0)) {
                stream.SetError(kWriteError);
                continue;
            }
            m_CurrentEntry = int(i);
            m_EntryStates[i] = kCreated;
        }
        const uint64_t size = entry.end - entry.start;
        const uint64_t offset = p > entry.start ? p - entry.start : 0;
        const uint64_t position = entry.start > p ? entry.start - p : 0;
        const uint64_t count = std::min(size - offset, uint64_t(n) - position);
        if (count > 0 && !m_DataFile.Write(int64_t(offset), piece + position, int64_t(count))) {
            stream.SetError(kWriteError);
            CloseDataFile();
            return;
        }
        m_BytesWritten += int64_t(count);
        if (offset + count == size) {
            CloseDataFile();
            m_EntryStates[i] = kDone;
        }
    }
}

bool WebCacheWriter::CheckWritten(FileStream& stream, const std::vector<FileEntry>& entries,
                                  const std::vector<EngineString>& names) {
    for (const FileEntry& entry : entries) {
        const EngineString path = JoinPath(m_TemporaryFolder, entry.name);
        const int64_t length = IsRegularFile(path) ? GetFileLength(path) : 0;
        if (length != int64_t(entry.end - entry.start)) {
            stream.SetError(kLengthError);
            return false;
        }
    }
    const uint32_t expected = stream.GetExpectedCrc();
    if (expected == 0) return true;
    const uint32_t computed = ComputeCacheFilesCrc(m_TemporaryFolder, names);
    if (computed == expected) return true;
    stream.SetError(Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                           expected, computed));
    return false;
}

void WebCacheWriter::Complete(FileStream& stream, const std::vector<FileEntry>& entries) {
    CloseDataFile();
    std::vector<EngineString> names;
    names.reserve(entries.size());
    for (const FileEntry& entry : entries) names.push_back(entry.name);
    // Only a whole body whose CRC matched goes where a cached entry is
    // looked for; the temporary folder goes with the writer.
    if (!CheckWritten(stream, entries, names)) return;

    Cache& cache = GetCachingManager().GetCurrentCache();
    cache.GetEntryPath("", true);
    const size_t infoSize = WriteEntryInfo(m_TemporaryFolder, names);
    if (infoSize == 0) {
        stream.SetError("Couldn't write cache header file.");
        return;
    }
    m_BytesWritten += int64_t(infoSize);

    const EngineString entryPath = cache.GetEntryPath(GetCacheEntryName(m_CacheURL, m_CacheVersion), false);
    if (IsDirectory(entryPath) && !DeletePath(entryPath)) {
        stream.SetError(kRemoveError);
        return;
    }
    m_LockFile.Close();
    DeletePath(JoinPath(m_TemporaryFolder, "__lock"));
    if (!MovePath(m_TemporaryFolder, entryPath)) {
        stream.SetError("Couldn't move cache data into place.");
        return;
    }
    m_TemporaryFolder.clear();
    for (const EngineString& name : names) ExcludePathFromBackup(JoinPath(entryPath, name).c_str());
    ConsolePrintf("%s cached to %s\n", RedactURL(m_CacheURL).c_str(), entryPath.c_str());
    cache.AddEntry(entryPath, uint64_t(m_BytesWritten));
}

void WebCacheWriter::CancelEntry(FileStream& stream) {
    CloseDataFile();
    const EngineString entryPath =
        GetCachingManager().GetCurrentCache().GetEntryPath(GetCacheEntryName(m_CacheURL, m_CacheVersion), false);
    if (IsDirectory(entryPath) && !DeletePath(entryPath)) stream.SetError(kRemoveError);
}

// --- CompressedFileStreamDiskCache ---

bool CompressedFileStreamDiskCache::AddFile(const EngineString& name, uint64_t start, uint64_t end) {
    if (!IsValidCacheFileName(name)) return false;
    m_Entries.push_back({name, end, nullptr, start});
    return true;
}

void CompressedFileStreamDiskCache::StoreDecompressed(size_t count) {
    const uint64_t p = m_Processed.load(std::memory_order_relaxed);
    if (p == 0) {
        if (!m_Writer.CheckSpace(*this, m_ExpectedSize)) return;
        if (!ParseDirectory(m_Output, count)) return;
    }
    const size_t n = size_t(std::min<uint64_t>(count, m_ExpectedSize - p));
    m_Writer.WritePiece(*this, m_Entries, m_Output, n, p);
}

void CompressedFileStreamDiskCache::Finish() {
    if (!HasError()) m_Writer.Complete(*this, m_Entries);
    ReleaseDecoder();
}

void CompressedFileStreamDiskCache::Cancel() {
    m_Writer.CancelEntry(*this);
    ReleaseDecoder();
}

// --- UncompressedFileStreamDiskCache ---

bool UncompressedFileStreamDiskCache::AddFile(const EngineString& name, uint64_t start, uint64_t end) {
    if (!IsValidCacheFileName(name)) return false;
    m_Entries.push_back({name, end, nullptr, start});
    return true;
}

void UncompressedFileStreamDiskCache::Feed(const uint8_t* bytes, size_t length) {
    if (HasError() || length == 0) return;
    if (m_Processed.load(std::memory_order_relaxed) > m_ExpectedSize) return;
    while (length > 0) {
        const size_t piece = std::min(length, kPieceSize);
        const uint64_t p = m_Processed.load(std::memory_order_relaxed);
        if (!m_DirectoryRead) {
            if (!ParseDirectory(bytes, piece)) return;
            if (!m_Writer.CheckSpace(*this, m_ExpectedSize)) return;
            m_DirectoryRead = true;
        }
        // Bytes past the expected size belong to no file; they only count.
        if (p < m_ExpectedSize)
            m_Writer.WritePiece(*this, m_Entries, bytes, size_t(std::min<uint64_t>(piece, m_ExpectedSize - p)), p);
        m_Processed.store(p + piece, std::memory_order_release);
        if (HasError()) return;
        bytes += piece;
        length -= piece;
    }
}

void UncompressedFileStreamDiskCache::Finish() {
    if (!HasError()) m_Writer.Complete(*this, m_Entries);
}

void UncompressedFileStreamDiskCache::Cancel() { m_Writer.CancelEntry(*this); }
