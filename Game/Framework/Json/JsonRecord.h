#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Four integers and a label read from a JSON object under the keys below.
class JsonRecord : public System::Object {
    SR_CLASS(JsonRecord, System::Object);

public:
    static constexpr std::string_view kValue1Key = "value1";
    static constexpr std::string_view kValue2Key = "value2";
    static constexpr std::string_view kValue3Key = "value3";
    static constexpr std::string_view kValue4Key = "value4";
    static constexpr std::string_view kLabelKey = "label";

    SR_FIELD(int32_t, value1) = 0;
    SR_FIELD(int32_t, value2) = 0;
    SR_FIELD(int32_t, value3) = 0;
    SR_FIELD(int32_t, value4) = 0;
    SR_FIELD(sr::Ref<System::String>, label);

    JsonRecord() = default;
    JsonRecord(int32_t value1, int32_t value2, int32_t value3, int32_t value4, sr::Ref<System::String> label)
        : value1(value1), value2(value2), value3(value3), value4(value4), label(std::move(label)) {}

    // Null unless the text is an object holding all five keys. A number is
    // rounded to the nearest integer (halves to even) and null counts as 0;
    // the label is the value's text (null stays null). A value of another
    // kind fails as a conversion does (InvalidCastException, FormatException,
    // OverflowException).
    static sr::Ref<JsonRecord> FromJson(const sr::Ref<System::String>& text);
};

// Keeps the last record it was sent, for the whole run.
class RecordHolder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RecordHolder, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(sr::Ref<JsonRecord>, pending);

    // The record's JSON text, by send-message; text that is no record
    // leaves null.
    void Receive(sr::Ref<System::String> text) { pending = JsonRecord::FromJson(text); }
    static sr::Ref<JsonRecord> GetPending() { return pending; }
    static void ClearPending() { pending = nullptr; }

private:
    SR_METHOD(Receive);
};

}  // namespace Game
