#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace System {

class IDisposable {
    SR_INTERFACE_IN("System", IDisposable);

public:
    virtual void Dispose() = 0;
    SR_METHOD(Dispose);

protected:
    ~IDisposable() = default;
};

}  // namespace System
