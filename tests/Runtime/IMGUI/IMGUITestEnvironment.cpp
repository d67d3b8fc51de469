#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/IMGUI/Scripting/GUIElementsScripting.h"
#include "tests/Runtime/Core/Support/PersistentEngineEnvironment.h"

namespace {
[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new PersistentEngineEnvironment({&RegisterIMGUIModule, &RegisterGUIElementsScripting}));
}  // namespace
