#pragma once
// A recording stand-in for the script runtime: wrappers are plain structs,
// handles are counted, and each script component's "script" is a small
// description set by the test.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"

namespace CoreTest {

struct FakeWrapper {
    Object* native = nullptr;
    int instanceID = 0;
};

struct FakeScript {
    int executionOrder = 0;
    uint32_t updateMethods = 0;
    uint32_t gameObjectFlags = 0;
    std::set<std::string> methods;  // message names it has a method for
};

class FakeScriptingHooks : public ScriptingHooks {
public:
    FakeScriptingHooks() { SetScriptingHooks(this); }
    ~FakeScriptingHooks() override { SetScriptingHooks(nullptr); }

    uint32_t NewGCHandle(void* scriptObject) override {
        liveHandles[++lastHandle] = scriptObject;
        return lastHandle;
    }
    void FreeGCHandle(uint32_t handle) override {
        freedHandles.push_back(handle);
        liveHandles.erase(handle);
    }
    Object* GetWrapperNativeObject(void* wrapper) override { return static_cast<FakeWrapper*>(wrapper)->native; }
    void SetWrapperNativeObject(void* wrapper, Object* object) override {
        static_cast<FakeWrapper*>(wrapper)->native = object;
    }
    int GetWrapperInstanceID(void* wrapper) override { return static_cast<FakeWrapper*>(wrapper)->instanceID; }
    void* GetOrCreateWrapper(Object* object) override {
        FakeWrapper& w = wrappers[object];
        w.native = object;
        w.instanceID = object->GetInstanceID();
        return &w;
    }

    bool HasScriptInstance(const ScriptBehaviour& b) override { return scripts.count(&b) != 0; }
    void HandleMessage(ScriptBehaviour& b, int messageIndex, MessageData&) override {
        const char* name = GetMessageHandlerRegistry()->GetMessageName(messageIndex);
        if (scripts[&b].methods.count(name)) delivered.push_back(name);
    }
    bool CanHandleMessage(ScriptBehaviour& b, int messageIndex, const MessageData&) override {
        return scripts[&b].methods.count(GetMessageHandlerRegistry()->GetMessageName(messageIndex)) != 0;
    }
    uint32_t CollectGameObjectFlags(const ScriptBehaviour& b) override { return scripts[&b].gameObjectFlags; }
    int GetExecutionOrder(const ScriptBehaviour& b) override {
        auto it = scripts.find(&b);
        return it != scripts.end() ? it->second.executionOrder : 0;
    }
    uint32_t GetUpdateMethods(const ScriptBehaviour& b) override {
        auto it = scripts.find(&b);
        return it != scripts.end() ? it->second.updateMethods : 0;
    }
    void DidAddToManager(ScriptBehaviour& b) override {
        ++added;
        if (onAdded) onAdded(b);
    }
    void WillRemoveFromManager(ScriptBehaviour&) override { ++removed; }
    bool ResolveComponentType(void*, int&, void*&) override { return false; }

    std::function<void(ScriptBehaviour&)> onAdded;
    std::map<const ScriptBehaviour*, FakeScript> scripts;
    std::map<Object*, FakeWrapper> wrappers;
    std::map<uint32_t, void*> liveHandles;
    std::vector<uint32_t> freedHandles;
    std::vector<std::string> delivered;
    uint32_t lastHandle = 0;
    int added = 0;
    int removed = 0;
};

}  // namespace CoreTest
