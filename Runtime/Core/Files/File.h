#pragma once
#include <cstdint>
#include <cstdio>
#include <set>
#include <string_view>

#include "Runtime/Core/Misc/EngineString.h"

// Open modes by index: 0 "rb", 1 "wb", 2 "r+b", 3 "ab"; no other index opens.
enum FileOpenMode : int { kReadPermission = 0, kWritePermission = 1, kReadWritePermission = 2, kAppendPermission = 3 };

// Open flags.
enum : int {
    kFileFlagSilent = 1,  // no message when the open finally fails
    kFileFlagRetry = 2    // up to 4 more attempts, 0.2 s apart
};

// A platform file handle with the engine's failure messages. The destructor
// does not close: every owner calls Close before it drops a File.
class File {
public:
    File() = default;
    ~File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    [[nodiscard]] bool Open(std::string_view path, int mode, int flags = 0);
    // Always true; a failing close is logged.
    bool Close();
    bool IsOpen() const { return m_File != nullptr; }

    // Bytes read; 0 on failure (logged) and at the end of the file (not logged).
    [[nodiscard]] int64_t Read(void* buffer, int64_t length);
    [[nodiscard]] int64_t Read(int64_t offset, void* buffer, int64_t length);
    [[nodiscard]] bool Write(const void* bytes, int64_t length);
    [[nodiscard]] bool Write(int64_t offset, const void* bytes, int64_t length);

    // -1 after a failed seek or a failed read or write at an offset.
    int64_t GetPosition() const { return m_Position; }
    const EngineString& GetPath() const { return m_Path; }
    // The platform handle, for advisory locks; null when closed.
    FILE* GetHandle() const { return m_File; }

private:
    // Reads or writes at the current position; after a failure that
    // followed a seek the position is unknown (-1).
    int64_t ReadHere(void* buffer, int64_t length, bool seeked);
    bool WriteHere(const void* bytes, int64_t length, bool seeked);
    bool SeekTo(int64_t offset);

    int64_t m_Position = 0;
    EngineString m_Path;
    FILE* m_File = nullptr;
};

// Relative paths are taken from this folder (empty: the current folder).
void SetBaseFolder(std::string_view path);
void ClearBaseFolder();
EngineString GetBaseFolder();
// A non-empty path beginning with "/" as it is; any other joined to the base folder.
EngineString MakeAbsolutePath(std::string_view path);

// Null for a mode index outside 0 to 3 or when the platform refuses.
FILE* OpenCFile(std::string_view path, int mode);

// 0 when the file cannot be opened.
int64_t GetFileLength(std::string_view path);
// True only when the file holds at least length bytes and they were read from its start.
[[nodiscard]] bool ReadFileBytes(std::string_view path, void* buffer, int64_t length);
// The whole file; false (string emptied) on a short read.
[[nodiscard]] bool ReadFileToString(EngineString& out, std::string_view path);
[[nodiscard]] bool WriteFileBytes(const void* bytes, int64_t length, std::string_view path);

bool IsRegularFile(std::string_view path);
bool IsDirectory(std::string_view path);
// False when a regular file is there; true when a folder already is; else one level with 0755.
bool MakeDirectory(std::string_view path);
// Inserts path joined with every entry's name, leaving out ".", ".." and IsSkippedName.
bool ListFolder(std::string_view path, std::set<EngineString>& out);
// Empty, begins with ".", "cvs" in any case, ends with "~", or ends with ".tmp" in any case.
bool IsSkippedName(std::string_view name);
// A file, or a folder with everything inside it; stops at the first failure.
bool DeletePath(std::string_view path);
// Renames with both paths as given (not resolved against the base folder).
bool MovePath(std::string_view from, std::string_view to);
// A file that cannot be opened or locked exclusively without waiting, or a
// folder holding such a file.
bool IsPathInUse(std::string_view path);
