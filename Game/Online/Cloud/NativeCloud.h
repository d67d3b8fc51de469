#pragma once
#include <cstdint>

#include "Game/Framework/Json/JsonText.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class NativeCloud : public System::Object {
    SR_CLASS(NativeCloud, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;
    static constexpr int32_t kPhonePlatform = 8;

    // Whether the engine's platform is the phone's (or the one set below).
    static bool OnPhone();
    static bool Synchronize();
    static bool HasKey(const StringRef& key);
    // Null when the plug-in's text is not a list of texts.
    static sr::Ref<TextList> GetAllKeys();
    static void RemoveKey(const StringRef& key);
    static void RemoveAllKeys();
    static void SetInt(int32_t value, const StringRef& key);
    static int32_t GetInt(const StringRef& key);
    static void SetDouble(const StringRef& key, double value);
    static float GetDouble(const StringRef& key);
    static void SetString(const StringRef& value, const StringRef& key);
    // Null when absent on the phone; the empty text elsewhere.
    static StringRef GetString(const StringRef& key);
    static void SetBool(bool value, const StringRef& key);
    static bool GetBool(const StringRef& key);
    static void SetDictionaryJson(const StringRef& json, const StringRef& key);
    // Null when the plug-in's text is not an object.
    static sr::Ref<JsonObject> GetDictionary(const StringRef& key);
    static StringRef GetUbiquityIdentityToken();
    static bool IsDocumentStoreAvailable();
    static StringRef GetDocumentsPath();
    static bool IsFileInCloud(const StringRef& name);
    static bool IsFileDownloaded(const StringRef& name);
    static bool AddFile(const StringRef& name);
    static void EvictFile(const StringRef& name);

    // -1: the engine's platform; another value stands for it (tests).
    SR_STATIC_FIELD(int32_t, platform) = -1;
};

}  // namespace Game
