#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace OrvanEngine {

// The base of the values a coroutine yields to tell the engine when to go on.
class YieldInstruction : public System::Object {
    SR_CLASS_IN("OrvanEngine", YieldInstruction, System::Object);
};

// Goes on at the first frame after the given seconds of game time.
class WaitForSeconds final : public YieldInstruction {
    SR_CLASS_IN("OrvanEngine", WaitForSeconds, YieldInstruction);

public:
    WaitForSeconds() = default;
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    SR_PRIVATE_FIELD(float, m_Seconds) = 0.0f;
};

// Goes on after the next fixed step.
class WaitForFixedUpdate final : public YieldInstruction {
    SR_CLASS_IN("OrvanEngine", WaitForFixedUpdate, YieldInstruction);
};

// Goes on at the end of the current frame.
class WaitForEndOfFrame final : public YieldInstruction {
    SR_CLASS_IN("OrvanEngine", WaitForEndOfFrame, YieldInstruction);
};

// A running coroutine as the engine started it; yielding it waits for its end.
class Coroutine final : public YieldInstruction {
    SR_CLASS_IN("OrvanEngine", Coroutine, YieldInstruction);

public:
    // Lets the engine free its record once the coroutine is over.
    ~Coroutine() override;

private:
    // The engine's record (set by the engine).
    void* m_Ptr = nullptr;
};

}  // namespace OrvanEngine
