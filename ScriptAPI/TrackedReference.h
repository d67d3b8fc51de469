#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace OrvanEngine {

// A script handle on a native record that the engine owns: the record's
// address in the first field, cleared by the engine when the record goes.
class TrackedReference : public System::Object {
    SR_CLASS_IN("OrvanEngine", TrackedReference, System::Object);

public:
    // The truth test: whether the record still exists.
    explicit operator bool() const noexcept { return m_Ptr != nullptr; }

protected:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

}  // namespace OrvanEngine
