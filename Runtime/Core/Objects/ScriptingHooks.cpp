#include "Runtime/Core/Objects/ScriptingHooks.h"

#include <cstdarg>
#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"

namespace {

// No runtime: no wrapper ever exists and no script has a method.
class NoScriptingHooks final : public ScriptingHooks {
public:
    uint32_t NewGCHandle(void*) override { return 0; }
    void FreeGCHandle(uint32_t) override {}
    Object* GetWrapperNativeObject(void*) override { return nullptr; }
    void SetWrapperNativeObject(void*, Object*) override {}
    int GetWrapperInstanceID(void*) override { return 0; }
    void* GetOrCreateWrapper(Object*) override { return nullptr; }
    bool HasScriptInstance(const ScriptBehaviour&) override { return false; }
    void HandleMessage(ScriptBehaviour&, int, MessageData&) override {}
    bool CanHandleMessage(ScriptBehaviour&, int, const MessageData&) override { return false; }
    uint32_t CollectGameObjectFlags(const ScriptBehaviour&) override { return 0; }
    int GetExecutionOrder(const ScriptBehaviour&) override { return 0; }
    uint32_t GetUpdateMethods(const ScriptBehaviour&) override { return 0; }
    void DidAddToManager(ScriptBehaviour&) override {}
    void WillRemoveFromManager(ScriptBehaviour&) override {}
    bool ResolveComponentType(void*, int&, void*&) override { return false; }
};

ScriptingHooks* s_InstalledHooks = nullptr;

NoScriptingHooks& GetNoScriptingHooks() {
    static NoScriptingHooks hooks;
    return hooks;
}

}  // namespace

ScriptingHooks& GetScriptingHooks() { return s_InstalledHooks ? *s_InstalledHooks : GetNoScriptingHooks(); }

void SetScriptingHooks(ScriptingHooks* hooks) { s_InstalledHooks = hooks; }

Object* ScriptingHooks::FindScriptAsset(void*) { return nullptr; }
Object* ScriptingHooks::FindScriptAssetByName(const char*) { return nullptr; }
void* ScriptingHooks::GetScriptAssetClass(Object&) { return nullptr; }
int ScriptingHooks::GetScriptAssetClassCheckCode(Object&) { return -1; }
bool ScriptingHooks::IsEditorScript(Object&) { return false; }
void* ScriptingHooks::GetScriptClassForClassID(int) { return nullptr; }
bool ScriptingHooks::IsSubclassOf(void* a, void* b) { return a && a == b; }
const char* ScriptingHooks::GetClassName(void*) { return ""; }
const char* ScriptingHooks::GetClassNamespace(void*) { return ""; }
void ScriptingHooks::GetRequiredComponents(void*, std::vector<void*>& out) { out.clear(); }
void* ScriptingHooks::GetParentTypeDisallowingMultipleInclusion(void*) { return nullptr; }
void* ScriptingHooks::GetScriptClass(const ScriptBehaviour&) { return nullptr; }
EngineString ScriptingHooks::GetScriptClassName(const ScriptBehaviour&) { return EngineString(); }
EngineString ScriptingHooks::GetFullScriptClassName(const ScriptBehaviour&) { return EngineString(); }
void ScriptingHooks::SetScript(ScriptBehaviour&, Object*) {}
void ScriptingHooks::SetClass(ScriptBehaviour&, void*) {}
void ScriptingHooks::BindScriptOfClone(ScriptBehaviour&, ScriptBehaviour&) {}

void ScriptingHooks::RaiseOrvanException(const char* message) {
    LogMessage(message, 0, __FILE__, __LINE__, kLogError, 0, 0);
}

void RaiseOrvanException(const char* format, ...) {
    char message[5120];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    GetScriptingHooks().RaiseOrvanException(message);
}
