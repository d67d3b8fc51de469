#pragma once
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

// The process's argument vector as the engine sees it, written once on the
// main thread by ParseCommandLine and read from any thread afterwards. The
// texts are the process's own; nothing is copied.
struct CommandLine {
    bool batchMode = false;  // "-batchmode" present
    bool automated = false;  // "-automated" present
    int argumentCount = 0;
    char** arguments = nullptr;
};

const CommandLine& GetCommandLine();

void ParseCommandLine(int argc, char** argv);
// Options are given with one leading "-" and compared without regard to
// ASCII letter case; every argument counts, the program path included.
bool HasCommandLineOption(const char* name);
// The arguments after the first occurrence of the option, up to the next
// argument that begins with "-".
std::vector<EngineString> GetCommandLineValues(const char* name);
// The first of those values, or the empty text.
EngineString GetFirstCommandLineValue(const char* name);
// Neither batch mode nor automated mode.
bool IsInteractiveRun();

// The engine's own copy buffer for text fields (not the platform pasteboard).
EngineString GetSystemCopyBuffer();
void SetSystemCopyBuffer(const char* text);

// Yes/no preferences in the platform's user defaults; every "@" of a key is
// stored as "_". Only the exact texts "yes" and "no" count as booleans.
EngineString GetPreferenceString(const char* key);
bool GetPreferenceBool(const char* key, bool defaultValue);
void SetPreferenceString(const char* key, const char* value);
void SetPreferenceBool(const char* key, bool value);

// The user-defaults text preferences of the graphics and player code, with
// the same key rule: a non-text or missing value gives the default.
EngineString GetUserDefaultString(const char* key, const char* defaultValue);
void SetUserDefaultString(const char* key, const char* value);
