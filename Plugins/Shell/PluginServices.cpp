#include "Plugins/Shell/PluginServices.h"

#include "Runtime/Player/Services/ServiceSlot.h"

namespace {
NullPluginServices s_Null;
ServiceSlot<IPluginServices> s_Slot(s_Null);
}  // namespace

IPluginServices& GetPluginServices() { return s_Slot.Get(); }
IPluginServices* SetPluginServices(IPluginServices* services) { return s_Slot.Set(services); }
