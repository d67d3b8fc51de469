#include "Runtime/Core/Web/Cache.h"

#include <cstdlib>
#include <set>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Web/CacheInfo.h"

namespace {

// The cache info file: the expiration time and, when the second line is at
// least 1, the oldest entry's time.
bool ReadCacheInfo(std::string_view folder, int64_t* expiration, int64_t* oldest) {
    EngineString text;
    if (!ReadFileToString(text, JoinPath(folder, "__info"))) return false;
    const std::vector<EngineString> lines = Split(text, '\n');
    if (lines.empty()) return false;
    int64_t value = 0;
    if (expiration) *expiration = ParseInt64(lines[0], value) ? value : 0;
    if (lines.size() == 1) return true;
    if (StringToInt(lines[1].c_str()) < 1 || lines.size() < 3) return false;
    if (oldest) *oldest = ParseInt64(lines[2], value) ? value : 0;
    return true;
}

}  // namespace

Cache::~Cache() {
    m_Ready.store(true, std::memory_order_release);
    m_Thread.WaitForExit(true);
    MutexLock lock(m_Mutex);
    m_Index.clear();
}

EngineString Cache::GetFolder() const { return GetCachePath(m_Name, false); }

EngineString Cache::GetEntryPath(std::string_view entryName, bool create) const {
    const EngineString folder = GetFolder();
    EngineString path = entryName.empty() ? folder : JoinPath(folder, entryName);
    if (create && !CreateDirectoryRecursive(path)) return EngineString();
    return path;
}

void Cache::SetName(std::string_view name) { m_Name.assign(name.data(), name.size()); }

void Cache::Init(std::string_view name, bool buildIndex) {
    m_Thread.WaitForExit(true);
    SetName(name);
    m_ExpirationTime.store(GetCacheTime() + m_ExpirationDelay);
    int64_t expiration = 0;
    if (ReadCacheInfo(GetFolder(), &expiration, nullptr)) m_ExpirationTime.store(expiration);
    if (!buildIndex) {
        m_Ready.store(true, std::memory_order_release);
        return;
    }
    m_Ready.store(false, std::memory_order_release);
    {
        MutexLock lock(m_Mutex);
        m_BytesUsed = 0;
        m_Index.clear();
    }
    m_Thread.SetName("OrvanCacheIndex");
    m_Thread.Run(&Cache::IndexThread, this);
}

void Cache::WaitForIndex(bool stop) { m_Thread.WaitForExit(stop); }

void* Cache::IndexThread(void* self) {
    static_cast<Cache*>(self)->BuildIndex();
    return nullptr;
}

void Cache::BuildIndex() {
    std::set<EngineString> paths;
    ListFolder(GetFolder(), paths);
    for (const EngineString& path : paths) {
        if (IsReady()) break;
        if (IsDirectory(path)) AddEntry(path, GetFolderSize(path));
        if (m_Thread.IsQuitSignaled()) break;
    }
    MutexLock lock(m_Mutex);
    WriteCacheInfo(false);
    m_Ready.store(true, std::memory_order_release);
}

void Cache::WriteCacheInfo(bool refreshExpiration) {
    const EngineString folder = GetFolder();
    if (!IsDirectory(folder)) return;
    if (refreshExpiration) m_ExpirationTime.store(GetCacheTime() + m_ExpirationDelay);
    int64_t oldest = 0;
    {
        MutexLock lock(m_Mutex);
        if (!m_Index.empty()) oldest = m_Index.begin()->second.time;
    }
    const EngineString text = Format("%llu\n%d\n%llu\n", static_cast<unsigned long long>(m_ExpirationTime.load()), 1,
                                     static_cast<unsigned long long>(oldest));
    const EngineString path = JoinPath(folder, "__info");
    File file;
    if (!file.Open(path, kWritePermission, kFileFlagSilent | kFileFlagRetry)) return;
    ExcludePathFromBackup(path.c_str());
    // A failed write is logged; the next change writes the info again.
    (void)file.Write(text.data(), int64_t(text.size()));
    file.Close();
}

void Cache::InsertLocked(const Record& record) {
    // A multimap puts a new key after the equal ones already there.
    m_Index.emplace(record.time, record);
}

void Cache::AddEntry(std::string_view folder, uint64_t size) {
    int64_t time = 0;
    if (!ReadEntryInfo(folder, &time, nullptr)) time = 0;
    if (time >= 1 && time < GetCacheTime() - m_ExpirationDelay) {
        DeletePath(folder);
        return;
    }
    MutexLock lock(m_Mutex);
    m_BytesUsed += size;
    InsertLocked({EngineString(folder.data(), folder.size()), size, time});
}

void Cache::TouchEntry(std::string_view folder, int64_t time) {
    MutexLock lock(m_Mutex);
    for (auto it = m_Index.begin(); it != m_Index.end(); ++it) {
        if (it->second.path == folder) {
            Record record = std::move(it->second);
            m_Index.erase(it);
            record.time = time;
            InsertLocked(record);
            return;
        }
    }
}

bool Cache::MakeRoom(uint64_t needed) {
    MutexLock lock(m_Mutex);
    const uint64_t maximum = m_MaximumBytes.load();
    auto room = [&] { return maximum >= m_BytesUsed ? maximum - m_BytesUsed : 0; };
    for (auto it = m_Index.begin(); it != m_Index.end() && room() < needed;) {
        const Record& record = it->second;
        const bool gone = !IsDirectory(record.path);
        if (gone || (!IsPathInUse(record.path) && DeletePath(record.path))) {
            m_BytesUsed -= record.size <= m_BytesUsed ? record.size : m_BytesUsed;
            it = m_Index.erase(it);
        } else {
            ++it;
        }
    }
    return room() >= needed;
}

bool Cache::CleanCache() {
    if (!IsReady()) m_Thread.WaitForExit(true);
    MutexLock lock(m_Mutex);
    const EngineString folder = GetFolder();
    if (IsPathInUse(folder) || !DeletePath(folder)) return false;
    m_BytesUsed = 0;
    m_Index.clear();
    return true;
}

uint64_t Cache::GetBytesUsed() const {
    MutexLock lock(m_Mutex);
    return m_BytesUsed;
}

std::vector<Cache::Record> Cache::GetIndex() const {
    MutexLock lock(m_Mutex);
    std::vector<Record> records;
    for (const auto& [time, record] : m_Index) records.push_back(record);
    return records;
}
