// The engine started once for the animation tests, with the core module,
// the animation module and every class row, so that object references
// resolve by class.
#include "Classes/EngineClassRows.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "tests/Runtime/Core/Support/EngineTestEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(
    new EngineTestEnvironment({&RegisterCoreModule, &RegisterEngineClassRows, &RegisterAnimationModule}, EngineTestEnvironment::kWithoutGraphics));

}  // namespace
