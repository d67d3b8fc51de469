#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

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
    // The runtime's once-a-frame callbacks of kits, run at the start of the
    // script Update pass (after its pending behaviours joined it); none
    // without a runtime.
    virtual void RunFrameCallbacks() {}

    // The engine class a script type stands for: (ScriptBehaviour's class ID,
    // the script class) for a script component type, (the class of the same
    // registered name, null) for an engine type; false when it maps to none.
    virtual bool ResolveComponentType(void* scriptType, int& outClassID, void*& outScriptClass) = 0;

    // --- Script records and classes (component rules, queries, cloning) ---
    // These answer as if no script existed until the bridge overrides them.
    // A script class is the runtime's class; a script object is the engine's
    // record of one script class (ScriptAsset, class 115).

    // The script object registered for a script class, or under a class
    // name; null when none (a null class gives null).
    virtual Object* FindScriptAsset(void* scriptClass);
    virtual Object* FindScriptAssetByName(const char* className);
    // The script object's runtime class; null while it has no class information.
    virtual void* GetScriptAssetClass(Object& scriptAsset);
    // -1 while the script has no class information, 0 for a class that can
    // be a script component, -3 file and class name differ, -4 abstract, -5
    // interface, -6 generic, other values for other unusable classes.
    virtual int GetScriptAssetClassCheckCode(Object& scriptAsset);
    virtual bool IsEditorScript(Object& scriptAsset);
    // The script class registered for an engine class ID, or null.
    virtual void* GetScriptClassForClassID(int classID);
    // True when a is b or derives from it, interfaces included.
    virtual bool IsSubclassOf(void* a, void* b);
    // "" for null.
    virtual const char* GetClassName(void* scriptClass);
    virtual const char* GetClassNamespace(void* scriptClass);
    // The script classes of the types the class requires on its game object,
    // in array order; null for a null element or a type without class.
    virtual void GetRequiredComponents(void* scriptClass, std::vector<void*>& out);
    // The class in the script class's own hierarchy that allows one
    // component per game object, or null.
    virtual void* GetParentTypeDisallowingMultipleInclusion(void* scriptClass);

    // The behaviour's script class (from its script cache); null when none.
    virtual void* GetScriptClass(const ScriptBehaviour& behaviour);
    // The class name stored in the bound script object, else the script
    // class's name, else "".
    virtual EngineString GetScriptClassName(const ScriptBehaviour& behaviour);
    // "Namespace.Class", or the class name alone without a namespace.
    virtual EngineString GetFullScriptClassName(const ScriptBehaviour& behaviour);
    // Binds the behaviour to a script object (creates its instance; may run
    // script code), or to a class alone when no script object is registered
    // for it (null unbinds).
    virtual void SetScript(ScriptBehaviour& behaviour, Object* scriptAsset);
    virtual void SetClass(ScriptBehaviour& behaviour, void* scriptClass);
    // Gives a cloned script component the source's script before any data is
    // copied into it.
    virtual void BindScriptOfClone(ScriptBehaviour& clone, ScriptBehaviour& source);
    // Raises the engine's script exception in the calling script; with a
    // runtime it does not return. Without one the message is logged.
    virtual void RaiseOrvanException(const char* message);
};

// Formats the message (at most 5,120 bytes) and raises it as the engine's
// script exception through the installed hooks.
void RaiseOrvanException(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The installed hooks, or the built-in ones without a runtime.
ScriptingHooks& GetScriptingHooks();
// Null restores the built-in hooks. The caller keeps ownership.
void SetScriptingHooks(ScriptingHooks* hooks);
