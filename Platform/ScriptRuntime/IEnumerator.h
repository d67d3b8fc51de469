#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace System::Collections {

// What a coroutine is to the engine: MoveNext runs to the next yield,
// Current is the yielded object.
class IEnumerator {
    SR_INTERFACE_IN("System.Collections", IEnumerator);

public:
    virtual bool MoveNext() = 0;
    virtual sr::Ref<Object> get_Current() = 0;
    virtual void Reset() = 0;
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);

protected:
    ~IEnumerator() = default;
};

}  // namespace System::Collections
