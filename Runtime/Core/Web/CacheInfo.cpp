#include "Runtime/Core/Web/CacheInfo.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <set>

#include "Runtime/Core/Files/File.h"
#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Misc/PlatformServices.h"
#include "Runtime/Core/Web/CRC32.h"
#include "Runtime/Core/Web/Sha1Hex.h"

namespace {

std::atomic<int64_t> s_TimeOverride{0};


}  // namespace

int64_t GetCacheTime() {
    const int64_t forced = s_TimeOverride.load();
    return forced > 0 ? forced : int64_t(std::time(nullptr));
}

void SetCacheTimeOverride(int64_t seconds) { s_TimeOverride.store(seconds > 0 ? seconds : 0); }

EngineString GetCacheRootPath() {
    const EngineString library = GetUserLibraryFolder();
    if (library.empty()) return EngineString();
    return JoinPath(library, "OrvanCache");
}

EngineString GetCachePath(std::string_view relative, bool create) {
    EngineString path = relative.empty() ? GetCacheRootPath() : JoinPath(GetCacheRootPath(), relative);
    if (create && !CreateDirectoryRecursive(path)) return EngineString();
    return path;
}

EngineString UUIDToCacheFolderName(const uint8_t uuid[16]) {
    static const char kHex[] = "0123456789abcdef";
    EngineString name;
    name.reserve(32);
    for (int word = 0; word < 4; ++word) {
        const uint32_t value = uint32_t(uuid[word * 4]) | (uint32_t(uuid[word * 4 + 1]) << 8) |
                               (uint32_t(uuid[word * 4 + 2]) << 16) | (uint32_t(uuid[word * 4 + 3]) << 24);
        for (int digit = 0; digit < 8; ++digit) name += kHex[(value >> (4 * digit)) & 15];
    }
    return name;
}

EngineString GetTemporaryCacheFolder() {
    uint8_t uuid[16];
    CreateUUID(uuid);
    return GetCachePath(JoinPath("Temp", UUIDToCacheFolderName(uuid)), true);
}

EngineString GetCacheEntryName(std::string_view url, int version) {
    EngineString name = GetLastPathComponent(url);
    const size_t query = name.find('?');
    if (query != EngineString::npos) name.resize(query);
    if (version != 0) name += Format("@%d", version);
    return Sha1Hex(name.data(), name.size());
}

bool IsValidCacheFileName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name == "__info" || name == "__lock") return false;
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find('/', begin);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(begin, end - begin) == "..") return false;
        begin = end + 1;
    }
    return true;
}

bool ReadEntryInfo(std::string_view folder, int64_t* time, std::vector<EngineString>* files) {
    EngineString text;
    if (!ReadFileToString(text, JoinPath(folder, "__info"))) return false;
    const std::vector<EngineString> lines = Split(text, '\n');
    if (lines.empty() || StringToInt(lines[0].c_str()) >= 0) return false;
    if (lines.size() < 2) return false;
    if (time) {
        int64_t value = 0;
        *time = ParseInt64(lines[1], value) ? value : 0;
    }
    if (lines.size() < 3) return false;
    if (!files) return true;
    const int count = StringToInt(lines[2].c_str());
    files->clear();
    // An entry of no files ends with its count, as WriteEntryInfo writes it.
    if (count <= 0) return true;
    if (lines.size() < 4) return false;
    // The list is as long as the names present: an announced count the file
    // does not hold is not a valid entry.
    if (uint64_t(count) > lines.size() - 3) return false;
    for (int i = 0; i < count; ++i) {
        const EngineString& name = lines[size_t(3 + i)];
        if (!IsValidCacheFileName(name)) {
            files->clear();
            return false;
        }
        files->push_back(name);
    }
    return true;
}

size_t WriteEntryInfo(std::string_view folder, const std::vector<EngineString>& files, int64_t time) {
    EngineString text = Format("-1\n%lld\n%d\n", static_cast<long long>(time), int(files.size()));
    for (const EngineString& name : files) {
        text += name;
        text += '\n';
    }
    const EngineString path = JoinPath(folder, "__info");
    File file;
    if (!file.Open(path, kWritePermission, kFileFlagSilent | kFileFlagRetry)) return 0;
    ExcludePathFromBackup(path.c_str());
    const bool written = file.Write(text.data(), int64_t(text.size()));
    file.Close();
    return written ? text.size() : 0;
}

size_t WriteEntryInfo(std::string_view folder, const std::vector<EngineString>& files) {
    return WriteEntryInfo(folder, files, GetCacheTime());
}

uint64_t GetFolderSize(std::string_view path) {
    if (!IsDirectory(path)) return 0;
    std::set<EngineString> items;
    ListFolder(path, items);
    uint64_t total = 0;
    for (const EngineString& item : items) {
        if (IsDirectory(item))
            total += GetFolderSize(item);
        else
            total += uint64_t(GetFileLength(item));
    }
    return total;
}

void CleanTemporaryCacheFolders() {
    const EngineString temp = GetCachePath("Temp", false);
    if (!IsDirectory(temp)) return;
    std::set<EngineString> items;
    ListFolder(temp, items);
    for (const EngineString& item : items) {
        if (!IsRegularFile(JoinPath(item, "__lock")) || !IsPathInUse(item)) DeletePath(item);
    }
}

uint32_t ComputeCacheFilesCrc(std::string_view folder, const std::vector<EngineString>& files) {
    constexpr size_t kCrcReadSize = 65536;
    uint32_t running = CRC32Begin();
    std::vector<uint8_t> buffer(kCrcReadSize);
    for (const EngineString& name : files) {
        const EngineString path = JoinPath(folder, name);
        File file;
        if (!file.Open(path, kReadPermission, kFileFlagSilent)) continue;
        const int64_t length = GetFileLength(path);
        int64_t done = 0;
        while (done < length) {
            const int64_t got = file.Read(buffer.data(), int64_t(buffer.size()));
            if (got <= 0) break;
            running = CRC32Update(running, buffer.data(), size_t(got));
            done += got;
        }
        file.Close();
    }
    return CRC32End(running);
}
