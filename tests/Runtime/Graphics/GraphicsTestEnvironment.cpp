// Starts the engine once for the whole binary with the graphics module, and
// shuts it down after the last test.
#include "Runtime/Graphics/GraphicsModule.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new EngineTestEnvironment({&RegisterGraphicsModule}, EngineTestEnvironment::kWithGraphics));

}  // namespace
