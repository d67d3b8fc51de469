#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace OrvanEngine {

// A serializable script type that wants to hear about its own
// serialization: OnBeforeSerialize runs before its fields are written,
// OnAfterDeserialize after they are read. A value type names the interface
// with SR_IMPLEMENTS and declares the two methods itself, without the C++
// base, so that its layout stays the plain value's.
class ISerializationCallbackReceiver {
    SR_INTERFACE_IN("OrvanEngine", ISerializationCallbackReceiver);

public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
    SR_METHOD(OnBeforeSerialize);
    SR_METHOD(OnAfterDeserialize);

protected:
    ~ISerializationCallbackReceiver() = default;
};

}  // namespace OrvanEngine
