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

// A script class of the fake runtime: its names, its base, the types it
// requires and the class of its hierarchy that allows one component per
// game object.
struct FakeScriptClass {
    explicit FakeScriptClass(std::string className, std::string classNamespace = "", FakeScriptClass* baseClass = nullptr)
        : name(std::move(className)), nameSpace(std::move(classNamespace)), base(baseClass) {}

    std::string name;
    std::string nameSpace;
    FakeScriptClass* base = nullptr;
    std::vector<FakeScriptClass*> required;  // null entries stand for null types
    FakeScriptClass* single = nullptr;
};

// What the fake runtime throws for the engine's script exception.
struct FakeScriptException {
    std::string message;
};

// The fake's record of one script object (ScriptAsset).
struct FakeScriptAsset {
    FakeScriptClass* scriptClass = nullptr;
    int checkCode = 0;
    bool editorScript = false;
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

    // --- Script records and classes ---
    Object* FindScriptAsset(void* scriptClass) override {
        if (!scriptClass) return nullptr;
        for (auto& [asset, record] : assets)
            if (record.scriptClass == scriptClass) return asset;
        return nullptr;
    }
    Object* FindScriptAssetByName(const char* className) override {
        for (auto& [asset, record] : assets)
            if (record.scriptClass && record.scriptClass->name == className) return asset;
        return nullptr;
    }
    void* GetScriptAssetClass(Object& asset) override {
        auto it = assets.find(&asset);
        return it != assets.end() ? it->second.scriptClass : nullptr;
    }
    int GetScriptAssetClassCheckCode(Object& asset) override {
        auto it = assets.find(&asset);
        return it != assets.end() ? it->second.checkCode : -1;
    }
    bool IsEditorScript(Object& asset) override {
        auto it = assets.find(&asset);
        return it != assets.end() && it->second.editorScript;
    }
    void* GetScriptClassForClassID(int classID) override {
        auto it = engineClasses.find(classID);
        return it != engineClasses.end() ? it->second : nullptr;
    }
    bool IsSubclassOf(void* a, void* b) override {
        for (auto* c = static_cast<FakeScriptClass*>(a); c; c = c->base)
            if (c == b) return true;
        return false;
    }
    const char* GetClassName(void* c) override { return c ? static_cast<FakeScriptClass*>(c)->name.c_str() : ""; }
    const char* GetClassNamespace(void* c) override {
        return c ? static_cast<FakeScriptClass*>(c)->nameSpace.c_str() : "";
    }
    void GetRequiredComponents(void* c, std::vector<void*>& out) override {
        out.clear();
        if (c)
            for (FakeScriptClass* r : static_cast<FakeScriptClass*>(c)->required) out.push_back(r);
    }
    void* GetParentTypeDisallowingMultipleInclusion(void* c) override {
        return c ? static_cast<FakeScriptClass*>(c)->single : nullptr;
    }
    void* GetScriptClass(const ScriptBehaviour& b) override {
        auto it = behaviourClasses.find(&b);
        return it != behaviourClasses.end() ? it->second : nullptr;
    }
    EngineString GetScriptClassName(const ScriptBehaviour& b) override {
        return EngineString(GetClassName(GetScriptClass(b)));
    }
    EngineString GetFullScriptClassName(const ScriptBehaviour& b) override {
        auto* c = static_cast<FakeScriptClass*>(GetScriptClass(b));
        if (!c) return EngineString();
        return EngineString((c->nameSpace.empty() ? c->name : c->nameSpace + "." + c->name).c_str());
    }
    void SetScript(ScriptBehaviour& b, Object* asset) override {
        boundWith.push_back("script");
        BindTo(b, asset ? assets[asset].scriptClass : nullptr);
        if (onBound) onBound(b);
    }
    void SetClass(ScriptBehaviour& b, void* c) override {
        boundWith.push_back("class");
        BindTo(b, static_cast<FakeScriptClass*>(c));
        if (onBound) onBound(b);
    }
    void BindScriptOfClone(ScriptBehaviour& clone, ScriptBehaviour& source) override {
        BindTo(clone, static_cast<FakeScriptClass*>(GetScriptClass(source)));
    }
    void RaiseOrvanException(const char* message) override { throw FakeScriptException{message}; }

    void BindTo(ScriptBehaviour& b, FakeScriptClass* c) {
        if (c) {
            behaviourClasses[&b] = c;
            scripts[&b];
        } else {
            behaviourClasses.erase(&b);
            scripts.erase(&b);
        }
    }

    std::function<void(ScriptBehaviour&)> onAdded;
    // Runs after a behaviour was bound (its first script callbacks).
    std::function<void(ScriptBehaviour&)> onBound;
    std::map<Object*, FakeScriptAsset> assets;
    std::map<int, FakeScriptClass*> engineClasses;
    std::map<const ScriptBehaviour*, FakeScriptClass*> behaviourClasses;
    std::vector<std::string> boundWith;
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
