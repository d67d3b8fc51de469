#include "Runtime/Player/Services/ScriptingServices.h"

#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Player/Services/ServiceSlot.h"

void ScriptStaticCall::AddObject(const Object* object) { Add(kArgumentObject, object ? object->GetInstanceID() : 0); }

bool NullScriptingServices::StartScriptRuntime(const char*, const char*, int, const char**) {
    if (m_Registered) return true;
    m_Registered = true;
    return StartScriptRuntimeRegistration();
}

namespace {
NullScriptingServices s_Null;
ServiceSlot<IScriptingServices> s_Slot(s_Null);
}  // namespace

IScriptingServices& GetScriptingServices() { return s_Slot.Get(); }
IScriptingServices* SetScriptingServices(IScriptingServices* services) { return s_Slot.Set(services); }
