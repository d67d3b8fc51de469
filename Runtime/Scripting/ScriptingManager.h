#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptAssetCache;
class ScriptRuntimeManager;

// What the engine knows of the script world: the classes and methods it
// calls by name, the script class of each engine class ID and back, and the
// shared method caches of the script classes. The base of the script
// manager of table slot 5; not a registered class of its own. Main thread,
// except the cache registry, which the loading thread uses too.
class ScriptingManager : public GlobalGameManager {
public:
    // Puts itself into table slot 5.
    ScriptingManager(MemoryLabel label, ObjectCreationMode mode);
    // Frees the cache registry (releasing its references) and the tables.
    ~ScriptingManager() override;

    // The script classes of engine class IDs: for each registered class ID
    // the class of the same name in "OrvanEngine" (else "OrvanEngine.Audio")
    // deriving from OrvanEngine.Object, else the one of its nearest base.
    virtual void RebuildClassIDToScriptingClass();

    // The images searched after the core library, in order; null where an
    // assembly could not be opened.
    virtual int GetAssemblyCount() const { return 0; }
    virtual ScriptingImagePtr GetAssemblyImage(int index) const;
    // -1 when the image is none of them.
    int GetAssemblyImageIndex(ScriptingImagePtr image) const;

    // The core library first, then each image in order. The assembly name
    // is not used.
    ScriptingClassPtr FindScriptingClass(const char* assembly, const char* nameSpace, const char* name) const;
    // Only the first image (the engine assembly); a missing class that is
    // not optional is logged.
    ScriptingClassPtr FindScriptingClassInFirstImage(const char* name, const char* nameSpace, bool optional) const;
    ScriptingClassPtr FindScriptingClassInEngineNamespace(const char* name, bool optional) const;
    // "Unable to find type [%s]%s.%s" when absent.
    ScriptingClassPtr FindRequiredCommonClass(const char* assembly, const char* nameSpace, const char* name) const;
    // "Unable to find method %s in [%s]%s.%s" when absent.
    ScriptingMethodPtr FindRequiredCommonMethod(const char* assembly, const char* nameSpace, const char* className,
                                                const char* methodName) const;
    // Any parameter count, in the class and then its bases.
    ScriptingMethodPtr FindMethodByClassName(const char* assembly, const char* nameSpace, const char* className,
                                             const char* methodName) const;
    ScriptingMethodPtr FindMethodByClassNameWithFlags(const char* assembly, const char* nameSpace,
                                                      const char* className, const char* methodName,
                                                      uint32_t filterFlags) const;

    // Null for IDs the table does not cover.
    ScriptingClassPtr GetScriptingClassForClassID(int classID) const;
    // Only a class that is its engine class's own script class answers: a
    // script class derived from ScriptBehaviour gives -1.
    int ClassIDForScriptingClass(ScriptingClassPtr klass) const;

    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }
    CommonScriptingClasses& GetCommonClasses() { return m_CommonClasses; }

    // --- The shared method caches, keyed by their full key text ---

    // Holds the registry; recursive, so a caller may keep it across the
    // operations below (find, build and register as one step).
    Mutex& GetScriptAssetCacheLock() const { return m_CacheLock; }
    ScriptAssetCache* FindScriptAssetCache(const std::string& key) const;
    // Enters the cache under its key unless another cache holds the key
    // (false then). The caller has added the registry's reference.
    bool RegisterScriptAssetCache(ScriptAssetCache* cache);
    // Leaves the registry (and drops its reference) when the registry's
    // reference is the only one left; true when it did.
    bool UnregisterScriptAssetCache(ScriptAssetCache* cache);
    size_t GetScriptAssetCacheCount() const;

    // Instance IDs of the script assets the data lists.
    std::set<int>& GetScripts() { return m_Scripts; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    void ClearClassTables();

private:
    struct ReverseEntry {
        ScriptingClassPtr klass;
        int classID;
    };

    std::set<int> m_Scripts;
    CommonScriptingClasses m_CommonClasses{};
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    std::map<std::string, ScriptAssetCache*> m_ScriptCaches;
    mutable Mutex m_CacheLock;
    std::vector<ReverseEntry> m_ClassToClassID;  // sorted by class address
};

// The manager of table slot 5, or null.
ScriptingManager* GetScriptingManager();
ScriptRuntimeManager* GetScriptRuntimeManager();

// FindScriptingClass of the script manager; null without one.
ScriptingClassPtr ScriptingAnyAssemblyClass(const char* assembly, const char* nameSpace, const char* name);

// The engine class a script class stands for when searching objects by
// type: its own engine class, or that of the nearest base that has one; a
// script class derived from ScriptBehaviour or ScriptableObject gives 114.
// -1 when the walk leaves OrvanEngine.Object.
int ClassIDForFindObjectsOfType(ScriptingClassPtr klass);
