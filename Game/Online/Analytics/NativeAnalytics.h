#pragma once
// The game's bindings of the native plug-ins' analytics and age-block entry
// points. Texts cross as UTF-8 for the one call (a null text as a null
// pointer); a text handed back is freed once it is copied. The analytics
// calls are also kept as text lines, which the run summary reads; whether
// they go further is the plug-in's one gate.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class NativeAnalytics : public System::Object {
    SR_CLASS(NativeAnalytics, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using TextList = System::Collections::Generic::List<StringRef>;

    static void Start();
    static int32_t Identity(int32_t value);
    // A pair for the next event logged with parameters.
    static void AddParameter(const StringRef& key, const StringRef& value);
    // Logs the event with the pending pairs ("name(key=value,...)" kept)
    // and clears them.
    static void LogEventWithParameters(const StringRef& name);
    // Logs "name" alone; pending pairs wait for the next event.
    static void LogEvent(const StringRef& name);
    // A key the telemetry carries on every later record ("key=value" kept).
    static bool SetCustomKey(const StringRef& key, const StringRef& value);
    // The relay's text: always a new empty text.
    static StringRef GetEmptyString();
    // Whether the plug-in's analytics gate lets events through.
    static bool IsGateOpen();
    static void TrackAttributionEvent(const StringRef& name, const StringRef& value);
    static void StoreParameterSet(const StringRef& name);
    // Plug-in calls with no effect on the native side.
    static void ReservedPair(const StringRef& first, const StringRef& second);
    static void ReservedSingle(const StringRef& text);
    static void SetUserAttribute(const StringRef& name, const StringRef& value, int32_t kind);
    // Seven of the player's figures as user attributes (the plug-in ignores
    // them).
    static void PushPlayerStatistics();

    SR_STATIC_FIELD(sr::Ref<TextList>, pending);     // "key=value", made at first use
    SR_STATIC_FIELD(sr::Ref<TextList>, logged);      // made at first use
    SR_STATIC_FIELD(sr::Ref<TextList>, customKeys);  // "key=value", made at first use
};

}  // namespace Game
