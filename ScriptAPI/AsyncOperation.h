#pragma once
#include "ScriptAPI/Coroutine.h"

namespace OrvanEngine {

// A background operation of the engine as scripts see it. The object holds
// one reference to the engine's operation, dropped when it is collected.
class AsyncOperation : public YieldInstruction {
    SR_CLASS_IN("OrvanEngine", AsyncOperation, YieldInstruction);

public:
    // Lets the engine drop its operation once the script no longer sees it.
    ~AsyncOperation() override;

    // A wrapper without an operation raises the null-reference exception.
    bool get_isDone();

    void* GetNativeOperation() const noexcept { return m_Ptr; }
    void SetNativeOperation(void* operation) noexcept { m_Ptr = operation; }

private:
    // The engine's operation (set by the engine, cleared when released).
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

}  // namespace OrvanEngine
