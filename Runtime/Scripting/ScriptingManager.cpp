#include "Runtime/Scripting/ScriptingManager.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/TypeKeyedCast.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingFacade.h"

namespace {

void LogMissingScriptClass(const char* name) {
    LogMessage(Format("Script Class %s couldn't be found! This might lead to random crashes later on!", name), 0,
               __FILE__, __LINE__, kLogError, 0, 0);
}

}  // namespace

ScriptingManager::ScriptingManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    SetManagerByIndex(kManagerScriptRuntime, this);
}

ScriptingManager::~ScriptingManager() {
    std::map<std::string, ScriptAssetCache*> caches;
    {
        MutexLock lock(m_CacheLock);
        caches.swap(m_ScriptCaches);
    }
    for (auto& [key, cache] : caches) cache->ReleaseRegistryReference();
    ClearClassTables();
}

ScriptingImagePtr ScriptingManager::GetAssemblyImage(int) const { return nullptr; }

int ScriptingManager::GetAssemblyImageIndex(ScriptingImagePtr image) const {
    if (!image) return -1;
    for (int i = 0; i < GetAssemblyCount(); ++i)
        if (GetAssemblyImage(i) == image) return i;
    return -1;
}

ScriptingClassPtr ScriptingManager::FindScriptingClass(const char*, const char* nameSpace, const char* name) const {
    if (ScriptingClassPtr klass = ScriptingClassFromName(ScriptingGetCorlibImage(), nameSpace, name)) return klass;
    for (int i = 0; i < GetAssemblyCount(); ++i)
        if (ScriptingClassPtr klass = ScriptingClassFromName(GetAssemblyImage(i), nameSpace, name)) return klass;
    return nullptr;
}

ScriptingClassPtr ScriptingManager::FindScriptingClassInFirstImage(const char* name, const char* nameSpace,
                                                                   bool optional) const {
    ScriptingClassPtr klass = ScriptingClassFromName(GetAssemblyImage(0), nameSpace, name);
    if (!klass && !optional) LogMissingScriptClass(name);
    return klass;
}

ScriptingClassPtr ScriptingManager::FindScriptingClassInEngineNamespace(const char* name, bool optional) const {
    return FindScriptingClassInFirstImage(name, "OrvanEngine", optional);
}

ScriptingClassPtr ScriptingManager::FindRequiredCommonClass(const char* assembly, const char* nameSpace,
                                                            const char* name) const {
    ScriptingClassPtr klass = FindScriptingClass(assembly, nameSpace, name);
    if (!klass)
        LogMessage(Format("Unable to find type [%s]%s.%s", assembly, nameSpace, name), 0, __FILE__, __LINE__,
                   kLogError, 0, 0);
    return klass;
}

ScriptingMethodPtr ScriptingManager::FindRequiredCommonMethod(const char* assembly, const char* nameSpace,
                                                              const char* className, const char* methodName) const {
    ScriptingMethodPtr method = FindMethodByClassName(assembly, nameSpace, className, methodName);
    if (!method)
        LogMessage(Format("Unable to find method %s in [%s]%s.%s", methodName, assembly, nameSpace, className), 0,
                   __FILE__, __LINE__, kLogError, 0, 0);
    return method;
}

ScriptingMethodPtr ScriptingManager::FindMethodByClassName(const char* assembly, const char* nameSpace,
                                                           const char* className, const char* methodName) const {
    return FindMethodByClassNameWithFlags(assembly, nameSpace, className, methodName, 0);
}

ScriptingMethodPtr ScriptingManager::FindMethodByClassNameWithFlags(const char* assembly, const char* nameSpace,
                                                                    const char* className, const char* methodName,
                                                                    uint32_t filterFlags) const {
    ScriptingClassPtr klass = FindScriptingClass(assembly, nameSpace, className);
    return klass ? ScriptingClassFindMethod(klass, methodName, -1, filterFlags) : nullptr;
}

void ScriptingManager::ClearClassTables() {
    m_ClassIDToClass.clear();
    m_ClassToClassID.clear();
}

void ScriptingManager::RebuildClassIDToScriptingClass() {
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(kClassObject, classIDs, false);
    int highest = 0;
    for (int id : classIDs) highest = std::max(highest, id);
    m_ClassIDToClass.assign(size_t(highest) + 1, nullptr);
    m_ClassToClassID.clear();

    ScriptingClassPtr engineObject = FindScriptingClass("OrvanEngine.dll", "OrvanEngine", "Object");
    auto ownScriptClass = [&](int classID) -> ScriptingClassPtr {
        const char* name = Object::ClassIDToString(classID);
        if (!name || !*name || !engineObject) return nullptr;
        for (const char* nameSpace : {"OrvanEngine", "OrvanEngine.Audio"}) {
            ScriptingClassPtr klass = FindScriptingClass("OrvanEngine.dll", nameSpace, name);
            if (klass && ScriptingClassIsSubclassOf(klass, engineObject)) return klass;
        }
        return nullptr;
    };

    for (int classID : classIDs) {
        ScriptingClassPtr own = ownScriptClass(classID);
        ScriptingClassPtr klass = own;
        for (int base = classID; !klass && base != kClassObject;) {
            base = Object::GetSuperClassID(base);
            klass = ownScriptClass(base);
        }
        m_ClassIDToClass[size_t(classID)] = klass;
        if (own) m_ClassToClassID.push_back({own, classID});
    }
    std::stable_sort(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                     [](const ReverseEntry& a, const ReverseEntry& b) { return a.klass < b.klass; });
}

ScriptingClassPtr ScriptingManager::GetScriptingClassForClassID(int classID) const {
    return unsigned(classID) < m_ClassIDToClass.size() ? m_ClassIDToClass[size_t(classID)] : nullptr;
}

int ScriptingManager::ClassIDForScriptingClass(ScriptingClassPtr klass) const {
    auto it = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                               [](const ReverseEntry& entry, ScriptingClassPtr k) { return entry.klass < k; });
    return it != m_ClassToClassID.end() && it->klass == klass ? it->classID : -1;
}

ScriptAssetCache* ScriptingManager::FindScriptAssetCache(const std::string& key) const {
    MutexLock lock(m_CacheLock);
    auto it = m_ScriptCaches.find(key);
    return it != m_ScriptCaches.end() ? it->second : nullptr;
}

bool ScriptingManager::RegisterScriptAssetCache(ScriptAssetCache* cache) {
    if (!cache) return false;
    MutexLock lock(m_CacheLock);
    ScriptAssetCache*& slot = m_ScriptCaches[cache->GetKey()];
    if (slot && slot != cache) return false;
    slot = cache;
    return true;
}

bool ScriptingManager::UnregisterScriptAssetCache(ScriptAssetCache* cache) {
    if (!cache) return false;
    {
        MutexLock lock(m_CacheLock);
        auto it = m_ScriptCaches.find(cache->GetKey());
        if (it == m_ScriptCaches.end() || it->second != cache || cache->GetRefCount() >= 2) return false;
        m_ScriptCaches.erase(it);
    }
    cache->ReleaseRegistryReference();
    return true;
}

size_t ScriptingManager::GetScriptAssetCacheCount() const {
    MutexLock lock(m_CacheLock);
    return m_ScriptCaches.size();
}

// The getters below run many times a frame; the cast is answered by the
// manager's dynamic type (TypeKeyedCast), which also holds when the slot is
// given another manager.
ScriptingManager* GetScriptingManager() { return TypeKeyedCast<ScriptingManager>(GetManagerByIndex(kManagerScriptRuntime)); }

ScriptRuntimeManager* GetScriptRuntimeManager() {
    return TypeKeyedCast<ScriptRuntimeManager>(GetManagerByIndex(kManagerScriptRuntime));
}

ScriptingClassPtr ScriptingAnyAssemblyClass(const char* assembly, const char* nameSpace, const char* name) {
    ScriptingManager* manager = GetScriptingManager();
    return manager ? manager->FindScriptingClass(assembly, nameSpace, name) : nullptr;
}

int ClassIDForFindObjectsOfType(ScriptingClassPtr klass) {
    ScriptingManager* manager = GetScriptingManager();
    if (!manager) return -1;
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    if (!common.engineObject) return -1;
    for (ScriptingClassPtr c = klass; c && ScriptingClassIsSubclassOf(c, common.engineObject);
         c = ScriptingClassGetParent(c)) {
        const char* name = ScriptingClassGetName(c);
        if (std::strcmp(name, "ScriptableObject") == 0 && std::strcmp(ScriptingClassGetNamespace(c), "OrvanEngine") == 0)
            name = "ScriptBehaviour";
        const int classID = Object::StringToClassID(name);
        if (classID < 0) continue;
        const bool scriptSide = ScriptingClassIsSubclassOf(c, common.scriptBehaviour) ||
                                ScriptingClassIsSubclassOf(c, common.scriptableObject);
        if (scriptSide == Object::IsDerivedFromClassID(classID, kClassScriptBehaviour)) return classID;
    }
    return -1;
}
