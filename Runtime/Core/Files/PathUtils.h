#pragma once
#include <string_view>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

// Path helpers on UTF-8 byte strings; "/" is always the separator.

// a + b with exactly one "/" between them; an empty side gives the other.
EngineString JoinPath(std::string_view a, std::string_view b);
// name + "." + ext; name alone when ext is empty.
EngineString AddPathExtension(std::string_view name, std::string_view ext);
// The text after the last "." of the last component; empty when none or
// when the path ends in ".".
EngineString GetPathExtension(std::string_view path);
// The path up to its last "."; the whole path when the last component has none.
EngineString RemovePathExtension(std::string_view path);
EngineString GetLastPathComponent(std::string_view path);
// The text before the last "/"; empty when there is none.
EngineString RemoveLastPathComponent(std::string_view path);
// The non-empty pieces between separators, in order.
std::vector<EngineString> Split(std::string_view text, char separator);

// Turns "\" into "/" and removes drive letters and the "//?/", "//?/UNC/",
// "//./" and "//server/share" prefixes: //?/C:/dir/file gives /dir/file.
EngineString StripPathPrefix(std::string_view path);

enum : int { kNormalizePathMakeRelative = 1 };
// Removes prefixes, doubled "/", "." and "<part>/.." pairs. With
// kNormalizePathMakeRelative the result never starts with "/" and never
// climbs above its starting folder (every unmatched ".." is dropped);
// without it an unmatched ".." is kept.
EngineString NormalizePath(std::string_view path, int flags);

// Creates the folder and any missing parents (mode 0755); true when it is
// a folder afterwards. Relative paths are taken from the current folder.
bool CreateDirectoryRecursive(std::string_view path);

// The platform's folders (UTF-8, under the host's sandbox).
EngineString GetUserLibraryFolder();
EngineString GetUserDocumentsFolder();
EngineString GetUserCachesFolder();
EngineString GetBundleFolder();

// The application folders of the script API.
EngineString GetDataFolder();             // bundle + "/Data"
EngineString GetStreamingAssetsFolder();  // data folder + "/Raw"
// Documents / Caches, created when missing; empty when there is no folder
// or it cannot be created.
EngineString GetPersistentDataFolder();
EngineString GetTemporaryDataFolder();
// This platform's code in the script API's platform enumeration.
int GetPlatformCode();
