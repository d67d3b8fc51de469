#include "Runtime/Core/Objects/ScriptingHooks.h"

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

ScriptingHooks* s_Installed = nullptr;

NoScriptingHooks& GetNoScriptingHooks() {
    static NoScriptingHooks hooks;
    return hooks;
}

}  // namespace

ScriptingHooks& GetScriptingHooks() { return s_Installed ? *s_Installed : GetNoScriptingHooks(); }

void SetScriptingHooks(ScriptingHooks* hooks) { s_Installed = hooks; }
