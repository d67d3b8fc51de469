#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "tests/Runtime/Core/Support/PersistentEngineEnvironment.h"

namespace {

class TextTestEnvironment : public PersistentEngineEnvironment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterGraphicsModule);
        PersistentEngineEnvironment::SetUp();
    }
};

}  // namespace

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new TextTestEnvironment);
