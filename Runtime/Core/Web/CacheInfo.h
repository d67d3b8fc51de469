#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

// The disk cache's on-disk conventions: where it lies, how entries are named
// and the "__info" files.

// Whole seconds since 1970 (time()), unless a test fixed the clock.
int64_t GetCacheTime();
// A value of 0 or below gives the real clock back.
void SetCacheTimeOverride(int64_t seconds);

// "OrvanCache" in the user's Library folder; empty when the platform gives none.
EngineString GetCacheRootPath();
// The root joined with a relative path; with create, made with its parents
// (empty when that fails).
EngineString GetCachePath(std::string_view relative, bool create);
// A new "Temp/<32 hexadecimal digits>" folder, created; empty on failure.
EngineString GetTemporaryCacheFolder();
// The 32 digits of a UUID: four native 32-bit words, each written least
// significant digit first.
EngineString UUIDToCacheFolderName(const uint8_t uuid[16]);

// SHA-1 of the URL's last path component cut at "?", with "@<version>"
// appended for a version other than 0.
EngineString GetCacheEntryName(std::string_view url, int version);

// A name a cache entry may hold: not empty, relative, without "..", and not
// one of the entry's own files ("__info", "__lock").
bool IsValidCacheFileName(std::string_view name);

// The entry's "__info": true when it reads as an entry info (and, when asked,
// with a list of valid names as long as it announces).
bool ReadEntryInfo(std::string_view folder, int64_t* time, std::vector<EngineString>* files);
// Bytes written, 0 on failure.
size_t WriteEntryInfo(std::string_view folder, const std::vector<EngineString>& files, int64_t time);
size_t WriteEntryInfo(std::string_view folder, const std::vector<EngineString>& files);

// The CRC-32 of the files of a folder, in list order (a file that cannot be
// opened adds nothing), read in 65,536-byte pieces.
uint32_t ComputeCacheFilesCrc(std::string_view folder, const std::vector<EngineString>& files);

// The sum of the file lengths below a folder (listing rules of ListFolder); 0
// for anything but a folder.
uint64_t GetFolderSize(std::string_view path);
// Removes every temporary folder not being written ("__lock" missing or not in use).
void CleanTemporaryCacheFolders();
