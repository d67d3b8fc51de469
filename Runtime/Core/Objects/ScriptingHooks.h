#pragma once
#include <cstdint>

class Object;
class ScriptBehaviour;
struct MessageData;

// Bits of ScriptingHooks::GetUpdateMethods: which per-frame messages the
// script of a script component has.
enum ScriptUpdateMethods : uint32_t {
    kScriptHasUpdate = 1,
    kScriptHasFixedUpdate = 2,
    kScriptHasLateUpdate = 4,
};

// What the object model needs of the script runtime. The core never talks to
// the runtime itself: the scripting bridge installs an implementation at
// start-up; until then the built-in one answers as if no script existed.
//
// A script wrapper is the runtime's object standing for an engine object; it
// holds the engine object's address (cleared when the engine object lets go)
// and its instance ID.
class ScriptingHooks {
public:
    virtual ~ScriptingHooks() = default;

    // A strong handle that keeps the script object alive, and its release.
    virtual uint32_t NewGCHandle(void* scriptObject) = 0;
    virtual void FreeGCHandle(uint32_t handle) = 0;

    // The wrapper's two fields.
    virtual Object* GetWrapperNativeObject(void* wrapper) = 0;
    virtual void SetWrapperNativeObject(void* wrapper, Object* object) = 0;
    virtual int GetWrapperInstanceID(void* wrapper) = 0;
    // The wrapper of an engine object, created on first request (null when
    // there is no runtime).
    virtual void* GetOrCreateWrapper(Object* object) = 0;

    // The script component (class ScriptBehaviour).
    virtual bool HasScriptInstance(const ScriptBehaviour& behaviour) = 0;
    // The generic handler: calls the script's method for the message when it
    // has one, converting the data by the message's parameter kind.
    virtual void HandleMessage(ScriptBehaviour& behaviour, int messageIndex, MessageData& data) = 0;
    // True when the script has a method for the message.
    virtual bool CanHandleMessage(ScriptBehaviour& behaviour, int messageIndex, const MessageData& data) = 0;
    // The game-object flag bits its script asks for (0 without a script instance).
    virtual uint32_t CollectGameObjectFlags(const ScriptBehaviour& behaviour) = 0;
    // The script's execution order; 0 without a script.
    virtual int GetExecutionOrder(const ScriptBehaviour& behaviour) = 0;
    // ScriptUpdateMethods bits.
    virtual uint32_t GetUpdateMethods(const ScriptBehaviour& behaviour) = 0;
    // Called after the behaviour joined its update lists (the first Start is
    // scheduled here) and before it leaves them (the scheduled Start is
    // cancelled here).
    virtual void DidAddToManager(ScriptBehaviour& behaviour) = 0;
    virtual void WillRemoveFromManager(ScriptBehaviour& behaviour) = 0;

    // The engine class a script type stands for: (ScriptBehaviour's class ID,
    // the script class) for a script component type, (the class of the same
    // registered name, null) for an engine type; false when it maps to none.
    virtual bool ResolveComponentType(void* scriptType, int& outClassID, void*& outScriptClass) = 0;
};

// The installed hooks, or the built-in ones without a runtime.
ScriptingHooks& GetScriptingHooks();
// Null restores the built-in hooks. The caller keeps ownership.
void SetScriptingHooks(ScriptingHooks* hooks);
