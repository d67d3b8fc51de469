#include "Runtime/Scripting/ScriptAssetCache.h"

#include <atomic>

#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommand.h"

namespace {

constexpr uint32_t kKeyHashSeed = 0xD00DD00D;
constexpr const char* kCacheFileIdentity = "Runtime/Scripting/ScriptAssetCache";

std::atomic<uint32_t (*)(const std::string&)> s_KeyHashForTests{nullptr};
std::atomic<RPCRegistrationCallback> s_RPCRegistration{nullptr};

const char* const kNamedMethods[kScriptMethodCount] = {
    "Update",     "LateUpdate",    "FixedUpdate",          "Awake",          "Start",
    "Main",       "OnRenderObject", "OnEnable",            "OnDisable",      "OnDisableINTERNAL",
    "Start",      "Main",          "OnRenderImage",        "OnDrawGizmos",   "OnGUI",
    "OnValidate", "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
};

void LogScriptError(const EngineString& text, Object* scriptObject) {
    LogMessage(text, 0, kCacheFileIdentity, 0, kLogScriptClassError, scriptObject ? scriptObject->GetInstanceID() : 0,
               0);
}

int ClassifyScriptClass(ScriptingClassPtr klass, const CommonScriptingClasses* common) {
    if (!klass) return kScriptTypeMissing;
    if (ScriptingClassIsAbstract(klass)) return kScriptTypeAbstract;  // interfaces are abstract too
    if (ScriptingClassIsGeneric(klass)) return kScriptTypeGeneric;
    if (common && ScriptingClassIsSubclassOf(klass, common->scriptBehaviour)) return kScriptTypeScriptBehaviour;
    if (common && ScriptingClassIsSubclassOf(klass, common->scriptableObject)) return kScriptTypeScriptableObject;
    return kScriptTypeClassNotDerived;
}

ScriptingClassPtr ParameterClass(ScriptingMethodPtr method, int index) {
    return ScriptingClassFromType(ScriptingMethodGetParamType(method, index));
}

}  // namespace

// Fills a new cache from its class: the method map, then the named entries,
// then one entry per engine message.
class ScriptAssetCacheBuilder {
public:
    ScriptAssetCacheBuilder(ScriptAssetCache& cache, Object* scriptObject)
        : m_Cache(cache), m_ScriptObject(scriptObject) {
        if (ScriptingManager* manager = GetScriptingManager()) m_Common = &manager->GetCommonClasses();
    }

    void Build() {
        m_Cache.m_ScriptType = ClassifyScriptClass(m_Cache.m_Class, m_Common);
        if (m_Cache.m_ScriptType != kScriptTypeScriptBehaviour && m_Cache.m_ScriptType != kScriptTypeScriptableObject)
            return;
        FillMethodMap();
        const MessageHandlerRegistry* registry = GetMessageHandlerRegistry();
        const int messageCount = registry ? registry->GetMessageCount() : 0;
        m_Cache.m_Methods.assign(size_t(kScriptMethodCount + messageCount), nullptr);
        for (int i = 0; i < kScriptMethodCount; ++i) m_Cache.m_Methods[size_t(i)] = CheckNamedMethod(i);
        for (int k = 0; k < messageCount; ++k)
            m_Cache.m_Methods[size_t(kScriptMethodCount + k)] = CheckMessageMethod(registry->GetMessageIdentifierAt(k));
        ReportRPCs();
    }

private:
    const char* ClassName() const { return ScriptingClassGetName(m_Cache.m_Class); }
    ScriptingClassPtr Common(ScriptingClassPtr CommonScriptingClasses::* member) const {
        return m_Common ? m_Common->*member : nullptr;
    }

    void FillMethodMap() {
        m_Cache.m_MethodMap.clear();
        std::vector<ScriptingMethodPtr> methods;
        ScriptingClassCollectMethods(m_Cache.m_Class, methods, 1 /* instance methods */);
        // The class's own methods come before its bases': the first of a name stays.
        for (ScriptingMethodPtr method : methods) m_Cache.m_MethodMap.emplace(ScriptingMethodGetName(method), method);
    }

    ScriptingMethodPtr Find(const char* name) const {
        auto it = m_Cache.m_MethodMap.find(name);
        return it != m_Cache.m_MethodMap.end() ? it->second : nullptr;
    }

    ScriptingMethodPtr CheckNamedMethod(int index) const {
        const char* name = kNamedMethods[index];
        ScriptingMethodPtr method = Find(name);
        if (!method) return nullptr;
        switch (index) {
        case kScriptMethodRenderImage: {
            const ScriptingClassPtr expected[] = {Common(&CommonScriptingClasses::renderTexture),
                                                  Common(&CommonScriptingClasses::renderTexture)};
            return Check(method, expected, 2);
        }
        case kScriptMethodSerializeNetworkView: {
            const ScriptingClassPtr expected[] = {Common(&CommonScriptingClasses::bitStream),
                                                  Common(&CommonScriptingClasses::networkMessageInfo)};
            return Check(method, expected, ScriptingMethodGetParamCount(method) == 1 ? 1 : 2);
        }
        case kScriptMethodNetworkInstantiate: {
            const ScriptingClassPtr expected[] = {Common(&CommonScriptingClasses::networkMessageInfo)};
            return Check(method, expected, 1);
        }
        case kScriptMethodAudioFilterRead: {
            const ScriptingClassPtr expected[] = {Common(&CommonScriptingClasses::floatSingleArray),
                                                  Common(&CommonScriptingClasses::int32)};
            return Check(method, expected, 2);
        }
        default:
            break;
        }
        if (ScriptingMethodGetParamCount(method) != 0) {
            LogScriptError(EngineString("Script error (") + ClassName() + "): " + name + "() can not take parameters.",
                           m_ScriptObject);
            return nullptr;
        }
        ScriptingClassPtr returned = ScriptingClassFromType(ScriptingMethodGetReturnType(method));
        ScriptingClassPtr enumerator = Common(&CommonScriptingClasses::iEnumerator);
        if (enumerator && returned == enumerator) {
            if (index == kScriptMethodCoroutineStart || index == kScriptMethodCoroutineMain) return method;
            if (index == kScriptMethodStart || index == kScriptMethodMain) return nullptr;
            LogScriptError(EngineString("Script error (") + ClassName() + "): " + name + "() can not be a coroutine.",
                           m_ScriptObject);
            return nullptr;
        }
        return method;
    }

    ScriptingMethodPtr Check(ScriptingMethodPtr method, const ScriptingClassPtr* expected, int count) const {
        return CheckMethodParameters(method, m_Cache.m_Class, expected, count, m_ScriptObject) ? method : nullptr;
    }

    ScriptingMethodPtr CheckMessageMethod(const MessageIdentifier& message) const {
        if (!message.HasOption(MessageIdentifier::kSendToScripts)) return nullptr;
        ScriptingMethodPtr method = Find(message.name);
        if (!method) return nullptr;
        const int paramCount = ScriptingMethodGetParamCount(method);
        if (paramCount == 0) return method;

        EngineString reason;
        if (paramCount >= 2) {
            reason = "The message must have 0 or 1 parameters.\n";
        } else if (message.parameterClass == 0) {
            reason = "The message may not have any parameters.\n";
        } else {
            EngineString expectedName;
            if (AcceptsParameter(message, ParameterClass(method, 0), expectedName)) return method;
            if (message.scriptParameterType) expectedName = message.scriptParameterType;
            reason = "This message parameter has to be of type: " + expectedName + "\n";
        }
        LogScriptError(EngineString("Script error: ") + message.name + "\n" + reason + "The message will be ignored.",
                       m_ScriptObject);
        return nullptr;
    }

    // expectedName receives the class the code asks for when it fails.
    bool AcceptsParameter(const MessageIdentifier& message, ScriptingClassPtr parameter,
                          EngineString& expectedName) const {
        if (message.scriptParameterType && EngineImageClass(message.scriptParameterType) == parameter && parameter)
            return true;
        if (parameter && parameter == Common(&CommonScriptingClasses::systemObject)) return true;
        const int code = message.parameterClass;
        bool accepted = false;
        if (code == kMessageParameterCollision2D) {
            accepted = parameter && parameter == Common(&CommonScriptingClasses::collision2D);
            expectedName = "Collision2D";
        } else if (code == kMessageParameterCollision) {
            accepted = parameter && parameter == Common(&CommonScriptingClasses::collision);
            expectedName = "Collision";
        } else if (code == kMessageParameterScriptObject) {
            accepted = true;
        } else if (code >= 0 && code < Object::GetClassCount()) {
            const int classID = ClassIDForFindObjectsOfType(parameter);
            accepted = classID >= 0 && Object::IsDerivedFromClassID(classID, code);
            expectedName = Object::ClassIDToString(code);
        }
        if (accepted) return true;
        return (parameter == Common(&CommonScriptingClasses::systemBoolean) && code == kMessageParameterBool) ||
               (parameter == Common(&CommonScriptingClasses::int32) && code == kMessageParameterInt) ||
               (parameter == Common(&CommonScriptingClasses::floatSingle) && code == kMessageParameterFloat);
    }

    // A class of the engine namespace of the engine's assembly.
    ScriptingClassPtr EngineImageClass(const char* name) const {
        ScriptingClassPtr engineObject = Common(&CommonScriptingClasses::engineObject);
        return engineObject ? ScriptingClassFromName(ScriptingClassGetImage(engineObject), "OrvanEngine", name) : nullptr;
    }

    void ReportRPCs() const {
        RPCRegistrationCallback report = s_RPCRegistration.load();
        ScriptingClassPtr rpc = Common(&CommonScriptingClasses::rpc);
        if (!report || !rpc) return;
        for (const auto& [name, method] : m_Cache.m_MethodMap)
            if (ScriptingMethodHasAttribute(method, rpc)) report(name.c_str());
    }

    ScriptAssetCache& m_Cache;
    Object* m_ScriptObject;
    const CommonScriptingClasses* m_Common = nullptr;
};

void ScriptAssetCache::Acquire() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }

void ScriptAssetCache::Release() {
    ScriptingManager* manager = GetScriptingManager();
    if (!manager) {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) Destroy();
        return;
    }
    // Under the registry's lock no one can find this cache between the drop
    // and the check below.
    bool destroy = false;
    bool unregister = false;
    {
        MutexLock lock(manager->GetScriptAssetCacheLock());
        const int left = m_RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) destroy = true;
        else unregister = true;
        if (unregister) manager->UnregisterScriptAssetCache(this);
    }
    if (destroy) Destroy();
}

void ScriptAssetCache::ReleaseRegistryReference() {
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) Destroy();
}

void ScriptAssetCache::Destroy() {
    DestroyScriptFieldCommandCache(m_FieldCommandCache.exchange(nullptr, std::memory_order_acq_rel));
    ORVAN_DELETE(this, kMemScriptManager);
}

ScriptAssetCache* CreateScriptAssetCache(ScriptingClassPtr klass, Object* scriptObject) {
    const std::string key = klass ? MakeScriptClassKey(klass) : std::string("ClassNotFound");
    ScriptingManager* manager = GetScriptingManager();
    auto build = [&] {
        ScriptAssetCache* cache = ORVAN_NEW(ScriptAssetCache, kMemScriptManager);
        cache->m_Class = klass;
        cache->m_Key = key;
        cache->m_KeyHash = HashScriptClassKey(key);
        ScriptAssetCacheBuilder(*cache, scriptObject).Build();
        return cache;
    };
    if (!manager) return build();

    MutexLock lock(manager->GetScriptAssetCacheLock());
    if (ScriptAssetCache* shared = manager->FindScriptAssetCache(key)) {
        shared->Acquire();
        return shared;
    }
    ScriptAssetCache* cache = build();
    cache->Acquire();  // the registry's
    manager->RegisterScriptAssetCache(cache);
    return cache;
}

std::string MakeScriptClassKey(ScriptingClassPtr klass) {
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    const EngineString key = Format("%s:%s:%s", image ? image->Name().c_str() : "", ScriptingClassGetNamespace(klass),
                                    ScriptingClassGetName(klass));
    return std::string(key.data(), key.size());
}

uint32_t HashScriptClassKey(const std::string& key) {
    if (auto* hash = s_KeyHashForTests.load()) return hash(key);
    return MurmurHash2A(key.data(), key.size(), kKeyHashSeed);
}

void SetScriptClassKeyHashForTests(uint32_t (*hash)(const std::string& key)) { s_KeyHashForTests.store(hash); }

void SetRPCRegistrationCallback(RPCRegistrationCallback callback) { s_RPCRegistration.store(callback); }

bool CheckMethodParameters(ScriptingMethodPtr method, ScriptingClassPtr klass, const ScriptingClassPtr* expected,
                           int count, Object* scriptObject) {
    const char* className = ScriptingClassGetName(klass);
    const char* methodName = ScriptingMethodGetName(method);
    if (ScriptingMethodGetParamCount(method) != count) {
        const EngineString prefix = Format("Script error (%s): %s.\n", className, methodName);
        LogScriptError(Format("%sThe function must have exactly %i parameters.\n%s", prefix.c_str(), count,
                              "The function will be ignored."),
                       scriptObject);
        return false;
    }
    ScriptingClassPtr systemObject = nullptr;
    if (ScriptingManager* manager = GetScriptingManager()) systemObject = manager->GetCommonClasses().systemObject;
    for (int i = 0; i < count; ++i) {
        ScriptingClassPtr parameter = ParameterClass(method, i);
        if (parameter && (parameter == systemObject || ScriptingClassIsSubclassOf(expected[i], parameter))) continue;
        EngineString text = Format("Script error(%s): %s.\n", className, methodName);
        text += "The function parameters have to be of type: ";
        for (int j = 0; j < count; ++j) {
            text += ScriptingClassGetName(expected[j]);
            text += j + 1 < count ? " and " : ".";
        }
        text += "\nThe function will be ignored.";
        LogScriptError(text, scriptObject);
        return false;
    }
    return true;
}

EngineString GetScriptTypeErrorMessage(int type, const char* className) {
    const char* name = className && *className ? className : "Unknown";
    switch (type) {
    case kScriptTypeNotInitialized: return Format("The class named '%s' is not yet initialized!", name);
    case kScriptTypeClassNotDerived:
        return Format("The class named '%s' is not derived from ScriptBehaviour or ScriptableObject!", name);
    case kScriptTypeClassDoesNotExist: return Format("The class named '%s' does not exist!", name);
    case kScriptTypeAbstract: return Format("The class named '%s' is abstract. The script class can't be abstract!", name);
    case kScriptTypeInterface:
        return Format("The class named '%s' is an interface. The script can't be an interface!", name);
    case kScriptTypeGeneric:
        return Format("The class named '%s' is generic. Generic ScriptBehaviours are not supported!", name);
    case kScriptTypeMissing: return EngineString("The referenced script on this Behaviour is missing!");
    default: return EngineString();
    }
}
