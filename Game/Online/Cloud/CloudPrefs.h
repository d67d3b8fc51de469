#pragma once
#include <cstdint>

#include "Game/Framework/Json/JsonText.h"
#include "Game/Online/Cloud/NativeCloud.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class CloudPrefs : public System::Object {
    SR_CLASS(CloudPrefs, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    static bool Synchronize() { return NativeCloud::Synchronize(); }
    static bool HasKey(const StringRef& key) { return NativeCloud::HasKey(key); }
    static sr::Ref<NativeCloud::TextList> GetAllKeys() { return NativeCloud::GetAllKeys(); }
    static void RemoveKey(const StringRef& key);
    static void RemoveAllKeys();
    static void SetInt(const StringRef& key, int32_t value);
    static int32_t GetInt(const StringRef& key) { return NativeCloud::GetInt(key); }
    static void SetFloat(const StringRef& key, float value);
    static float GetFloat(const StringRef& key) { return NativeCloud::GetDouble(key); }
    static void SetString(const StringRef& key, const StringRef& value);
    static StringRef GetString(const StringRef& key) { return NativeCloud::GetString(key); }
    static void SetBool(const StringRef& key, bool value);
    static bool GetBool(const StringRef& key) { return NativeCloud::GetBool(key); }
    // A dictionary that cannot be written as JSON stores nothing.
    static void SetDictionary(const StringRef& key, const sr::Ref<JsonObject>& dictionary);
    static sr::Ref<JsonObject> GetDictionary(const StringRef& key) { return NativeCloud::GetDictionary(key); }
    // Fixed at the first ask of the run.
    static bool IsDocumentStoreAvailable();

    SR_STATIC_FIELD(int32_t, documentStoreFlag) = -1;  // -1 until the first ask, then 0 or 1
};

}  // namespace Game
