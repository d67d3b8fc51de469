#pragma once
// What the game settings and their label ask of the rest of the game, each
// in the least form they need: the native analytics calls (the session's
// identifier is SessionInfo's). Each class keeps the name and the calls its owner will give
// it; the owner fills the body. The settings read the save store's sections.
#include <cstdint>

#include "Game/Framework/SaveDataSection.h"
#include "Game/Utilities/SessionInfo.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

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
    // Logs "name" alone; queued parameters wait for the next event.
    static void LogEvent(const StringRef& name);

    SR_STATIC_FIELD(sr::Ref<TextList>, pending);  // "key=value", made at first use
    SR_STATIC_FIELD(sr::Ref<TextList>, logged);   // made at first use
};

}  // namespace Game
