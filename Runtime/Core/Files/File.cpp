#include "Runtime/Core/Files/File.h"

#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "Runtime/Core/Files/PathUtils.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {

const char* const kOpenModes[4] = {"rb", "wb", "r+b", "ab"};
constexpr int kOpenAttempts = 5;
constexpr double kOpenRetryDelay = 0.2;

Mutex& BaseFolderMutex() {
    static Mutex m;
    return m;
}
EngineString& BaseFolder() {
    static EngineString folder;
    return folder;
}

void LogFileError(const char* prefix, const EngineString& path) {
    EngineString text(prefix);
    text += path;
    ErrorString(text);
}

bool ToLowerEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

}  // namespace

void SetBaseFolder(std::string_view path) {
    MutexLock lock(BaseFolderMutex());
    BaseFolder().assign(path.data(), path.size());
}

void ClearBaseFolder() {
    MutexLock lock(BaseFolderMutex());
    EngineString().swap(BaseFolder());
}

EngineString GetBaseFolder() {
    MutexLock lock(BaseFolderMutex());
    return BaseFolder();
}

EngineString MakeAbsolutePath(std::string_view path) {
    if (!path.empty() && path.front() == '/') return EngineString(path.data(), path.size());
    return JoinPath(GetBaseFolder(), path);
}

FILE* OpenCFile(std::string_view path, int mode) {
    if (mode < 0 || mode > 3) return nullptr;
    const EngineString absolute = MakeAbsolutePath(path);
    return std::fopen(absolute.c_str(), kOpenModes[mode]);
}

bool File::Open(std::string_view path, int mode, int flags) {
    Close();
    m_Path.assign(path.data(), path.size());
    // An index with no mode is a caller's mistake, not a busy file: no retries.
    const int attempts = (mode >= 0 && mode <= 3 && (flags & kFileFlagRetry)) ? kOpenAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) Thread::Sleep(kOpenRetryDelay);
        m_File = OpenCFile(m_Path, mode);
        if (m_File) break;
    }
    if (!m_File) {
        if (!(flags & kFileFlagSilent)) LogFileError("Failed to open file at path: ", m_Path);
        return false;
    }
    m_Position = 0;
    if (mode == kAppendPermission) {
        // The stream starts at the end only once written to; ask the end itself.
        if (fseeko(m_File, 0, SEEK_END) == 0) m_Position = ftello(m_File);
    }
    return true;
}

bool File::Close() {
    if (m_File) {
        if (std::fclose(m_File) != 0) LogFileError("Closing file ", m_Path);
        m_File = nullptr;
    }
    EngineString().swap(m_Path);
    return true;
}

bool File::SeekTo(int64_t offset) {
    if (offset == m_Position) return true;
    if (fseeko(m_File, off_t(offset), SEEK_SET) != 0) {
        m_Position = -1;
        LogFileError("Seeking in file ", m_Path);
        return false;
    }
    m_Position = offset;
    return true;
}

int64_t File::Read(void* buffer, int64_t length) {
    if (!m_File) {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    return ReadHere(buffer, length, false);
}

int64_t File::Read(int64_t offset, void* buffer, int64_t length) {
    if (!m_File) {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    if (!SeekTo(offset)) return 0;
    return ReadHere(buffer, length, true);
}

int64_t File::ReadHere(void* buffer, int64_t length, bool seeked) {
    if (length <= 0) return 0;
    const size_t count = std::fread(buffer, 1, size_t(length), m_File);
    if (count == size_t(length) || !std::ferror(m_File)) {
        m_Position += int64_t(count);
        return int64_t(count);
    }
    std::clearerr(m_File);
    // After a seek the failed read leaves the position unknown.
    if (seeked) m_Position = -1;
    LogFileError("Reading from file ", m_Path);
    return 0;
}

bool File::Write(const void* bytes, int64_t length) {
    if (!m_File) {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    return WriteHere(bytes, length, false);
}

bool File::Write(int64_t offset, const void* bytes, int64_t length) {
    if (!m_File) {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    if (!SeekTo(offset)) return false;
    return WriteHere(bytes, length, true);
}

bool File::WriteHere(const void* bytes, int64_t length, bool seeked) {
    if (length <= 0) return true;
    if (std::fwrite(bytes, 1, size_t(length), m_File) == size_t(length)) {
        m_Position += length;
        return true;
    }
    std::clearerr(m_File);
    if (seeked) m_Position = -1;
    LogFileError("Writing to file ", m_Path);
    return false;
}

int64_t GetFileLength(std::string_view path) {
    FILE* f = OpenCFile(path, kReadPermission);
    if (!f) return 0;
    int64_t length = 0;
    if (fseeko(f, 0, SEEK_END) == 0) length = ftello(f);
    std::fclose(f);
    return length;
}

bool ReadFileBytes(std::string_view path, void* buffer, int64_t length) {
    FILE* f = OpenCFile(path, kReadPermission);
    if (!f) return false;
    bool ok = false;
    if (fseeko(f, 0, SEEK_END) == 0 && ftello(f) >= length && fseeko(f, 0, SEEK_SET) == 0)
        ok = length <= 0 || std::fread(buffer, 1, size_t(length), f) == size_t(length);
    std::fclose(f);
    return ok;
}

bool ReadFileToString(EngineString& out, std::string_view path) {
    FILE* f = OpenCFile(path, kReadPermission);
    if (!f) return false;
    int64_t length = -1;
    if (fseeko(f, 0, SEEK_END) == 0) length = ftello(f);
    if (length < 0 || fseeko(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return false;
    }
    out.resize(size_t(length));
    const size_t count = length > 0 ? std::fread(out.data(), 1, size_t(length), f) : 0;
    std::fclose(f);
    if (count != size_t(length)) {
        out.clear();
        return false;
    }
    return true;
}

bool WriteFileBytes(const void* bytes, int64_t length, std::string_view path) {
    File file;
    if (!file.Open(path, kWritePermission, 0)) return false;
    const bool written = file.Write(bytes, length);
    file.Close();
    return written;
}

bool IsRegularFile(std::string_view path) {
    struct stat st;
    return ::stat(MakeAbsolutePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(std::string_view path) {
    struct stat st;
    return ::stat(MakeAbsolutePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(std::string_view path) {
    const EngineString absolute = MakeAbsolutePath(path);
    struct stat st;
    if (::stat(absolute.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return false;
        if (S_ISDIR(st.st_mode)) return true;
    }
    return ::mkdir(absolute.c_str(), 0755) == 0;
}

bool IsSkippedName(std::string_view name) {
    if (name.empty() || name.front() == '.') return true;
    if (ToLowerEquals(name, "cvs")) return true;
    if (name.back() == '~') return true;
    return name.size() >= 4 && ToLowerEquals(name.substr(name.size() - 4), ".tmp");
}

bool ListFolder(std::string_view path, std::set<EngineString>& out) {
    DIR* dir = ::opendir(MakeAbsolutePath(path).c_str());
    if (!dir) return false;
    while (dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || IsSkippedName(name)) continue;
        out.insert(JoinPath(path, name));
    }
    ::closedir(dir);
    return true;
}

namespace {

bool DeleteRecursive(const EngineString& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    while (dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        if (!DeleteRecursive(JoinPath(path, name))) {
            ::closedir(dir);
            return false;
        }
    }
    ::closedir(dir);
    return ::rmdir(path.c_str()) == 0;
}

}  // namespace

bool DeletePath(std::string_view path) { return DeleteRecursive(MakeAbsolutePath(path)); }

bool MovePath(std::string_view from, std::string_view to) {
    const EngineString a(from.data(), from.size());
    const EngineString b(to.data(), to.size());
    return ::rename(a.c_str(), b.c_str()) == 0;
}

bool IsPathInUse(std::string_view path) {
    if (IsDirectory(path)) {
        std::set<EngineString> items;
        if (!ListFolder(path, items)) return false;
        for (const EngineString& item : items)
            if (IsPathInUse(item)) return true;
        return false;
    }
    if (!IsRegularFile(path)) return false;
    File file;
    if (!file.Open(path, kReadPermission, 0)) return true;
    const int fd = fileno(file.GetHandle());
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (locked) ::flock(fd, LOCK_UN);
    file.Close();
    return !locked;
}
