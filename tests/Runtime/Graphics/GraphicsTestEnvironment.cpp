// Starts the engine once for the whole binary with the graphics module and
// every module's class rows (objects of classes it does not implement load as
// placeholders), and shuts it down after the last test.
#include "Classes/EngineClassRows.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new EngineTestEnvironment({&RegisterEngineClassRows, &RegisterGraphicsModule}, EngineTestEnvironment::kWithGraphics));

}  // namespace
