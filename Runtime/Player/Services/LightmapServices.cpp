#include "Runtime/Player/Services/LightmapServices.h"

#include "Runtime/Player/Services/ServiceSlot.h"

namespace {

class NullLightmapServices final : public ILightmapServices {
public:
    int GetLightmapCount(Object&) override { return 0; }
    int GetLightmapsMode(Object&) override { return 0; }
    void AppendLightmaps(Object&, Object&) override {}
};

NullLightmapServices s_Null;
ServiceSlot<ILightmapServices> s_Slot(s_Null);

}  // namespace

ILightmapServices& GetLightmapServices() { return s_Slot.Get(); }
ILightmapServices* SetLightmapServices(ILightmapServices* services) { return s_Slot.Set(services); }
