#include "Runtime/Particles/ParticlesModule.h"
#include "tests/Runtime/Core/Support/PersistentEngineEnvironment.h"

namespace {
[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new PersistentEngineEnvironment({&RegisterParticlesModule}));
}  // namespace
