// What animation events and script-field curves ask of the script runtime:
// handlers found by name and called with the parameter their type asks for,
// the script instance's bytes, and the classes and reference fields of
// script components.
#include "Runtime/Animation/Scripting/AnimationScriptBridge.h"

#include <string>

#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Animation/GenericBinding.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

// The runtime's element-type codes of the parameter types a handler may take.
enum : int {
    kElementInt32 = 0x08,
    kElementFloat = 0x0C,
    kElementString = 0x0E,
    kElementValueType = 0x11,
    kElementClass = 0x12,
};

const CommonScriptingClasses* Classes() {
    ScriptingManager* scripting = GetScriptingManager();
    return scripting ? &scripting->GetCommonClasses() : nullptr;
}

ScriptBehaviour* AsScript(Orvan::Component& component) {
    return Object::IsDerivedFrom(&component, kClassScriptBehaviour) ? static_cast<ScriptBehaviour*>(&component)
                                                                     : nullptr;
}

bool DerivesFrom(ScriptingClassPtr klass, ScriptingClassPtr base) {
    return klass && base && (klass == base || ScriptingClassIsSubclassOf(klass, base));
}

IAnimationScriptBridge::ParameterKind KindOf(ScriptingMethodPtr method) {
    const int count = ScriptingMethodGetParamCount(method);
    if (count == 0) return IAnimationScriptBridge::kParameterNone;
    if (count != 1) return IAnimationScriptBridge::kParameterUnsupported;
    ScriptingTypePtr type = ScriptingMethodGetParamType(method, 0);
    ScriptingClassPtr klass = ScriptingClassFromType(type);
    switch (ScriptingTypeGetTypeEnum(type)) {
        case kElementFloat: return IAnimationScriptBridge::kParameterFloat;
        case kElementInt32: return IAnimationScriptBridge::kParameterInt;
        case kElementString: return IAnimationScriptBridge::kParameterString;
        case kElementValueType:
            return klass && ScriptingClassIsEnum(klass) ? IAnimationScriptBridge::kParameterEnum
                                                        : IAnimationScriptBridge::kParameterUnsupported;
        case kElementClass: {
            const CommonScriptingClasses* classes = Classes();
            if (!classes) break;
            if (DerivesFrom(klass, classes->animationEvent)) return IAnimationScriptBridge::kParameterAnimationEvent;
            if (DerivesFrom(klass, classes->engineObject)) return IAnimationScriptBridge::kParameterObject;
            break;
        }
        default: break;
    }
    return IAnimationScriptBridge::kParameterUnsupported;
}

class ScriptRuntimeAnimationBridge final : public IAnimationScriptBridge {
public:
    bool HasScriptInstance(Orvan::Component& component) override {
        ScriptBehaviour* behaviour = AsScript(component);
        return behaviour && GetScriptBehaviourInstance(*behaviour);
    }

    bool FindMethod(Orvan::Component& component, const char* name, ScriptMethod& out) override {
        ScriptBehaviour* behaviour = AsScript(component);
        if (!behaviour) return false;
        ScriptingMethodPtr method = FindMethodByName(*behaviour, name);
        if (!method) return false;
        out.method = method;
        out.parameter = KindOf(method);
        return true;
    }

    const char* GetScriptClassName(Orvan::Component& component) override {
        ScriptBehaviour* behaviour = AsScript(component);
        m_ClassName = behaviour ? GetScriptBehaviourClassName(*behaviour).c_str() : "";
        // A component given its instance by code has no script asset: the
        // instance's class names it.
        ScriptingObjectPtr instance = behaviour ? GetScriptBehaviourInstance(*behaviour) : nullptr;
        if (m_ClassName.empty() && instance) {
            const char* name = ScriptingClassGetName(ScriptingObjectGetClass(instance));
            m_ClassName = name ? name : "";
        }
        return m_ClassName.c_str();
    }

    void Invoke(Orvan::Component& component, const ScriptMethod& found, AnimationEvent& event) override {
        ScriptBehaviour* behaviour = AsScript(component);
        ScriptingObjectPtr instance = behaviour ? GetScriptBehaviourInstance(*behaviour) : nullptr;
        auto method = static_cast<ScriptingMethodPtr>(found.method);
        if (!instance || !method) return;
        const int id = behaviour->GetInstanceID();

        ScriptingInvocation invocation(method);
        invocation.target = instance;
        invocation.objectInstanceID = id;
        // A script exception is logged by the invocation.
        // The script event of an AnimationEvent handler borrows the record
        // for the call alone: afterwards its reads raise "out of scope".
        ScriptingObjectPtr scriptEvent = nullptr;
        ScriptingGCHandle eventHandle = 0;
        switch (found.parameter) {
            case kParameterNone: break;
            case kParameterFloat: invocation.arguments.AddFloat(event.floatParameter); break;
            case kParameterInt:
            case kParameterEnum: invocation.arguments.AddInt(event.intParameter); break;
            case kParameterString: invocation.arguments.AddString(event.data.c_str()); break;
            case kParameterObject: {
                auto* object = static_cast<Object*>(event.objectReferenceParameter);
                invocation.arguments.AddObject(object ? GetOrCreateScriptingWrapper(object) : nullptr);
                break;
            }
            case kParameterAnimationEvent: {
                const CommonScriptingClasses* classes = Classes();
                if (!classes || !classes->animationEvent) return;
                scriptEvent = ScriptingObjectNew(classes->animationEvent);
                if (!scriptEvent) return;
                eventHandle = ScriptingGCHandleNew(scriptEvent);
                SetNativePointer(scriptEvent, &event);
                invocation.arguments.AddObject(scriptEvent);
                break;
            }
            case kParameterUnsupported: return;
        }
        ScriptingExceptionPtr exception = nullptr;
        ScriptingObjectPtr result = invocation.Invoke(&exception);
        if (scriptEvent) {
            SetNativePointer(scriptEvent, nullptr);
            ScriptingGCHandleFree(eventHandle);
        }
        if (exception) return;
        if (result && Object::FindLoadedObject(id) == behaviour) StartCoroutineFromResult(*behaviour, method, result);
    }

    bool GetScriptInstanceData(Orvan::Component& component, const uint8_t*& data, size_t& size) override {
        ScriptBehaviour* behaviour = AsScript(component);
        ScriptingObjectPtr instance = behaviour ? GetScriptBehaviourInstance(*behaviour) : nullptr;
        if (!instance) return false;
        ScriptingClassPtr klass = ScriptingObjectGetClass(instance);
        const int bytes = klass ? ScriptingClassGetInstanceSize(klass) : 0;
        if (bytes <= 0) return false;
        data = reinterpret_cast<const uint8_t*>(instance);
        size = size_t(bytes);
        return true;
    }

    bool IsScriptOfClass(Orvan::Component& component, const Object* script) override {
        ScriptBehaviour* behaviour = AsScript(component);
        const auto* asset = dynamic_cast<const ScriptAsset*>(script);
        if (!behaviour || !asset) return false;
        return DerivesFrom(GetScriptBehaviourClass(*behaviour), asset->GetClass());
    }

private:
    std::string m_ClassName;
};

// The engine class of a script class, through its bases; -1 for none.
int32_t EngineClassIDOf(ScriptingClassPtr klass) {
    ScriptingManager* scripting = GetScriptingManager();
    for (; scripting && klass; klass = ScriptingClassGetParent(klass)) {
        const int id = scripting->ClassIDForScriptingClass(klass);
        if (id != -1) return id;
    }
    return -1;
}

class ScriptRuntimeAnimationReflection final : public AnimationScriptReflection {
public:
    void* GetScriptInstance(ScriptBehaviour& behaviour) override { return GetScriptBehaviourInstance(behaviour); }
    void* GetScriptClass(ScriptBehaviour& behaviour) override {
        ScriptingClassPtr klass = GetScriptBehaviourClass(behaviour);
        ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
        if (!klass && instance) klass = ScriptingObjectGetClass(instance);
        return const_cast<void*>(static_cast<const void*>(klass));
    }
    int64_t GetInstanceSize(void* scriptClass) override {
        return scriptClass ? ScriptingClassGetInstanceSize(static_cast<ScriptingClassPtr>(scriptClass)) : 0;
    }
    bool FindReferenceField(void* scriptClass, const char* name, int32_t& offset, int32_t& classID) override {
        if (!scriptClass || !name) return false;
        ScriptingFieldPtr field = ScriptingClassGetFieldFromName(static_cast<ScriptingClassPtr>(scriptClass), name);
        if (!field) return false;
        ScriptingTypePtr type = ScriptingFieldGetType(field);
        if (ScriptingTypeGetTypeEnum(type) != kElementClass) return false;
        offset = ScriptingFieldGetOffset(field);
        classID = EngineClassIDOf(ScriptingClassFromType(type));
        return true;
    }
    int32_t GetReferencedInstanceID(void* field) override {
        ScriptingObjectPtr held = field ? *static_cast<ScriptingObjectPtr*>(field) : nullptr;
        return held ? ScriptingObjectGetInstanceID(held) : 0;
    }
    bool StoreReference(void* field, int32_t instanceID) override {
        if (!field) return false;
        Object* object = instanceID ? static_cast<Object*>(PPtr<Object>(instanceID)) : nullptr;
        ScriptingObjectPtr wrapper = object ? GetOrCreateScriptingWrapper(object) : nullptr;
        auto* slot = static_cast<ScriptingObjectPtr*>(field);
        if (*slot == wrapper) return false;
        *slot = wrapper;
        return true;
    }
};

ScriptRuntimeAnimationBridge s_Bridge;
ScriptRuntimeAnimationReflection s_Reflection;

}  // namespace

void InstallAnimationScriptBridge() {
    SetAnimationScriptBridge(&s_Bridge);
    SetAnimationScriptReflection(&s_Reflection);
}

void RemoveAnimationScriptBridge() {
    if (GetAnimationScriptBridge() == &s_Bridge) SetAnimationScriptBridge(nullptr);
    SetAnimationScriptReflection(nullptr);
}
