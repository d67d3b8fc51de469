#pragma once
#include <string>

#include "Platform/Host/SystemFonts.h"

struct SystemVersionFlags;

// What the system's own font files hold, per system version, so that the
// font subsystem's first look-up of a system font need not open every file.
// A file key is the file's name without folder and last extension, compared
// byte for byte. A listed file without faces is not catalogued: the font
// subsystem reads it from disk.

enum SystemFontTable : int { kFontTable5, kFontTable6, kFontTable7, kFontTable8_0, kFontTable8_1, kFontTable8_2,
                             kFontTable9, kFontTableCount };

// The table of a system version, from the start-up version flags.
SystemFontTable ChooseSystemFontTable(const SystemVersionFlags& flags);

// Finds or creates the file's entry and the face's entry, then sets the
// face's four fields (a repeat overwrites them).
void AddSystemFontFace(SystemFontFaceTable& catalogue, const char* fileKey, int faceIndex, const char* family,
                       const char* style, unsigned styleFlags, unsigned faceFlags);
// Fills an empty catalogue with the table; a filled one is left alone.
void FillSystemFontCatalogue(SystemFontFaceTable& catalogue, SystemFontTable table);
// With the table of the running system (GetSystemVersionFlags).
void FillSystemFontCatalogue(SystemFontFaceTable& catalogue);

struct SystemFontLookup {
    bool catalogued = false;
    int faceCount = 0;
    bool found = false;
    SystemFontFace face;
};
SystemFontLookup FindSystemFontFace(const SystemFontFaceTable& catalogue, const std::string& fileKey,
                                    int faceIndex);

// Makes the host answer the font subsystem with this catalogue (start-up).
void InstallSystemFontCatalogue();
