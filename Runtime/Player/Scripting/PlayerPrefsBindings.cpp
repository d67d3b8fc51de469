// Bodies of OrvanEngine.PlayerPrefs over the platform's user defaults. Keys
// have every "@" stored as "_"; a value of another kind reads as the default.
#include <string>

#include "Runtime/Player/PlayerPlatform.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Player/Scripting/PlayerScriptingModule.h"
#include "Runtime/Scripting/ScriptingFacade.h"

namespace {

std::string StoredKey(ScriptingStringPtr key) {
    std::string mapped = key ? std::string(ScriptingStringToUtf8(key).c_str()) : std::string();
    for (char& c : mapped)
        if (c == '@') c = '_';
    return mapped;
}

std::string Utf8(ScriptingStringPtr text) { return text ? std::string(ScriptingStringToUtf8(text).c_str()) : ""; }

bool PlayerPrefs_TrySetInt(ScriptingStringPtr key, int value) {
    GetPlayerPlatform().SetUserDefaultInteger(StoredKey(key), int64_t(value));
    return true;
}
bool PlayerPrefs_TrySetFloat(ScriptingStringPtr key, float value) {
    GetPlayerPlatform().SetUserDefaultFloat(StoredKey(key), value);
    return true;
}
bool PlayerPrefs_TrySetSetString(ScriptingStringPtr key, ScriptingStringPtr value) {
    GetPlayerPlatform().SetUserDefaultString(StoredKey(key), Utf8(value));
    return true;
}
int PlayerPrefs_GetInt(ScriptingStringPtr key, int defaultValue) {
    int64_t value = 0;
    bool isInteger = false;
    if (!GetPlayerPlatform().GetUserDefaultNumber(StoredKey(key), value, isInteger) || !isInteger)
        return defaultValue;
    return int(value);
}
float PlayerPrefs_GetFloat(ScriptingStringPtr key, float defaultValue) {
    double value = 0;
    if (!GetPlayerPlatform().GetUserDefaultReal(StoredKey(key), value)) return defaultValue;
    return float(value);
}
ScriptingStringPtr PlayerPrefs_GetString(ScriptingStringPtr key, ScriptingStringPtr defaultValue) {
    std::string value;
    if (!GetPlayerPlatform().GetUserDefaultString(StoredKey(key), value)) value = Utf8(defaultValue);
    return ScriptingStringNewLength(value.data(), int(value.size()));
}
bool PlayerPrefs_HasKey(ScriptingStringPtr key) { return GetPlayerPlatform().HasUserDefault(StoredKey(key)); }
void PlayerPrefs_DeleteKey(ScriptingStringPtr key) { GetPlayerPlatform().RemoveUserDefault(StoredKey(key)); }
void PlayerPrefs_DeleteAll() {
    PlayerPlatform& platform = GetPlayerPlatform();
    for (const std::string& key : platform.UserDefaultKeys()) platform.RemoveUserDefault(key);
}

}  // namespace

void RegisterPlayerPrefsBindings() {
    AddInternalCall("OrvanEngine.PlayerPrefs::TrySetInt", &PlayerPrefs_TrySetInt);
    AddInternalCall("OrvanEngine.PlayerPrefs::TrySetFloat", &PlayerPrefs_TrySetFloat);
    AddInternalCall("OrvanEngine.PlayerPrefs::TrySetSetString", &PlayerPrefs_TrySetSetString);
    AddInternalCall("OrvanEngine.PlayerPrefs::GetInt", &PlayerPrefs_GetInt);
    AddInternalCall("OrvanEngine.PlayerPrefs::GetFloat", &PlayerPrefs_GetFloat);
    AddInternalCall("OrvanEngine.PlayerPrefs::GetString", &PlayerPrefs_GetString);
    AddInternalCall("OrvanEngine.PlayerPrefs::HasKey", &PlayerPrefs_HasKey);
    AddInternalCall("OrvanEngine.PlayerPrefs::DeleteKey", &PlayerPrefs_DeleteKey);
    AddInternalCall("OrvanEngine.PlayerPrefs::DeleteAll", &PlayerPrefs_DeleteAll);
}
