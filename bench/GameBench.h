#pragma once
// Starts the engine with the script runtime and the game's image opened,
// for a benchmark over the game's classes; the start-up's log is silenced.
#include <cstdarg>

#include "Game/GameImage.h"
#include "Kits/Panelkit/PanelkitImage.h"
#include "Kits/Pool/PoolKitImage.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "tests/Runtime/Player/TestModules.h"

namespace Bench {

inline int SilentLog(int, const char*, va_list) { return 0; }

// A bench whose classes reach further (the curves an enemy's motion reads)
// registers those modules too, after the player's.
inline bool StartGameScripts(void (*moreModules)(ModuleRegistry&) = nullptr) {
    RegisterTestModules({.deviceServices = true, .scriptingServices = true});
    if (moreModules != nullptr) moreModules(GetModuleRegistry());
    if (!InitializeEngineRuntime()) return false;
    AddScriptImageRegistration(&Panelkit::RegisterImage_Panelkit);
    AddScriptImageRegistration(&PoolKit::RegisterImage_PoolKit);
    AddScriptImageRegistration(&Game::RegisterImage_Game);
    const char* arguments[] = {""};
    if (!StartScriptingRuntime("Managed", "Managed", 1, arguments)) return false;
    const LogOutputCallback previous = GetLogOutputCallback();
    SetLogOutputCallback(&SilentLog);
    const bool started = InitializeEngine() && InitializeEngineGraphics();
    auto* manager = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
    manager->Reset();
    ScriptRuntimeManager::StringList names;
    for (const char* name : {"OrvanEngine.dll", "Panelkit.dll", "PoolKit.dll", "Game.dll"}) names.emplace_back(name);
    manager->SetAssemblyNames(std::move(names));
    manager->OnAfterLoad(kAfterLoadFromFile);
    SetLogOutputCallback(previous);
    return started;
}

// A game object with a transform, under parent when one is given, at a
// local position.
inline sr::Ref<OrvanEngine::GameObject> MakeObject(const char* name,
                                                   const sr::Ref<OrvanEngine::GameObject>& parent = nullptr,
                                                   OrvanEngine::Vector3 at = OrvanEngine::Vector3::get_zero()) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
    auto object =
        sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    if (parent != nullptr) object->get_transform()->set_parent(parent->get_transform());
    object->get_transform()->set_localPosition(at);
    return object;
}

inline void IgnoreSummary(System::String*, System::String*) {}
inline void IgnoreSummaryNumber(System::String*, double) {}

// The game's run-summary entries go nowhere in a bench.
inline void SilenceRunSummary() {
    sr::AddInternalCall("OrvanEngine.RunSummary::AppendText(System.String,System.String)", &IgnoreSummary);
    sr::AddInternalCall("OrvanEngine.RunSummary::SetText(System.String,System.String)", &IgnoreSummary);
    sr::AddInternalCall("OrvanEngine.RunSummary::SetNumber(System.String,System.Double)", &IgnoreSummaryNumber);
    sr::AddInternalCall("OrvanEngine.RunSummary::Add(System.String,System.Double)", &IgnoreSummaryNumber);
    sr::AddInternalCall("OrvanEngine.RunSummary::AppendNumber(System.String,System.Double)", &IgnoreSummaryNumber);
}

}  // namespace Bench
