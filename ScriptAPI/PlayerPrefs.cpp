#include "ScriptAPI/PlayerPrefs.h"

#include "ScriptAPI/SceneInternalCalls.h"

namespace OrvanEngine {

namespace {
constexpr const char* kRefused = "Could not store preference value";
}

void PlayerPrefs::SetInt(const StringRef& key, int32_t value) {
    if (!SceneInternalCalls::PlayerPrefs_TrySetInt(key.get(), value)) throw sr::Error<PlayerPrefsException>(kRefused);
}
void PlayerPrefs::SetFloat(const StringRef& key, float value) {
    if (!SceneInternalCalls::PlayerPrefs_TrySetFloat(key.get(), value))
        throw sr::Error<PlayerPrefsException>(kRefused);
}
void PlayerPrefs::SetString(const StringRef& key, const StringRef& value) {
    if (!SceneInternalCalls::PlayerPrefs_TrySetString(key.get(), value.get()))
        throw sr::Error<PlayerPrefsException>(kRefused);
}
int32_t PlayerPrefs::GetInt(const StringRef& key, int32_t defaultValue) {
    return SceneInternalCalls::PlayerPrefs_GetInt(key.get(), defaultValue);
}
float PlayerPrefs::GetFloat(const StringRef& key, float defaultValue) {
    return SceneInternalCalls::PlayerPrefs_GetFloat(key.get(), defaultValue);
}
PlayerPrefs::StringRef PlayerPrefs::GetString(const StringRef& key, const StringRef& defaultValue) {
    return StringRef(SceneInternalCalls::PlayerPrefs_GetString(key.get(), defaultValue.get()));
}
PlayerPrefs::StringRef PlayerPrefs::GetString(const StringRef& key) { return GetString(key, System::String::Empty()); }
bool PlayerPrefs::HasKey(const StringRef& key) { return SceneInternalCalls::PlayerPrefs_HasKey(key.get()); }
void PlayerPrefs::DeleteKey(const StringRef& key) { SceneInternalCalls::PlayerPrefs_DeleteKey(key.get()); }
void PlayerPrefs::DeleteAll() { SceneInternalCalls::PlayerPrefs_DeleteAll(); }

}  // namespace OrvanEngine
