#include "Game/Online/Cloud/CloudPrefs.h"

#include "Game/Online/Cloud/CloudSave.h"
#include "Game/Online/Cloud/NativeCloud.h"
#include "Game/Online/NativeText.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Path.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using System::IO::File;

void CloudPrefs::RemoveKey(const StringRef& key) {
    NativeCloud::RemoveKey(key);
    OrvanEngine::PlayerPrefs::DeleteKey(key);
}

void CloudPrefs::RemoveAllKeys() {
    NativeCloud::RemoveAllKeys();
    OrvanEngine::PlayerPrefs::DeleteAll();
}

void CloudPrefs::SetInt(const StringRef& key, int32_t value) {
    NativeCloud::SetInt(value, key);
    OrvanEngine::PlayerPrefs::SetInt(key, value);
}

void CloudPrefs::SetFloat(const StringRef& key, float value) {
    NativeCloud::SetDouble(key, static_cast<double>(value));
    OrvanEngine::PlayerPrefs::SetFloat(key, value);
}

void CloudPrefs::SetString(const StringRef& key, const StringRef& value) {
    NativeCloud::SetString(value, key);
    OrvanEngine::PlayerPrefs::SetString(key, value);
}

void CloudPrefs::SetBool(const StringRef& key, bool value) {
    NativeCloud::SetBool(value, key);
    OrvanEngine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

void CloudPrefs::SetDictionary(const StringRef& key, const sr::Ref<JsonObject>& dictionary) {
    const StringRef json = JsonText::Encode(dictionary);
    NativeCloud::SetDictionaryJson(json.get() ? json : sr::Str(""), key);
}

bool CloudPrefs::IsDocumentStoreAvailable() {
    if (documentStoreFlag < 0) documentStoreFlag = NativeCloud::IsDocumentStoreAvailable() ? 1 : 0;
    return documentStoreFlag == 1;
}

}  // namespace Game
