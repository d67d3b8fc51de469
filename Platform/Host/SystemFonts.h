#pragma once
#include <map>
#include <string>
#include <vector>

// What the host tells the font system about its own fonts.

// The folders the host keeps font files in, ended by null. Empty by default,
// so that text looks the same on every machine.
const char* const* GetFontFolders();
// Replaces the folder list (tests); an empty list restores the default.
void SetFontFoldersForTesting(const std::vector<std::string>& folders);

// Family names the host offers for characters a font lacks, ended by null.
const char* const* GetPlatformFallbackFontNames();

// One face of a host font file, as the host knows it without opening it.
struct SystemFontFace {
    std::string familyName;
    std::string styleName;
    int styleFlags = 0;  // 1 italic, 2 bold
    long faceFlags = 0;
};
// File base name (no folder, no extension) -> face index -> face.
using SystemFontFaceTable = std::map<std::string, std::map<int, SystemFontFace>>;
// Fills an empty table with the host's known font files through the
// installed filler (the shell's system font catalogue). Without one the host
// knows none, and the font system opens every file itself. A file listed
// without faces counts as unknown.
void FillSystemFontFaceTable(SystemFontFaceTable& table);
using SystemFontFaceFiller = void (*)(SystemFontFaceTable& table);
void SetSystemFontFaceFiller(SystemFontFaceFiller filler);
