#include "Runtime/Text/Scripting/TextScriptingModule.h"

#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/Scripting/FontBindings.h"
#include "Runtime/Text/Scripting/TextGeneratorBindings.h"
#include "Runtime/Text/TextModule.h"

namespace {

void InstallFontRebuildHook() {
    Font::RebuildHooks hooks = Font::GetRebuildHooks();
    hooks.textureRebuilt = &InvokeScriptFontTextureRebuilt;
    Font::SetRebuildHooks(hooks);
}

void RemoveFontRebuildHook() {
    Font::RebuildHooks hooks = Font::GetRebuildHooks();
    if (hooks.textureRebuilt != &InvokeScriptFontTextureRebuilt) return;
    hooks.textureRebuilt = nullptr;
    Font::SetRebuildHooks(hooks);
}

}  // namespace

void InvokeScriptFontTextureRebuilt(Font& font) {
    ScriptingManager* manager = GetScriptingManager();
    if (!manager) return;
    ScriptingMethodPtr method = manager->GetCommonClasses().fontInvokeTextureRebuilt;
    if (!method) return;
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(&font);
    if (!wrapper) return;
    ScriptingInvocation invocation(method);
    invocation.objectInstanceID = font.GetInstanceID();
    invocation.arguments.AddObject(wrapper);
    invocation.Invoke();
}

void RegisterTextScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterTextModule);
    registry.AddStartupPair(&InstallFontRebuildHook, &RemoveFontRebuildHook);
    registry.AddInternalCalls(&RegisterTextGeneratorInternalCalls);
    registry.AddInternalCalls(&RegisterFontInternalCalls);
}
