#pragma once
// The argument of AmountChanged: an amount of something that changed (it
// may be negative: something spent) and the sender's kind number.
// SessionProbe beside it answers the session's best score.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class AnalyticsParameter : public System::Object {
    SR_CLASS(AnalyticsParameter, System::Object);

public:

    AnalyticsParameter() = default;
    AnalyticsParameter(int32_t value, int32_t kind) : Value(value), Kind(kind) {}
    SR_NONSERIALIZED_FIELD(int32_t, Value) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, Kind) = 0;

    int32_t get_Value() const { return Value; }
    void set_Value(int32_t value) { Value = value; }
    int32_t get_Kind() const { return Kind; }
    void set_Kind(int32_t kind) { Kind = kind; }
};

// Its four operations do nothing; GetSessionValue is the session's best
// score, 0 without a session state.
class SessionProbe : public System::Object {
    SR_CLASS(SessionProbe, System::Object);

public:
    void Begin() {}
    void End() {}
    void Pause() {}
    void Resume() {}
    static int64_t GetSessionValue();
};

}  // namespace Game
