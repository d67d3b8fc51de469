#pragma once
#include "ScriptAPI/Coroutine.h"

namespace OrvanEngine {

// A background operation of the engine; yielding it waits for its end.
class AsyncOperation : public YieldInstruction {
    SR_CLASS_IN("OrvanEngine", AsyncOperation, YieldInstruction);

public:
    void* GetNativeOperation() const noexcept { return m_Ptr; }
    void SetNativeOperation(void* operation) noexcept { m_Ptr = operation; }

private:
    // The engine's operation (set by the engine).
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

}  // namespace OrvanEngine
