#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class Object;
struct ScriptFieldCommandCache;

// Indices of the named entries of a method cache; message k of the message
// registry is entry kScriptMethodCount + k.
enum ScriptMethodIndex : int {
    kScriptMethodUpdate = 0,
    kScriptMethodLateUpdate = 1,
    kScriptMethodFixedUpdate = 2,
    kScriptMethodAwake = 3,
    kScriptMethodStart = 4,  // only when Start is no coroutine
    kScriptMethodMain = 5,   // only when Main is no coroutine
    kScriptMethodRenderObject = 6,
    kScriptMethodOnEnable = 7,
    kScriptMethodOnDisable = 8,
    kScriptMethodOnDisableInternal = 9,
    kScriptMethodCoroutineStart = 10,  // Start, whatever it returns
    kScriptMethodCoroutineMain = 11,   // Main, whatever it returns
    kScriptMethodRenderImage = 12,
    kScriptMethodDrawGizmos = 13,
    kScriptMethodGUI = 14,
    kScriptMethodValidate = 15,
    kScriptMethodSerializeNetworkView = 16,
    kScriptMethodNetworkInstantiate = 17,
    kScriptMethodOnDestroy = 18,
    kScriptMethodAudioFilterRead = 19,
    kScriptMethodDidApplyAnimationProperties = 20,
    kScriptMethodCount = 21,
};

// What kind of script a class is.
enum ScriptTypeCode : int {
    kScriptTypeScriptBehaviour = 0,
    kScriptTypeScriptableObject = 1,
    kScriptTypeValid = 2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeClassNotDerived = -2,
    kScriptTypeClassDoesNotExist = -3,
    kScriptTypeAbstract = -4,
    kScriptTypeInterface = -5,
    kScriptTypeGeneric = -6,
    kScriptTypeMissing = -7,
};

// The methods the engine calls on the instances of one script class, found
// by name once and checked for their signatures ("Script error" messages at
// build time; a refused method stays null). Shared by every behaviour and the
// script asset of the class through the script manager's registry, and
// counted. Entries never change once built.
class ScriptAssetCache {
public:
    using MethodMap = std::map<std::string, ScriptingMethodPtr>;

    // Made by CreateScriptAssetCache and destroyed by its last release.
    ScriptAssetCache() = default;
    ~ScriptAssetCache() = default;
    ScriptAssetCache(const ScriptAssetCache&) = delete;
    ScriptAssetCache& operator=(const ScriptAssetCache&) = delete;

    ScriptingClassPtr GetClass() const { return m_Class; }
    int GetScriptType() const { return m_ScriptType; }
    // "image:namespace:class", or "ClassNotFound" without a class.
    const std::string& GetKey() const { return m_Key; }
    uint32_t GetKeyHash() const { return m_KeyHash; }
    int GetRefCount() const { return m_RefCount.load(std::memory_order_acquire); }

    // Null for an empty entry or an index outside the array.
    ScriptingMethodPtr GetMethod(int index) const {
        return unsigned(index) < m_Methods.size() ? m_Methods[size_t(index)] : nullptr;
    }
    int GetMethodCount() const { return int(m_Methods.size()); }
    // Every instance method of the class and its bases, the most derived first.
    const MethodMap& GetMethodMap() const { return m_MethodMap; }

    // One more holder.
    void Acquire();
    // One holder less. When only the registry's reference is left the cache
    // leaves the registry and is destroyed; at zero it is destroyed.
    void Release();

    // The registry's own reference, dropped by the registry.
    void ReleaseRegistryReference();

    // The class's script-field command lists: null until an instance is
    // first transferred, then set once by compare-and-swap and never changed;
    // freed with the cache.
    std::atomic<ScriptFieldCommandCache*>& GetFieldCommandCacheSlot() { return m_FieldCommandCache; }

private:
    friend ScriptAssetCache* CreateScriptAssetCache(ScriptingClassPtr, Object*);
    friend class ScriptAssetCacheBuilder;
    void Destroy();

    std::atomic<int> m_RefCount{1};
    ScriptingClassPtr m_Class = nullptr;
    std::vector<ScriptingMethodPtr> m_Methods;
    MethodMap m_MethodMap;
    int m_ScriptType = kScriptTypeNotInitialized;
    uint32_t m_KeyHash = 0;
    std::string m_Key;
    std::atomic<ScriptFieldCommandCache*> m_FieldCommandCache{nullptr};
};

// The shared cache of the class, with one reference for the caller (release
// it with Release): the registry's cache of the class's key when there is
// one, else a new one, entered into the registry. Finding, building and
// entering happen under the registry's lock, so the loading thread and the
// main thread never build or free one behind each other's back. The script
// object only gives its instance ID to the "Script error" messages (null
// allowed).
ScriptAssetCache* CreateScriptAssetCache(ScriptingClassPtr klass, Object* scriptObject);

std::string MakeScriptClassKey(ScriptingClassPtr klass);
// MurmurHash2A of the key's bytes with the seed 0xD00DD00D.
uint32_t HashScriptClassKey(const std::string& key);
// Tests replace the key hash (null restores it) to give two keys one hash.
void SetScriptClassKeyHashForTests(uint32_t (*hash)(const std::string& key));

// Called with the name of every method that carries the RPC attribute.
using RPCRegistrationCallback = void (*)(const char* methodName);
void SetRPCRegistrationCallback(RPCRegistrationCallback callback);

// The signature check of fixed-signature methods; logs and answers false
// when the method does not take exactly the expected classes.
bool CheckMethodParameters(ScriptingMethodPtr method, ScriptingClassPtr klass, const ScriptingClassPtr* expected,
                           int count, Object* scriptObject);

inline bool IsValidScriptType(int type) { return type >= 0 && type <= 2; }
// The message of an invalid code ("Unknown" for an empty name); empty for
// the valid ones.
EngineString GetScriptTypeErrorMessage(int type, const char* className);
