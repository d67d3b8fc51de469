#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"

#include <cstring>
#include <vector>

#include "Platform/ScriptRuntime/ElementType.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ImageFilters.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Misc/StartupWork.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Player/Modules/IPhysics2D.h"
#include "Runtime/Scripting/Components/Coroutine.h"
#include "Runtime/Scripting/Components/ScriptAudioFilter.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptBehaviourInvoke.h"
#include "Runtime/Scripting/ScriptingExceptionLog.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

namespace kE = sr::ElementType;

constexpr int kModeStartAnyPoint = kDelayedCallFixedStep | kDelayedCallFrame | kDelayedCallFrameStart;
// Due before every call queued with a delay of 0.
constexpr float kDelayedStartDelay = -10.0f;

void Log(const EngineString& text, int mode, int instanceID) {
    LogMessage(text.c_str(), 0, __FILE__, __LINE__, mode, instanceID, 0);
}

bool StillExists(int instanceID, const ScriptBehaviour* behaviour) {
    return Object::FindLoadedObject(instanceID) == behaviour;
}

// The script may destroy its own object in any call: ask by ID first.
bool AliveAfterCall(int instanceID, const ScriptBehaviour* behaviour) {
    return StillExists(instanceID, behaviour) && IsScriptBehaviourInstanceAlive(*behaviour);
}

bool IsGameObjectActive(const ScriptBehaviour& behaviour) {
    Orvan::GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject && gameObject->IsActive();
}

bool HasStartEntries(const ScriptBehaviour& behaviour) {
    return GetScriptBehaviourMethod(behaviour, kScriptMethodCoroutineStart) ||
           GetScriptBehaviourMethod(behaviour, kScriptMethodCoroutineMain);
}

bool IsScriptObjectType(int type) { return type == kScriptTypeScriptableObject || type == kScriptTypeValid; }

List<Behaviour>& GUIScripts() {
    static List<Behaviour> scripts;
    return scripts;
}

void ReleaseScriptInstance(ScriptBehaviour& behaviour) {
    if (behaviour.GetCachedScriptWrapper()) Object::BindScriptWrapper(&behaviour, nullptr);
    behaviour.SetMethods(nullptr);
    if (ScriptAssetCache* cache = GetScriptBehaviourCache(behaviour)) {
        behaviour.SetMethodCache(nullptr);
        cache->Release();
    }
}

void AcquireMethodCache(ScriptBehaviour& behaviour, ScriptingClassPtr klass) {
    if (GetScriptBehaviourCache(behaviour)) return;
    ScriptAsset* script = GetScriptBehaviourScriptAsset(behaviour);
    ScriptAssetCache* cache = CreateScriptAssetCache(script ? script->GetClass() : klass, script);
    behaviour.SetMethodCache(cache);
}

void BuildScriptInstance(ScriptBehaviour& behaviour, ScriptingClassPtr klass, ScriptingObjectPtr instance) {
    ReleaseScriptInstance(behaviour);
    AcquireMethodCache(behaviour, klass);
    ScriptAssetCache* cache = GetScriptBehaviourCache(behaviour);
    const int type = cache ? cache->GetScriptType() : kScriptTypeNotInitialized;
    if (!IsValidScriptType(type)) {
        if (IsPlaying())
            Log(GetScriptTypeErrorMessage(type, GetScriptBehaviourFullClassName(behaviour).c_str()), kLogWarning,
                behaviour.GetInstanceID());
        return;
    }
    behaviour.SetMethods(reinterpret_cast<void* const*>(cache));
    if (instance) {
        LinkScriptingWrapperToObject(instance, &behaviour);
        return;
    }
    ScriptingObjectPtr created = ScriptingObjectNew(cache->GetClass());
    if (!created) {
        if (IsPlaying())
            Log(Format("The script behaviour '%s' could not be instantiated!",
                       GetScriptBehaviourFullClassName(behaviour).c_str()),
                kLogWarning, behaviour.GetInstanceID());
        return;
    }
    LinkScriptingWrapperToObject(created, &behaviour);
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectRunDefaultConstructor(created, &exception);
    if (exception) LogScriptingException(exception, behaviour.GetInstanceID(), "");
}

void WarnIfScriptMissing(ScriptBehaviour& behaviour) {
    ScriptAssetCache* cache = GetScriptBehaviourCache(behaviour);
    if ((!cache || !cache->GetClass()) && IsPlaying())
        Log("The referenced script on this Behaviour is missing!", kLogWarning, behaviour.GetInstanceID());
}

void AddToUpdateLists(ScriptBehaviour& behaviour) {
    ScriptAsset* script = GetScriptBehaviourScriptAsset(behaviour);
    const int order = script ? script->GetExecutionOrder() : 0;
    if (GetScriptBehaviourMethod(behaviour, kScriptMethodUpdate))
        GetBehaviourManager().AddBehaviour(behaviour.GetUpdateNode(), order);
    if (GetScriptBehaviourMethod(behaviour, kScriptMethodFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(behaviour.GetFixedUpdateNode(), order);
    if (GetScriptBehaviourMethod(behaviour, kScriptMethodLateUpdate))
        GetLateBehaviourManager().AddBehaviour(behaviour.GetLateUpdateNode(), order);
    if (GetScriptBehaviourMethod(behaviour, kScriptMethodGUI) && !behaviour.GetGUINode().IsInList())
        GUIScripts().PushBack(behaviour.GetGUINode());
}

// The camera of the behaviour's game object (its exact class), or null.
Camera* FindOwnCamera(ScriptBehaviour& behaviour) {
    Orvan::GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject ? static_cast<Camera*>(gameObject->FindComponentOfExactClass(kClassCamera)) : nullptr;
}

bool MethodCarries(ScriptingMethodPtr method, ScriptingClassPtr CommonScriptingClasses::* attribute) {
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr klass = manager ? manager->GetCommonClasses().*attribute : nullptr;
    return klass && ScriptingMethodHasAttribute(method, klass);
}

}  // namespace

void RenderImageFilterCallback(Object* object, RenderTexture* source, RenderTexture* destination) {
    if (!object || !Object::IsDerivedFrom(object, kClassScriptBehaviour)) return;
    auto& behaviour = static_cast<ScriptBehaviour&>(*object);
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    if (!instance) return;
    const int id = behaviour.GetInstanceID();
    RunStartStep(behaviour);
    if (!AliveAfterCall(id, &behaviour)) return;
    ScriptingMethodPtr method = GetScriptBehaviourMethod(behaviour, kScriptMethodRenderImage);
    if (!method) return;
    ScriptingInvocation invocation(method);
    invocation.target = GetScriptBehaviourInstance(behaviour);
    invocation.objectInstanceID = id;
    invocation.arguments.AddObject(GetOrCreateScriptingWrapper(source));
    invocation.arguments.AddObject(GetOrCreateScriptingWrapper(destination));
    invocation.Invoke();
}

ImageFilter MakeScriptImageFilter(ScriptBehaviour& behaviour) {
    ImageFilter filter{&behaviour, &RenderImageFilterCallback, false, false};
    if (ScriptingMethodPtr method = GetScriptBehaviourMethod(behaviour, kScriptMethodRenderImage)) {
        filter.convertsToLDR = MethodCarries(method, &CommonScriptingClasses::imageEffectTransformsToLDR);
        filter.afterOpaque = MethodCarries(method, &CommonScriptingClasses::imageEffectOpaque);
    }
    return filter;
}

void RegisterImageFilter(ScriptBehaviour& behaviour) {
    if (!GetScriptBehaviourMethod(behaviour, kScriptMethodRenderImage)) return;
    if (Camera* camera = FindOwnCamera(behaviour)) camera->AddImageFilter(MakeScriptImageFilter(behaviour));
}

namespace {

void AddToManager(ScriptBehaviour& behaviour) {
    if (!GetScriptBehaviourInstance(behaviour)) return;
    SetScriptAudioFilterBypass(behaviour, false);
    const int id = behaviour.GetInstanceID();
    if (HasStartEntries(behaviour))
        if (DelayedCallManager* calls = GetDelayedCallManager())
            calls->CallDelayed(&DelayedStartCallback, id, nullptr, nullptr, kModeStartAnyPoint, kDelayedStartDelay,
                               0.0f);
    AddToUpdateLists(behaviour);
    if (!behaviour.IsAwakeCalled()) {
        CallAwake(behaviour);
        if (!AliveAfterCall(id, &behaviour) || !behaviour.GetEnabled()) return;
    }
    if (ScriptingMethodPtr onEnable = GetScriptBehaviourMethod(behaviour, kScriptMethodOnEnable);
        onEnable && IsGameObjectActive(behaviour)) {
        InvokeNoArgs(behaviour, onEnable);
        if (!AliveAfterCall(id, &behaviour) || !behaviour.GetEnabled()) return;
    }
    RegisterImageFilter(behaviour);
}

void RemoveFromManager(ScriptBehaviour& behaviour) {
    behaviour.UnlinkAllNodes();
    if (!GetScriptBehaviourInstance(behaviour)) return;
    if (GetScriptBehaviourMethod(behaviour, kScriptMethodRenderImage))
        if (Camera* camera = FindOwnCamera(behaviour)) camera->RemoveImageFilter(MakeScriptImageFilter(behaviour));
    SetScriptAudioFilterBypass(behaviour, true);
    const int id = behaviour.GetInstanceID();
    for (int entry : {int(kScriptMethodOnDisable), int(kScriptMethodOnDisableInternal)}) {
        ScriptingMethodPtr method = GetScriptBehaviourMethod(behaviour, entry);
        if (method && behaviour.IsAwakeCalled() && AliveAfterCall(id, &behaviour)) InvokeNoArgs(behaviour, method);
    }
    if (!AliveAfterCall(id, &behaviour)) return;
    if (HasStartEntries(behaviour))
        if (DelayedCallManager* calls = GetDelayedCallManager())
            calls->CancelDelayedCalls(id, &DelayedStartCallback, nullptr, nullptr);
}

void CallDisableAndDisableInternal(ScriptBehaviour& behaviour) {
    const int id = behaviour.GetInstanceID();
    if (ScriptingMethodPtr method = GetScriptBehaviourMethod(behaviour, kScriptMethodOnDisable))
        InvokeNoArgs(behaviour, method);
    if (!AliveAfterCall(id, &behaviour)) return;
    if (ScriptingMethodPtr method = GetScriptBehaviourMethod(behaviour, kScriptMethodOnDisableInternal))
        InvokeNoArgs(behaviour, method);
}

void OnWillDestroy(ScriptBehaviour& behaviour) {
    if (behaviour.IsBeingDestroyed()) {
        Log("DestroyImmediate should not be called on the same game object when destroying a ScriptBehaviour",
            kLogError, behaviour.GetInstanceID());
        return;
    }
    behaviour.SetBeingDestroyed();
    if (!GetScriptBehaviourInstance(behaviour) || !behaviour.IsAwakeCalled()) return;
    const int id = behaviour.GetInstanceID();
    if (IsScriptObjectType(GetScriptBehaviourScriptType(behaviour))) CallDisableAndDisableInternal(behaviour);
    if (!AliveAfterCall(id, &behaviour)) return;
    if (ScriptingMethodPtr method = GetScriptBehaviourMethod(behaviour, kScriptMethodOnDestroy))
        InvokeNoArgs(behaviour, method);
}

void OnAfterLoad(ScriptBehaviour& behaviour, int mode) {
    if (Orvan::GameObject* gameObject = behaviour.GetGameObjectPtr()) gameObject->UpdateFlagsAndNotify();
    if (!GetScriptBehaviourInstance(behaviour)) {
        behaviour.BehaviourOnAfterLoad(mode);
        return;
    }
    const int id = behaviour.GetInstanceID();
    const bool active = IsGameObjectActive(behaviour);
    if ((mode & 16) && active) {
        if (ScriptingMethodPtr method =
                GetScriptBehaviourMethod(behaviour, kScriptMethodDidApplyAnimationProperties)) {
            InvokeNoArgs(behaviour, method);
            if (!AliveAfterCall(id, &behaviour)) return;
        }
    }
    if (behaviour.GetEnabled() && active) {
        behaviour.BehaviourOnAfterLoad(mode);
        return;
    }
    const bool a = !behaviour.IsAwakeCalled() && active;
    const bool b = !behaviour.IsAwakeCalled() && IsScriptObjectType(GetScriptBehaviourScriptType(behaviour));
    if (a || b) {
        CallAwake(behaviour);
        if (!AliveAfterCall(id, &behaviour)) return;
        if (b)
            if (ScriptingMethodPtr onEnable = GetScriptBehaviourMethod(behaviour, kScriptMethodOnEnable)) {
                InvokeNoArgs(behaviour, onEnable);
                if (!AliveAfterCall(id, &behaviour)) return;
            }
    }
    behaviour.BehaviourOnAfterLoad(mode);
}

// The script side of class 114.
class ScriptingDriver final : public ScriptBehaviourDriver {
public:
    void OnAfterLoad(ScriptBehaviour& b, int mode) override { ::OnAfterLoad(b, mode); }
    void AddToManager(ScriptBehaviour& b) override { ::AddToManager(b); }
    void RemoveFromManager(ScriptBehaviour& b) override { ::RemoveFromManager(b); }
    void CallUpdateMethod(ScriptBehaviour& b, int entry) override { ::CallUpdateMethod(b, entry); }
    void OnWillDestroy(ScriptBehaviour& b) override { ::OnWillDestroy(b); }
    void Deactivate(ScriptBehaviour& b, int mode) override {
        if (mode != 1) StopAllCoroutines(b);
        b.BehaviourDeactivate(mode);
    }
    void ResetToDefaults(ScriptBehaviour& b) override {
        if (GetScriptBehaviourInstance(b) && !IsPlaying()) CallMethodByName(b, "Reset");
    }
    uint32_t GetSupportedMessages(ScriptBehaviour& b) override { return ::GetSupportedMessages(b); }
    void MainThreadCleanup(ScriptBehaviour& b) override {
        DeleteScriptAudioFilter(b);
        if (ScriptAssetCache* cache = GetScriptBehaviourCache(b)) {
            b.SetMethodCache(nullptr);
            b.SetMethods(nullptr);
            cache->Release();
        }
    }
    void Destroyed(ScriptBehaviour& b) override {
        // The filter leaves the mix first: its release waits for the block
        // being mixed, which may still be running this script.
        DeleteScriptAudioFilter(b);
        ObjectCreationLock lock;
        ReleaseScriptInstance(b);
        StopAllCoroutines(b);
    }
    void AssignScriptAfterRead(ScriptBehaviour& b, int scriptInstanceID) override {
        const LoadingThreadScriptScope scope;  // the new instance is bound before the scope ends
        AssignScript(b, scriptInstanceID, nullptr);
    }
};

void CallByNameForInvoke(ScriptBehaviour& behaviour, const char* name) { CallMethodByName(behaviour, name); }

// The boxed value of a primitive argument converted to the parameter's
// element type, or null when the pair has no conversion.
ScriptingObjectPtr ConvertPrimitive(ScriptingObjectPtr argument, int from, int to) {
    const void* value = ScriptingObjectUnbox(argument);
    double number = 0;
    if (from == kE::kR4) number = *static_cast<const float*>(value);
    else if (from == kE::kR8) number = *static_cast<const double*>(value);
    else if (from == kE::kI4) number = *static_cast<const int32_t*>(value);
    else return nullptr;
    ScriptingImagePtr corlib = ScriptingGetCorlibImage();
    if (to == kE::kR8 && (from == kE::kR4 || from == kE::kI4)) {
        const double converted = number;
        return ScriptingValueBox(ScriptingClassFromName(corlib, "System", "Double"), &converted);
    }
    if (to == kE::kR4 && (from == kE::kR8 || from == kE::kI4)) {
        const float converted = float(number);
        return ScriptingValueBox(ScriptingClassFromName(corlib, "System", "Single"), &converted);
    }
    if (to == kE::kI4 && (from == kE::kR4 || from == kE::kR8)) {
        const int32_t converted = int32_t(number);
        return ScriptingValueBox(ScriptingClassFromName(corlib, "System", "Int32"), &converted);
    }
    return nullptr;
}

}  // namespace

ScriptAssetCache* GetScriptBehaviourCache(const ScriptBehaviour& behaviour) {
    return static_cast<ScriptAssetCache*>(behaviour.GetMethodCache());
}

ScriptingMethodPtr GetScriptBehaviourMethod(const ScriptBehaviour& behaviour, int entry) {
    if (!behaviour.GetMethods()) return nullptr;
    ScriptAssetCache* cache = GetScriptBehaviourCache(behaviour);
    return cache ? cache->GetMethod(entry) : nullptr;
}

bool IsScriptBehaviourInstanceAlive(const ScriptBehaviour& behaviour) {
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    return instance && ScriptingObjectGetCachedPtr(instance) != nullptr;
}

ScriptingClassPtr GetScriptBehaviourClass(const ScriptBehaviour& behaviour) {
    ScriptAssetCache* cache = GetScriptBehaviourCache(behaviour);
    return cache ? cache->GetClass() : nullptr;
}

int GetScriptBehaviourScriptType(const ScriptBehaviour& behaviour) {
    ScriptAssetCache* cache = GetScriptBehaviourCache(behaviour);
    return cache ? cache->GetScriptType() : kScriptTypeNotInitialized;
}

ScriptAsset* GetScriptBehaviourScriptAsset(const ScriptBehaviour& behaviour) {
    const int id = behaviour.GetScriptInstanceID();
    // Reading a behaviour on the loading thread rebinds its script there.
    return id ? DynamicCastToScriptAsset(LookupObjectFromAnyThread(id)) : nullptr;
}

EngineString GetScriptBehaviourClassName(const ScriptBehaviour& behaviour) {
    if (ScriptAsset* script = GetScriptBehaviourScriptAsset(behaviour)) return script->GetScriptClassName();
    if (ScriptingClassPtr klass = GetScriptBehaviourClass(behaviour)) return ScriptingClassGetName(klass);
    return EngineString();
}

EngineString GetScriptBehaviourFullClassName(const ScriptBehaviour& behaviour) {
    if (ScriptAsset* script = GetScriptBehaviourScriptAsset(behaviour)) return script->GetFullClassName();
    ScriptingClassPtr klass = GetScriptBehaviourClass(behaviour);
    if (!klass) return EngineString();
    EngineString full = ScriptingClassGetNamespace(klass);
    if (!full.empty()) full += ".";
    full += ScriptingClassGetName(klass);
    return full;
}

void AssignScript(ScriptBehaviour& behaviour, int scriptInstanceID, ScriptingObjectPtr instance) {
    if (scriptInstanceID == behaviour.GetScriptInstanceID()) {
        WarnIfScriptMissing(behaviour);
        return;
    }
    behaviour.SetScriptInstanceID(scriptInstanceID);
    ScriptAsset* script = GetScriptBehaviourScriptAsset(behaviour);
    RebindScript(behaviour, script ? script->GetClass() : nullptr, instance);
}

void AssignScriptClass(ScriptBehaviour& behaviour, ScriptingClassPtr klass, ScriptingObjectPtr instance) {
    if (!klass) {
        WarnIfScriptMissing(behaviour);
        return;
    }
    ScriptAsset* script = FindScriptAssetByClass(klass);
    if (script) {
        const int type = script->GetScriptType();
        const char* name = ScriptingClassGetName(klass);
        if (!IsValidScriptType(type)) {
            Log(Format("Instance of %s couldn't be created. The the script class needs to derive from "
                       "ScriptableObject.", name),
                kLogError, behaviour.GetInstanceID());
        } else if (script->GetClass()) {
            AssignScript(behaviour, script->GetInstanceID(), instance);
            return;
        } else {
            Log(Format("Instance of %s couldn't be created. All script needs to successfully compile first!", name),
                kLogError, behaviour.GetInstanceID());
        }
    }
    RebindScript(behaviour, klass, instance);
}

void CopyScriptFrom(ScriptBehaviour& behaviour, ScriptBehaviour& other) {
    if (ScriptAsset* script = GetScriptBehaviourScriptAsset(other)) AssignScript(behaviour, script->GetInstanceID(), nullptr);
    else AssignScriptClass(behaviour, GetScriptBehaviourClass(other), nullptr);
}

void RebindScript(ScriptBehaviour& behaviour, ScriptingClassPtr klass, ScriptingObjectPtr instance) {
    const bool added = behaviour.IsAddedToManager();
    if (added) RemoveFromManager(behaviour);
    BuildScriptInstance(behaviour, klass, instance);
    if (added) AddToManager(behaviour);
}

void ResetAndAwakeFromCode(Object& object) {
    object.Reset();
    object.ResetToDefaults();
    object.OnAfterLoad(kAfterLoadCreatedFromCode);
}

bool DisableBeforeUnload(ScriptBehaviour& behaviour) {
    if (!GetScriptBehaviourInstance(behaviour) || !GetScriptBehaviourScriptAsset(behaviour)) return true;
    const int id = behaviour.GetInstanceID();
    if (IsScriptObjectType(GetScriptBehaviourScriptType(behaviour))) CallDisableAndDisableInternal(behaviour);
    return AliveAfterCall(id, &behaviour);
}

bool InvokeNoArgs(ScriptBehaviour& behaviour, ScriptingMethodPtr method) {
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    if (!method || !instance || ScriptingMethodGetParamCount(method) != 0) return false;
    ScriptingInvocationNoArgs invocation(method);
    invocation.target = instance;
    invocation.objectInstanceID = ScriptingObjectGetInstanceID(instance);
    invocation.logException = true;
    invocation.Invoke();
    return invocation.exception == nullptr;
}

void CallAwake(ScriptBehaviour& behaviour) {
    StartupWorkScope starting(StartupWork::ScriptStart);
    behaviour.SetAwakeCalled();
    ScriptingMethodPtr awake = GetScriptBehaviourMethod(behaviour, kScriptMethodAwake);
    if (!awake) return;
    const int id = behaviour.GetInstanceID();
    if (!InvokeNoArgs(behaviour, awake) && StillExists(id, &behaviour)) behaviour.SetEnabled(false);
}

bool RunStartStep(ScriptBehaviour& behaviour) {
    if (behaviour.IsStarted()) return false;
    StartupWorkScope starting(StartupWork::ScriptStart);
    behaviour.SetStarted();
    const int id = behaviour.GetInstanceID();
    if (ScriptingMethodPtr main = GetScriptBehaviourMethod(behaviour, kScriptMethodCoroutineMain)) {
        InvokeAndStartCoroutine(behaviour, main, nullptr);
        if (!AliveAfterCall(id, &behaviour)) return true;
    }
    if (ScriptingMethodPtr start = GetScriptBehaviourMethod(behaviour, kScriptMethodCoroutineStart))
        InvokeAndStartCoroutine(behaviour, start, nullptr);
    return true;
}

void DelayedStartCallback(Object* object, void*) {
    if (!Object::IsDerivedFrom(object, kClassScriptBehaviour)) return;
    auto& behaviour = static_cast<ScriptBehaviour&>(*object);
    if (GetScriptBehaviourInstance(behaviour)) RunStartStep(behaviour);
}

void CallUpdateMethod(ScriptBehaviour& behaviour, int entry) {
    // Called for every behaviour in every pass of every frame: the wrapper
    // is read in place rather than through the out-of-line accessors.
    ScriptingObjectPtr instance = static_cast<ScriptingObjectPtr>(behaviour.GetCachedScriptWrapper());
    if (!instance) return;
    const int id = behaviour.GetInstanceID();
    // Only a script call can destroy the behaviour: the look-up by ID is
    // needed after the start step, not on every later frame.
    if (!behaviour.IsStarted()) {
        RunStartStep(behaviour);
        if (!AliveAfterCall(id, &behaviour)) return;
        instance = static_cast<ScriptingObjectPtr>(behaviour.GetCachedScriptWrapper());
    } else if (!ScriptingObjectGetCachedPtr(instance)) {
        return;
    }
    ScriptingMethodPtr method = GetScriptBehaviourMethod(behaviour, entry);
    if (!method || !IsGameObjectActive(behaviour)) return;
    InvokeScriptingMethodNoArgs(method, instance, id);
}

void CallOnRenderObject(ScriptBehaviour& behaviour) { CallUpdateMethod(behaviour, kScriptMethodRenderObject); }

void HandleEngineMessage(ScriptBehaviour& behaviour, int messageIndex, MessageData& data) {
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    ScriptingMethodPtr method = GetScriptBehaviourMethod(behaviour, kScriptMethodCount + messageIndex);
    if (!instance || !method) return;
    MessageHandlerRegistry* registry = GetMessageHandlerRegistry();
    if (registry && !behaviour.GetEnabled() &&
        registry->GetMessageIdentifierAt(messageIndex).HasOption(MessageIdentifier::kNotSentToDisabledScripts))
        return;
    ScriptingInvocation invocation(method);
    invocation.target = instance;
    invocation.objectInstanceID = behaviour.GetInstanceID();
    if (ScriptingMethodGetParamCount(method) > 0) {
        switch (data.type) {
            case kMessageParameterNone: break;
            case kMessageParameterInt: invocation.arguments.AddInt(data.data.intValue); break;
            case kMessageParameterBool: invocation.arguments.AddBoolean(data.data.intValue != 0); break;
            case kMessageParameterFloat: invocation.arguments.AddFloat(data.data.floatValue); break;
            case kMessageParameterScriptObject: {
                auto* argument = static_cast<ScriptingObjectPtr>(data.scriptArgument);
                ScriptingClassPtr expected = ScriptingClassFromType(ScriptingMethodGetParamType(method, 0));
                if (argument && expected && !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(argument), expected)) {
                    Log(Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                               ScriptingMethodGetName(method), ScriptingClassGetName(expected),
                               ScriptingClassGetName(ScriptingObjectGetClass(argument))),
                        kLogError, behaviour.GetInstanceID());
                    return;
                }
                invocation.arguments.AddObject(argument);
                break;
            }
            case kMessageParameterCollision: {
                // The physics module builds the script's collision; without it
                // nothing is passed.
                invocation.arguments.AddObject(
                    GetIPhysics().ConvertCollisionToScript(*static_cast<Collision*>(data.data.pointer)));
                break;
            }
            case kMessageParameterCollision2D: {
                // The 2D physics module builds these; without it nothing is passed.
                invocation.arguments.AddObject(
                    GetIPhysics2D().ConvertCollision2DToScript(*static_cast<ContactRecord2D*>(data.data.pointer)));
                break;
            }
            default: invocation.arguments.AddObject(GetOrCreateScriptingWrapper(data.data.object)); break;
        }
    }
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = invocation.Invoke(&exception);
    if (!exception && result && Object::FindLoadedObject(invocation.objectInstanceID) == &behaviour)
        StartCoroutineFromResult(behaviour, method, result);
}

bool CanHandleEngineMessage(const ScriptBehaviour& behaviour, int messageIndex) {
    return GetScriptBehaviourInstance(behaviour) &&
           GetScriptBehaviourMethod(behaviour, kScriptMethodCount + messageIndex) != nullptr;
}

uint32_t GetSupportedMessages(const ScriptBehaviour& behaviour) {
    if (!GetScriptBehaviourInstance(behaviour)) return 0;
    MessageHandlerRegistry* registry = GetMessageHandlerRegistry();
    if (!registry) return 0;
    struct Bit {
        const char* name;
        uint32_t bit;
    };
    static const Bit kBits[] = {{"OnCollisionStay", 1},     {"OnCollisionEnter", 2},   {"OnCollisionExit", 2},
                                {"OnWillRenderObject", 16}, {"OnAnimatorMove", 64},    {"OnAnimatorIK", 128},
                                {"OnCollisionEnter2D", 256}, {"OnCollisionExit2D", 256}, {"OnCollisionStay2D", 256}};
    constexpr size_t kBitCount = sizeof kBits / sizeof kBits[0];
    // Every behaviour added asks: the indices are looked up by name once
    // for each registry's build, not for every behaviour.
    struct KeptIndices {
        const MessageHandlerRegistry* registry = nullptr;
        uint64_t version = 0;
        int index[kBitCount] = {};
    };
    thread_local KeptIndices kept;
    if (kept.registry != registry || kept.version != registry->GetIndexVersion()) {
        for (size_t i = 0; i < kBitCount; ++i) kept.index[i] = registry->FindMessageIndex(kBits[i].name);
        kept.registry = registry;
        kept.version = registry->GetIndexVersion();
    }
    uint32_t bits = 0;
    for (size_t i = 0; i < kBitCount; ++i) {
        const int index = kept.index[i];
        if (index >= 0 && GetScriptBehaviourMethod(behaviour, kScriptMethodCount + index)) bits |= kBits[i].bit;
    }
    return bits;
}

ScriptingMethodPtr FindMethodByName(const ScriptBehaviour& behaviour, const char* name) {
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    if (!instance || !name) return nullptr;
    ScriptingClassPtr klass = GetScriptBehaviourClass(behaviour);
    return ScriptingClassFindMethod(klass ? klass : ScriptingObjectGetClass(instance), name, -1, 1);
}

ScriptingObjectPtr InvokeMethodWithArgument(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                            ScriptingObjectPtr argument, ScriptingExceptionPtr* exception) {
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    if (!method || !instance) return nullptr;
    const int n = ScriptingMethodGetParamCount(method);
    const char* methodName = ScriptingMethodGetName(method);
    ScriptingInvocation invocation(method);
    invocation.target = instance;
    invocation.objectInstanceID = behaviour.GetInstanceID();
    invocation.logException = false;
    if (n == 0) return invocation.Invoke(exception);
    if (!argument || n != 1) {
        EngineString text = Format("Failed to call function %s of class %s\n", methodName,
                                   GetScriptBehaviourClassName(behaviour).c_str());
        text += argument ? Format("Calling function %s with 1 parameter but the function requires %d.", methodName, n)
                         : Format("Calling function %s with no parameters but the function requires %d.", methodName, n);
        Log(text, kLogError, behaviour.GetInstanceID());
        return nullptr;
    }
    ScriptingTypePtr parameterType = ScriptingMethodGetParamType(method, 0);
    const int e = ScriptingTypeGetTypeEnum(parameterType);
    ScriptingClassPtr parameterClass = ScriptingClassFromType(parameterType);
    ScriptingClassPtr argumentClass = ScriptingObjectGetClass(argument);
    ScriptingObjectPtr passed = nullptr;
    bool boxedValue = false;
    if (e >= 2 && e <= 13) {
        const int a = ScriptingTypeGetTypeEnum(ScriptingClassGetType(argumentClass));
        passed = a == e ? argument : ConvertPrimitive(argument, a, e);
        boxedValue = true;
    } else if (e == kE::kString) {
        if (ScriptingClassIsSubclassOf(argumentClass, ScriptingClassFromName(ScriptingGetCorlibImage(), "System", "String")))
            passed = argument;
    } else if (e == kE::kObject) {
        passed = argument;
    } else if (e == kE::kValueType) {
        if (argumentClass == parameterClass) passed = argument;
        boxedValue = true;
    } else if (e == kE::kClass) {
        if (parameterClass && ScriptingClassIsSubclassOf(argumentClass, parameterClass)) passed = argument;
    }
    if (passed) {
        // A boxed boolean holds one byte, and the invokers read a whole cell.
        if (e == kE::kBoolean)
            invocation.arguments.AddBoolean(*static_cast<const uint8_t*>(ScriptingObjectUnbox(passed)) != 0);
        else if (boxedValue)
            invocation.arguments.AddStruct(ScriptingObjectUnbox(passed));
        else invocation.arguments.AddObject(passed);
        return invocation.Invoke(exception);
    }
    ScriptingManager* manager = GetScriptingManager();
    ScriptingInvocation reflective(manager ? manager->GetCommonClasses().setupCoroutineInvokeMember : nullptr);
    if (!reflective.method) return nullptr;
    reflective.objectInstanceID = behaviour.GetInstanceID();
    reflective.logException = false;
    reflective.arguments.AddObject(instance);
    reflective.arguments.AddObject(ScriptingStringNew(methodName));
    reflective.arguments.AddObject(argument);
    return reflective.Invoke(exception);
}

CoroutineRecord* InvokeAndStartCoroutine(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                         ScriptingObjectPtr argument) {
    const int id = behaviour.GetInstanceID();
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = InvokeMethodWithArgument(behaviour, method, argument, &exception);
    if (exception) {
        LogScriptingException(exception, id, "");
        return nullptr;
    }
    if (!result || !StillExists(id, &behaviour)) return nullptr;
    return StartCoroutineFromResult(behaviour, method, result);
}

CoroutineRecord* StartCoroutineFromResult(ScriptBehaviour& behaviour, ScriptingMethodPtr method,
                                          ScriptingObjectPtr result) {
    ScriptingManager* manager = GetScriptingManager();
    if (!manager || !result) return nullptr;
    if (ScriptingClassFromType(ScriptingMethodGetReturnType(method)) != manager->GetCommonClasses().iEnumerator)
        return nullptr;
    return CreateCoroutine(behaviour, result, method);
}

bool CallMethodByName(ScriptBehaviour& behaviour, const char* name) {
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    if (!instance || !name) return false;
    ScriptingClassPtr klass = GetScriptBehaviourClass(behaviour);
    ScriptingMethodPtr method = ScriptingClassFindMethod(klass ? klass : ScriptingObjectGetClass(instance), name, 0, 4);
    if (!method) return false;
    InvokeNoArgs(behaviour, method);
    return true;
}

bool SendMessageToGameObject(Orvan::GameObject& gameObject, const char* name, ScriptingObjectPtr argument) {
    if (!gameObject.IsActive()) return false;
    const int gameObjectID = gameObject.GetInstanceID();
    bool found = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i) {
        Orvan::Component* component = gameObject.GetComponentAtIndex(i);
        if (!Object::IsDerivedFrom(component, kClassScriptBehaviour)) continue;
        auto& behaviour = static_cast<ScriptBehaviour&>(*component);
        ScriptingMethodPtr method = FindMethodByName(behaviour, name);
        if (!method) continue;
        InvokeAndStartCoroutine(behaviour, method, argument);
        found = true;
        if (Object::FindLoadedObject(gameObjectID) != &gameObject) return true;
    }
    return found;
}

bool BroadcastMessageToHierarchy(Orvan::GameObject& gameObject, const char* name, ScriptingObjectPtr argument) {
    const int gameObjectID = gameObject.GetInstanceID();
    bool found = SendMessageToGameObject(gameObject, name, argument);
    if (Object::FindLoadedObject(gameObjectID) != &gameObject) return found;
    Transform* transform = gameObject.QueryTransform();
    if (!transform) return found;
    std::vector<int> children;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (Orvan::GameObject* childObject = child->GetGameObjectPtr()) children.push_back(childObject->GetInstanceID());
    for (int id : children) {
        Object* object = Object::FindLoadedObject(id);
        if (Object::IsDerivedFrom(object, kClassGameObject))
            found = BroadcastMessageToHierarchy(static_cast<Orvan::GameObject&>(*object), name, argument) || found;
    }
    return found;
}

bool DoScriptBehaviourGUI(ScriptBehaviour& behaviour, int layoutKind, int skinMode) {
    ScriptingMethodPtr onGUI = GetScriptBehaviourMethod(behaviour, kScriptMethodGUI);
    ScriptingObjectPtr instance = GetScriptBehaviourInstance(behaviour);
    if (!onGUI || !instance) return true;
    const int instanceID = behaviour.GetInstanceID();
    ScriptingExceptionPtr exception = nullptr;
    ScriptingInvocation begin("OrvanEngine.dll", "OrvanEngine", "GUIUtility", "BeginGUI");
    if (begin.method) {
        begin.arguments.AddInt(skinMode);
        begin.arguments.AddInt(instanceID);
        begin.arguments.AddInt(layoutKind);
        begin.logException = false;
        begin.Invoke(&exception);
    }
    if (!exception) {
        ScriptingInvocationNoArgs call(onGUI);
        call.target = instance;
        call.objectInstanceID = instanceID;
        call.logException = false;
        call.Invoke(&exception);
    }
    if (!exception) {
        ScriptingInvocation end("OrvanEngine.dll", "OrvanEngine", "GUIUtility", "EndGUI");
        if (end.method) {
            end.arguments.AddInt(layoutKind);
            end.logException = false;
            end.Invoke(&exception);
        }
    }
    if (!exception) return true;
    bool quiet = false;
    ScriptingInvocation handler("OrvanEngine.dll", "OrvanEngine", "GUIUtility", "EndGUIFromException");
    if (handler.method) {
        handler.arguments.AddObject(reinterpret_cast<ScriptingObjectPtr>(exception));
        handler.logException = false;
        quiet = handler.InvokeSucceeded();
    }
    if (!quiet) LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(exception), instanceID, "");
    return false;
}

int GetGUIScriptCount() {
    int count = 0;
    for (auto* node = GUIScripts().First(); node; node = GUIScripts().Next(node)) ++count;
    return count;
}

ScriptBehaviour* GetGUIScriptAt(int index) {
    for (auto* node = GUIScripts().First(); node; node = GUIScripts().Next(node))
        if (index-- == 0) return static_cast<ScriptBehaviour*>(node->GetOwner());
    return nullptr;
}

void InstallScriptBehaviourScripting() {
    static ScriptingDriver driver;
    SetScriptBehaviourDriver(&driver);
    SetScriptCallByNameFunction(&CallByNameForInvoke);
}
