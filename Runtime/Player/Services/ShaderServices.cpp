#include "Runtime/Player/Services/ShaderServices.h"

#include "Runtime/Player/Services/ServiceSlot.h"

namespace {

// No procedural materials, no shader queued.
class NullShaderServices final : public IShaderServices {
public:
    bool HasSubstanceSystem() override { return false; }
    void SubstanceSystemUpdate() override {}
    void UnloadQueuedShaders() override {}
    void ReleaseAllMaterialCachedProperties() override {}
    void ReleaseShaderSystem() override {}
};

NullShaderServices s_Null;
ServiceSlot<IShaderServices> s_Slot(s_Null);

}  // namespace

IShaderServices& GetShaderServices() { return s_Slot.Get(); }
IShaderServices* SetShaderServices(IShaderServices* services) { return s_Slot.Set(services); }
