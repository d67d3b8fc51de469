#pragma once
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Showcase {

// Logs, at its start, what the built-in GUI skin holds: its font, the
// button's backgrounds and offsets, the styles by name and the custom ones.
class SkinReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", SkinReport, OrvanEngine::ScriptBehaviour);

public:
    std::string Describe();

private:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Showcase
