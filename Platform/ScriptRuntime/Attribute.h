#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace System {

// The base of attribute classes; attributes are objects attached to the
// metadata of classes, fields and methods.
class Attribute : public Object {
    SR_CLASS_IN("System", Attribute, Object);
};

// Also expressed as the field flag 0x80 (SR_NONSERIALIZED_FIELD).
class NonSerializedAttribute final : public Attribute {
    SR_CLASS_IN("System", NonSerializedAttribute, Attribute);
};

}  // namespace System
