#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

// What the setters throw when the store refuses a value.
class PlayerPrefsException : public System::Exception {
    SR_CLASS_IN("OrvanEngine", PlayerPrefsException, System::Exception);
};

// Small values kept across runs under string keys.
struct PlayerPrefs {
    using StringRef = sr::Ref<System::String>;
    static void SetInt(const StringRef& key, int32_t value);
    static void SetFloat(const StringRef& key, float value);
    static void SetString(const StringRef& key, const StringRef& value);
    static int32_t GetInt(const StringRef& key, int32_t defaultValue = 0);
    static float GetFloat(const StringRef& key, float defaultValue = 0.0f);
    static StringRef GetString(const StringRef& key, const StringRef& defaultValue);
    static StringRef GetString(const StringRef& key);
    static bool HasKey(const StringRef& key);
    static void DeleteKey(const StringRef& key);
    static void DeleteAll();
};

}  // namespace OrvanEngine
