#include "Runtime/Player/GfxServices.h"

#include "Runtime/Player/ApplicationLayer.h"
#include "Runtime/Player/Services/ServiceSlot.h"

void NullGfxServices::PresentFrameToTarget() { CallbackPresentWithFrameStats(); }

namespace {
NullGfxServices s_Null;
ServiceSlot<IGfxServices> s_Slot(s_Null);
}  // namespace

IGfxServices& GetGfxServices() { return s_Slot.Get(); }
IGfxServices* SetGfxServices(IGfxServices* services) { return s_Slot.Set(services); }
