#include "Runtime/Player/CommandLine.h"

#include <cstring>
#include <mutex>
#include <string>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Player/PlayerPlatform.h"

namespace {

CommandLine s_CommandLine;

struct CopyBuffer {
    std::mutex mutex;
    EngineString text;
};

CopyBuffer& GetCopyBuffer() {
    static CopyBuffer buffer;
    return buffer;
}

std::string PreferenceKey(const char* key) {
    std::string mapped = key ? key : "";
    for (char& c : mapped)
        if (c == '@') c = '_';
    return mapped;
}

bool IsOptionArgument(const char* argument, const char* name) {
    if (!argument || argument[0] != '-') return false;
    return StrICmp(argument + 1, name) == 0;
}

}  // namespace

const CommandLine& GetCommandLine() { return s_CommandLine; }

void ParseCommandLine(int argc, char** argv) {
    s_CommandLine.argumentCount = argc;
    s_CommandLine.arguments = argv;
    s_CommandLine.batchMode = HasCommandLineOption("batchmode");
    s_CommandLine.automated = HasCommandLineOption("automated");
}

bool HasCommandLineOption(const char* name) {
    const CommandLine& cl = s_CommandLine;
    if (cl.argumentCount <= 0 || !cl.arguments || !name) return false;
    for (int i = 0; i < cl.argumentCount; ++i)
        if (IsOptionArgument(cl.arguments[i], name)) return true;
    return false;
}

std::vector<EngineString> GetCommandLineValues(const char* name) {
    const CommandLine& cl = s_CommandLine;
    std::vector<EngineString> values;
    if (cl.argumentCount <= 0 || !cl.arguments || !name) return values;
    values.reserve(size_t(cl.argumentCount));
    bool seen = false;
    for (int i = 0; i < cl.argumentCount; ++i) {
        const char* argument = cl.arguments[i] ? cl.arguments[i] : "";
        if (!seen) {
            seen = IsOptionArgument(argument, name);
            continue;
        }
        if (argument[0] == '-') break;
        values.emplace_back(argument);
    }
    return values;
}

EngineString GetFirstCommandLineValue(const char* name) {
    std::vector<EngineString> values = GetCommandLineValues(name);
    return values.empty() ? EngineString() : values.front();
}

bool IsInteractiveRun() { return !s_CommandLine.batchMode && !s_CommandLine.automated; }

EngineString GetSystemCopyBuffer() {
    CopyBuffer& buffer = GetCopyBuffer();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    return buffer.text;
}

void SetSystemCopyBuffer(const char* text) {
    CopyBuffer& buffer = GetCopyBuffer();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    buffer.text = text ? text : "";
}

EngineString GetPreferenceString(const char* key) { return GetUserDefaultString(key, ""); }

bool GetPreferenceBool(const char* key, bool defaultValue) {
    EngineString text = GetPreferenceString(key);
    if (text == "yes") return true;
    if (text == "no") return false;
    return defaultValue;
}

void SetPreferenceString(const char* key, const char* value) { SetUserDefaultString(key, value); }
void SetPreferenceBool(const char* key, bool value) { SetPreferenceString(key, value ? "yes" : "no"); }

EngineString GetUserDefaultString(const char* key, const char* defaultValue) {
    std::string value;
    if (!GetPlayerPlatform().GetUserDefaultString(PreferenceKey(key), value))
        return EngineString(defaultValue ? defaultValue : "");
    return EngineString(value.data(), value.size());
}

void SetUserDefaultString(const char* key, const char* value) {
    GetPlayerPlatform().SetUserDefaultString(PreferenceKey(key), value ? value : "");
}
