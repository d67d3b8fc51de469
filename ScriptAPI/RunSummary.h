#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

// Entries of the run summary the player writes at exit (its --summary
// option): what a script reached, for a headless run to be checked without
// reading its log. Without the option the entries go nowhere. A null key
// raises ArgumentNullException.
class RunSummary final : public System::Object {
    SR_CLASS_IN("OrvanEngine", RunSummary, System::Object);

public:
    using Key = sr::Ref<System::String>;

    // The value under the key, replacing what was there (null: the empty text).
    static void Set(const Key& key, const sr::Ref<System::String>& value);
    static void Set(const Key& key, double value);
    // Adds to the number under the key (from 0 when it holds none).
    static void Add(const Key& key, double number);
    // Appends to the list under the key (a new list when it holds none).
    static void Append(const Key& key, const sr::Ref<System::String>& value);
    static void Append(const Key& key, double value);
    // Whether this run writes a summary: without one the entries are
    // dropped, and a report that costs work each frame can skip it.
    static bool get_isRecording();
    // Ends a run that cannot go on: after the frame in progress the player
    // quits with the input-stop status (3), the reason under "stopped". Only
    // a run that writes a summary stops; any other goes on.
    static void Stop(const sr::Ref<System::String>& reason);
};

}  // namespace OrvanEngine
