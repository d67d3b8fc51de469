// The engine with the text module's script side, once for the binary.
#include "Runtime/Text/Scripting/TextScriptingModule.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment =
    scriptingtest::AddEngineScriptEnvironment({.module = &RegisterTextScriptingModule});

}  // namespace
