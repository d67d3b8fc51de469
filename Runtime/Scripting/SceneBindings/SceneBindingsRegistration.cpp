#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"

void RegisterSceneBindings() {
    RegisterGameObjectBindings();
    RegisterObjectBindings();
    RegisterInputBindings();
    RegisterLightBindings();
    RegisterDebugBindings();
    RegisterApplicationBindings();
    RegisterPlayerPrefsBindings();
    RegisterDisplayBindings();
    RegisterAsyncOperationBindings();
    RegisterTransformBindings();
    RegisterCameraBindings();
    RegisterBehaviourBindings();
}

namespace {
[[maybe_unused]] const bool s_Added = (AddInternalCallRegistration(&RegisterSceneBindings), true);
}  // namespace
