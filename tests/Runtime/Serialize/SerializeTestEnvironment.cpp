// Runs the engine start-up once for the whole binary, in the order the
// player shell uses, and the engine shut-down after the last test.
#include "Classes/EngineClassRows.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new EngineTestEnvironment({&RegisterCoreModule, &RegisterEngineClassRows}, EngineTestEnvironment::kWithGraphics));

}  // namespace
