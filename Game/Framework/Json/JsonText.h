#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/StringBuilder.h"

namespace Game {

// What JSON text reads into: an object is a dictionary by name (a repeated
// name keeps its last value), an array a list in document order, a string
// a text, a number a boxed double, true and false boxed bools, null null.
using JsonObject = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<System::Object>>;
using JsonArray = System::Collections::Generic::List<sr::Ref<System::Object>>;
using JsonTextTable = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<System::String>>;

// A JSON reader and writer. The reader is lenient about commas (a missing
// or doubled one between members is accepted) and drops an unknown escape
// with its backslash; malformed text gives null, never an exception, and
// lastErrorIndex tells where reading stopped. Objects and arrays nest at
// most kMaxDepth deep.
class JsonText : public System::Object {
    SR_CLASS(JsonText, System::Object);

public:
    static constexpr int32_t kMaxDepth = 256;

    // Where the last decode failed; -1 when it succeeded.
    SR_STATIC_FIELD(int32_t, lastErrorIndex) = -1;
    // The text of the last decode; null (read as empty) before the first.
    SR_STATIC_FIELD(sr::Ref<System::String>, lastDecode);

    // Null text gives null and leaves lastErrorIndex as it was.
    static sr::Ref<System::Object> Decode(const sr::Ref<System::String>& json);
    // Null when some part is no JSON value: an object of another kind, or a
    // number that is not finite.
    static sr::Ref<System::String> Encode(const sr::Ref<System::Object>& value);
    static bool LastDecodeSucceeded() { return lastErrorIndex == -1; }
    static int32_t GetLastErrorIndex() { return lastErrorIndex; }
    // The text around the failure: from 5 characters before it to 15 after
    // it; empty after a success.
    static sr::Ref<System::String> GetLastErrorSnippet();
    // A dictionary written as an object or a list as an array; false for
    // anything else, or when a member cannot be written.
    static bool WriteCollection(const sr::Ref<System::Object>& value,
                                const sr::Ref<System::Text::StringBuilder>& builder);
};

// The common shapes.
sr::Ref<System::String> ToJson(const sr::Ref<System::Object>& value);
// Null unless the text decodes to an object (or to an array).
sr::Ref<JsonObject> DictionaryFromJson(const sr::Ref<System::String>& json);
sr::Ref<JsonArray> ListFromJson(const sr::Ref<System::String>& json);

}  // namespace Game
