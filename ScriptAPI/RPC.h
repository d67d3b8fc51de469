#pragma once
#include "Platform/ScriptRuntime/Attribute.h"

namespace OrvanEngine {

// Marks a script method that remote peers may call through the object's
// network view.
class RPC final : public System::Attribute {
    SR_CLASS_IN("OrvanEngine", RPC, System::Attribute);
};

}  // namespace OrvanEngine
