#pragma once
#include "Platform/ScriptRuntime/Exception.h"

namespace OrvanEngine {

// The engine's own script exception: engine state forbids a call.
class OrvanException : public System::Exception {
    SR_CLASS_IN("OrvanEngine", OrvanException, System::Exception);
};

}  // namespace OrvanEngine
