#include "Runtime/Player/Services/ParticleServices.h"

#include "Runtime/Player/Services/ServiceSlot.h"

namespace {

// No particle system to update.
class NullParticleServices final : public IParticleServices {
public:
    void BeginUpdateAll() override {}
    void EndUpdateAll() override {}
    void UpdateLegacyParticles() override {}
};

NullParticleServices s_Null;
ServiceSlot<IParticleServices> s_Slot(s_Null);

}  // namespace

IParticleServices& GetParticleServices() { return s_Slot.Get(); }
IParticleServices* SetParticleServices(IParticleServices* services) { return s_Slot.Set(services); }
