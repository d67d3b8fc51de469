#pragma once
// What the game settings and their label ask of the rest of the game, each
// in the least form they need: a section of the loaded save data, the
// native analytics calls and the session's identifier. Each class keeps the
// name and the calls its owner will give it; the owner fills the body.
#include <cstdint>

#include "Game/Framework/SaveData.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// A section of the loaded save data: its records, found by key as the
// store finds them (letter case aside).
class SaveDataSection : public System::Object {
    SR_CLASS(SaveDataSection, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    SaveDataSection() = default;
    explicit SaveDataSection(sr::Ref<SaveDataEntryList> entries) : entries(std::move(entries)) {}

    bool HasKey(const StringRef& key);
    // The stored value as an integer (invariant culture); 0 when the key is
    // absent or its value is no integer.
    int32_t GetInt(const StringRef& key);

    SR_NONSERIALIZED_FIELD(sr::Ref<SaveDataEntryList>, entries);  // null: empty
};

// The analytics plugin's event calls, as a recorder: parameters queue up
// until the next event takes them.
class NativeAnalytics : public System::Object {
    SR_CLASS(NativeAnalytics, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;

    static void AddParameter(const StringRef& key, const StringRef& value);
    // Logs "name(key=value,...)" with the queued parameters and clears them.
    static void LogEventWithParameters(const StringRef& name);

    SR_STATIC_FIELD(sr::Ref<TextList>, pending);  // "key=value", made at first use
    SR_STATIC_FIELD(sr::Ref<TextList>, logged);   // made at first use
};

// The play session: its identifier is a fixed placeholder until the
// session service gives one.
class SessionInfo : public System::Object {
    SR_CLASS(SessionInfo, System::Object);

public:
    static sr::Ref<System::String> GetSessionId();
};

}  // namespace Game
