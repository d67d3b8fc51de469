// Bodies of OrvanEngine.Animation, AnimationState, AnimationClip,
// AnimationEvent and AnimationCurve. Engine-object wrappers that are null or
// dead raise the null-reference exception; state and curve objects without
// their native record raise it with "GetRef", event objects with "Animation
// Event is out of scope".
#include "Runtime/Animation/Scripting/AnimationScriptBindings.h"
#include "Runtime/Animation/Scripting/AnimationScriptBridge.h"
#include "Runtime/Animation/Scripting/AnimatorScriptBindings.h"

#include <algorithm>
#include <cstdint>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

// The script Keyframe is the native key: time, value, in slope, out slope.
static_assert(sizeof(Keyframe) == 16);
constexpr int kKeyframeSize = 16;
constexpr const char* kEventOutOfScope = "Animation Event is out of scope";

const CommonScriptingClasses* Classes() {
    ScriptingManager* scripting = GetScriptingManager();
    return scripting ? &scripting->GetCommonClasses() : nullptr;
}

ScriptingObjectPtr WrapperOf(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }
ScriptingStringPtr StringOf(const EngineString& text) { return ScriptingStringNew(text.c_str()); }
EngineString Utf8(ScriptingStringPtr text) { return text ? ScriptingStringToUtf8(text) : EngineString(); }

Animation& SelfAnimation(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Animation>(self); }
AnimationClip& ClipOrRaise(ScriptingObjectPtr clip) { return *ScriptingObjectToNativeOrRaise<AnimationClip>(clip); }
AnimationState& SelfState(ScriptingObjectPtr self) {
    return *static_cast<AnimationState*>(GetNativePointerOrRaise(self, "GetRef"));
}
AnimationCurve& SelfCurve(ScriptingObjectPtr self) {
    return *static_cast<AnimationCurve*>(GetNativePointerOrRaise(self, "GetRef"));
}
AnimationEvent& SelfEvent(ScriptingObjectPtr self) {
    return *static_cast<AnimationEvent*>(GetNativePointerOrRaise(self, kEventOutOfScope));
}
// The native record of a holder ("m_Ptr", its first field) without raising;
// null for a null object or one of a class without the field.
void* NativeOf(ScriptingObjectPtr holder) {
    if (!holder) return nullptr;
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(holder), "m_Ptr");
    if (!field) return nullptr;
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(holder) + ScriptingFieldGetOffset(field));
}

ScriptingObjectPtr StateWrapperOrNull(AnimationState* state) {
    return state ? GetOrCreateStateWrapper(*state) : nullptr;
}

void ReleaseStateWrapper(uint32_t handle) {
    if (ScriptingObjectPtr object = ScriptingGCHandleGetTarget(handle)) SetNativePointer(object, nullptr);
    ScriptingGCHandleFree(handle);
}

// --- AnimationEvent

void AnimationEvent_Create(ScriptingObjectPtr self) { SetNativePointer(self, new AnimationEvent()); }
void AnimationEvent_Destroy(ScriptingObjectPtr self) {
    if (auto* record = static_cast<AnimationEvent*>(NativeOf(self))) {
        SetNativePointer(self, nullptr);
        delete record;
    }
}
ScriptingStringPtr AnimationEvent_get_data(ScriptingObjectPtr self) { return StringOf(SelfEvent(self).data); }
void AnimationEvent_set_data(ScriptingObjectPtr self, ScriptingStringPtr value) { SelfEvent(self).data = Utf8(value); }
float AnimationEvent_get_floatParameter(ScriptingObjectPtr self) { return SelfEvent(self).floatParameter; }
void AnimationEvent_set_floatParameter(ScriptingObjectPtr self, float value) { SelfEvent(self).floatParameter = value; }
int32_t AnimationEvent_get_intParameter(ScriptingObjectPtr self) { return SelfEvent(self).intParameter; }
void AnimationEvent_set_intParameter(ScriptingObjectPtr self, int32_t value) { SelfEvent(self).intParameter = value; }
ScriptingObjectPtr AnimationEvent_get_objectReferenceParameter(ScriptingObjectPtr self) {
    return WrapperOf(static_cast<Object*>(SelfEvent(self).objectReferenceParameter));
}
void AnimationEvent_set_objectReferenceParameter(ScriptingObjectPtr self, ScriptingObjectPtr value) {
    AnimationEvent& event = SelfEvent(self);
    Object* object = ScriptingObjectToNative<Object>(value);
    event.objectReferenceParameter = PPtr<Object>(object ? object->GetInstanceID() : 0);
}
ScriptingStringPtr AnimationEvent_get_functionName(ScriptingObjectPtr self) {
    return StringOf(SelfEvent(self).functionName);
}
void AnimationEvent_set_functionName(ScriptingObjectPtr self, ScriptingStringPtr value) {
    SelfEvent(self).functionName = Utf8(value);
}
float AnimationEvent_get_time(ScriptingObjectPtr self) { return SelfEvent(self).time; }
void AnimationEvent_set_time(ScriptingObjectPtr self, float value) { SelfEvent(self).time = value; }
int32_t AnimationEvent_get_messageOptions(ScriptingObjectPtr self) { return SelfEvent(self).messageOptions; }
void AnimationEvent_set_messageOptions(ScriptingObjectPtr self, int32_t value) { SelfEvent(self).messageOptions = value; }
ScriptingObjectPtr AnimationEvent_get_animationState(ScriptingObjectPtr self) {
    return StateWrapperOrNull(SelfEvent(self).stateSender);
}

// --- AnimationClip

float AnimationClip_get_length(ScriptingObjectPtr self) { return ClipOrRaise(self).GetLength(); }
int32_t AnimationClip_get_wrapMode(ScriptingObjectPtr self) { return ClipOrRaise(self).m_WrapMode; }

// --- AnimationCurve

void AnimationCurve_Cleanup(ScriptingObjectPtr self) {
    if (auto* curve = static_cast<AnimationCurve*>(NativeOf(self))) {
        SetNativePointer(self, nullptr);
        delete curve;
    }
}
float AnimationCurve_Evaluate(ScriptingObjectPtr self, float time) { return SelfCurve(self).Evaluate(time); }
int32_t AnimationCurve_INTERNAL_CALL_MoveKey(ScriptingObjectPtr self, int32_t index, const Keyframe* key) {
    AnimationCurve& curve = SelfCurve(self);
    if (index < 0 || index >= curve.GetKeyCount()) RaiseIndexOutOfRangeException("MoveKey");
    return curve.MoveKey(index, *key);
}
int32_t AnimationCurve_get_length(ScriptingObjectPtr self) { return SelfCurve(self).GetKeyCount(); }
ScriptingArrayPtr AnimationCurve_GetKeys(ScriptingObjectPtr self) {
    AnimationCurve& curve = SelfCurve(self);
    const CommonScriptingClasses* classes = Classes();
    const int count = curve.GetKeyCount();
    ScriptingArrayPtr keys = ScriptingArrayNew(classes ? classes->keyframe : nullptr, kKeyframeSize, count);
    for (int i = 0; keys && i < count; ++i)
        *static_cast<Keyframe*>(ScriptingArrayElementPtr(keys, i, kKeyframeSize)) = curve.GetKey(i);
    return keys;
}
void AnimationCurve_Init(ScriptingObjectPtr self, ScriptingArrayPtr keys) {
    AnimationCurve_Cleanup(self);  // a second Init replaces the curve instead of leaking it
    auto* curve = new AnimationCurve();
    if (keys) {
        std::vector<Keyframe> copy(size_t(ScriptingArrayLength(keys)));
        for (size_t i = 0; i < copy.size(); ++i)
            copy[i] = *static_cast<const Keyframe*>(ScriptingArrayElementPtr(keys, int(i), kKeyframeSize));
        std::stable_sort(copy.begin(), copy.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        curve->Assign(copy.data(), copy.data() + copy.size());
    }
    SetNativePointer(self, curve);
}

// --- Animation

ScriptingObjectPtr Animation_get_clip(ScriptingObjectPtr self) {
    return WrapperOf(static_cast<AnimationClip*>(SelfAnimation(self).m_Animation));
}
void Animation_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip) {
    SelfAnimation(self).m_Animation = PPtr<AnimationClip>(ScriptingObjectGetInstanceID(clip));
}
void Animation_INTERNAL_CALL_Stop(ScriptingObjectPtr self) { SelfAnimation(self).Stop(); }
void Animation_Internal_StopByName(ScriptingObjectPtr self, ScriptingStringPtr name) {
    Animation& animation = SelfAnimation(self);
    animation.Stop(Utf8(name).c_str());
}
void Animation_Internal_RewindByName(ScriptingObjectPtr self, ScriptingStringPtr name) {
    Animation& animation = SelfAnimation(self);
    animation.Rewind(Utf8(name).c_str());
}
void Animation_INTERNAL_CALL_Rewind(ScriptingObjectPtr self) { SelfAnimation(self).Rewind(); }
void Animation_INTERNAL_CALL_Sample(ScriptingObjectPtr self) { SelfAnimation(self).Sample(); }
bool Animation_get_isPlaying(ScriptingObjectPtr self) { return SelfAnimation(self).IsPlaying(); }
bool Animation_IsPlaying(ScriptingObjectPtr self, ScriptingStringPtr name) {
    Animation& animation = SelfAnimation(self);
    return animation.IsPlaying(Utf8(name).c_str());
}
bool Animation_Play(ScriptingObjectPtr self, ScriptingStringPtr name, int32_t mode) {
    Animation& animation = SelfAnimation(self);
    animation.Play(Utf8(name).c_str(), mode);
    return true;
}
void Animation_CrossFade(ScriptingObjectPtr self, ScriptingStringPtr name, float fadeLength, int32_t mode) {
    Animation& animation = SelfAnimation(self);
    animation.CrossFade(Utf8(name).c_str(), fadeLength, mode);
}
void Animation_AddClip(ScriptingObjectPtr self, ScriptingObjectPtr clip, ScriptingStringPtr newName, int32_t firstFrame,
                       int32_t lastFrame, bool addLoopFrame) {
    Animation& animation = SelfAnimation(self);
    AnimationClip& added = ClipOrRaise(clip);
    animation.AddClip(added, Utf8(newName).c_str(), firstFrame, lastFrame, addLoopFrame);
}
void Animation_RemoveClip(ScriptingObjectPtr self, ScriptingObjectPtr clip) {
    Animation& animation = SelfAnimation(self);
    animation.RemoveClip(ClipOrRaise(clip));
}
void Animation_RemoveClip2(ScriptingObjectPtr self, ScriptingStringPtr name) {
    Animation& animation = SelfAnimation(self);
    animation.RemoveClip(Utf8(name).c_str());
}
bool Animation_PlayDefaultAnimation(ScriptingObjectPtr self, int32_t mode) {
    return SelfAnimation(self).PlayDefaultAnimation(mode);
}
ScriptingObjectPtr Animation_GetState(ScriptingObjectPtr self, ScriptingStringPtr name) {
    Animation& animation = SelfAnimation(self);
    return StateWrapperOrNull(animation.GetState(Utf8(name).c_str()));
}
ScriptingObjectPtr Animation_GetStateAtIndex(ScriptingObjectPtr self, int32_t index) {
    Animation& animation = SelfAnimation(self);
    if (index < 0 || index >= animation.GetStateCount()) RaiseOrvanException("Animation State out of bounds!");
    return StateWrapperOrNull(animation.GetStateAtIndex(index));
}
int32_t Animation_GetStateCount(ScriptingObjectPtr self) { return SelfAnimation(self).GetStateCount(); }

// --- AnimationState

bool AnimationState_get_enabled(ScriptingObjectPtr self) { return SelfState(self).IsEnabled(); }
void AnimationState_set_enabled(ScriptingObjectPtr self, bool value) { SelfState(self).SetEnabled(value); }
float AnimationState_get_weight(ScriptingObjectPtr self) { return SelfState(self).GetWeight(); }
void AnimationState_set_weight(ScriptingObjectPtr self, float value) { SelfState(self).SetWeight(value); }
int32_t AnimationState_get_wrapMode(ScriptingObjectPtr self) { return SelfState(self).GetWrapMode(); }
void AnimationState_set_wrapMode(ScriptingObjectPtr self, int32_t value) { SelfState(self).SetWrapMode(value); }
float AnimationState_get_time(ScriptingObjectPtr self) { return float(SelfState(self).GetTime()); }
void AnimationState_set_time(ScriptingObjectPtr self, float value) { SelfState(self).SetTime(value); }
float AnimationState_get_normalizedTime(ScriptingObjectPtr self) {
    AnimationState& state = SelfState(self);
    return float(state.GetTime()) / state.GetRange().second;
}
void AnimationState_set_normalizedTime(ScriptingObjectPtr self, float value) {
    AnimationState& state = SelfState(self);
    state.SetTime(state.GetRange().second * value);
}
float AnimationState_get_speed(ScriptingObjectPtr self) { return SelfState(self).GetSpeed(); }
void AnimationState_set_speed(ScriptingObjectPtr self, float value) { SelfState(self).SetSpeed(value); }
float AnimationState_get_length(ScriptingObjectPtr self) { return SelfState(self).GetRange().second; }
void AnimationState_set_layer(ScriptingObjectPtr self, int32_t value) { SelfState(self).SetLayer(value); }
ScriptingObjectPtr AnimationState_get_clip(ScriptingObjectPtr self) { return WrapperOf(SelfState(self).GetClip()); }
ScriptingStringPtr AnimationState_get_name(ScriptingObjectPtr self) { return StringOf(SelfState(self).GetName()); }

// The registration order of the script API.
const InternalCallEntry kCalls[] = {
    {"OrvanEngine.AnimationEvent::Create", &AddBody<&AnimationEvent_Create>},
    {"OrvanEngine.AnimationEvent::Destroy", &AddBody<&AnimationEvent_Destroy>},
    {"OrvanEngine.AnimationEvent::get_data", &AddBody<&AnimationEvent_get_data>},
    {"OrvanEngine.AnimationEvent::set_data", &AddBody<&AnimationEvent_set_data>},
    {"OrvanEngine.AnimationEvent::get_stringParameter", &AddBody<&AnimationEvent_get_data>},
    {"OrvanEngine.AnimationEvent::set_stringParameter", &AddBody<&AnimationEvent_set_data>},
    {"OrvanEngine.AnimationEvent::get_floatParameter", &AddBody<&AnimationEvent_get_floatParameter>},
    {"OrvanEngine.AnimationEvent::set_floatParameter", &AddBody<&AnimationEvent_set_floatParameter>},
    {"OrvanEngine.AnimationEvent::get_intParameter", &AddBody<&AnimationEvent_get_intParameter>},
    {"OrvanEngine.AnimationEvent::set_intParameter", &AddBody<&AnimationEvent_set_intParameter>},
    {"OrvanEngine.AnimationEvent::get_objectReferenceParameter", &AddBody<&AnimationEvent_get_objectReferenceParameter>},
    {"OrvanEngine.AnimationEvent::set_objectReferenceParameter", &AddBody<&AnimationEvent_set_objectReferenceParameter>},
    {"OrvanEngine.AnimationEvent::get_functionName", &AddBody<&AnimationEvent_get_functionName>},
    {"OrvanEngine.AnimationEvent::set_functionName", &AddBody<&AnimationEvent_set_functionName>},
    {"OrvanEngine.AnimationEvent::get_time", &AddBody<&AnimationEvent_get_time>},
    {"OrvanEngine.AnimationEvent::set_time", &AddBody<&AnimationEvent_set_time>},
    {"OrvanEngine.AnimationEvent::get_messageOptions", &AddBody<&AnimationEvent_get_messageOptions>},
    {"OrvanEngine.AnimationEvent::set_messageOptions", &AddBody<&AnimationEvent_set_messageOptions>},
    {"OrvanEngine.AnimationEvent::get_animationState", &AddBody<&AnimationEvent_get_animationState>},
    {"OrvanEngine.AnimationClip::get_length", &AddBody<&AnimationClip_get_length>},
    {"OrvanEngine.AnimationClip::get_wrapMode", &AddBody<&AnimationClip_get_wrapMode>},
    {"OrvanEngine.AnimationCurve::Cleanup", &AddBody<&AnimationCurve_Cleanup>},
    {"OrvanEngine.AnimationCurve::Evaluate", &AddBody<&AnimationCurve_Evaluate>},
    {"OrvanEngine.AnimationCurve::INTERNAL_CALL_MoveKey", &AddBody<&AnimationCurve_INTERNAL_CALL_MoveKey>},
    {"OrvanEngine.AnimationCurve::get_length", &AddBody<&AnimationCurve_get_length>},
    {"OrvanEngine.AnimationCurve::GetKeys", &AddBody<&AnimationCurve_GetKeys>},
    {"OrvanEngine.AnimationCurve::Init", &AddBody<&AnimationCurve_Init>},
    {"OrvanEngine.Animation::get_clip", &AddBody<&Animation_get_clip>},
    {"OrvanEngine.Animation::set_clip", &AddBody<&Animation_set_clip>},
    {"OrvanEngine.Animation::INTERNAL_CALL_Stop", &AddBody<&Animation_INTERNAL_CALL_Stop>},
    {"OrvanEngine.Animation::Internal_StopByName", &AddBody<&Animation_Internal_StopByName>},
    {"OrvanEngine.Animation::Internal_RewindByName", &AddBody<&Animation_Internal_RewindByName>},
    {"OrvanEngine.Animation::INTERNAL_CALL_Rewind", &AddBody<&Animation_INTERNAL_CALL_Rewind>},
    {"OrvanEngine.Animation::INTERNAL_CALL_Sample", &AddBody<&Animation_INTERNAL_CALL_Sample>},
    {"OrvanEngine.Animation::get_isPlaying", &AddBody<&Animation_get_isPlaying>},
    {"OrvanEngine.Animation::IsPlaying", &AddBody<&Animation_IsPlaying>},
    {"OrvanEngine.Animation::Play", &AddBody<&Animation_Play>},
    {"OrvanEngine.Animation::CrossFade", &AddBody<&Animation_CrossFade>},
    {"OrvanEngine.Animation::AddClip", &AddBody<&Animation_AddClip>},
    {"OrvanEngine.Animation::RemoveClip", &AddBody<&Animation_RemoveClip>},
    {"OrvanEngine.Animation::RemoveClip2", &AddBody<&Animation_RemoveClip2>},
    {"OrvanEngine.Animation::PlayDefaultAnimation", &AddBody<&Animation_PlayDefaultAnimation>},
    {"OrvanEngine.Animation::GetState", &AddBody<&Animation_GetState>},
    {"OrvanEngine.Animation::GetStateAtIndex", &AddBody<&Animation_GetStateAtIndex>},
    {"OrvanEngine.Animation::GetStateCount", &AddBody<&Animation_GetStateCount>},
    {"OrvanEngine.AnimationState::get_enabled", &AddBody<&AnimationState_get_enabled>},
    {"OrvanEngine.AnimationState::set_enabled", &AddBody<&AnimationState_set_enabled>},
    {"OrvanEngine.AnimationState::get_weight", &AddBody<&AnimationState_get_weight>},
    {"OrvanEngine.AnimationState::set_weight", &AddBody<&AnimationState_set_weight>},
    {"OrvanEngine.AnimationState::get_wrapMode", &AddBody<&AnimationState_get_wrapMode>},
    {"OrvanEngine.AnimationState::set_wrapMode", &AddBody<&AnimationState_set_wrapMode>},
    {"OrvanEngine.AnimationState::get_time", &AddBody<&AnimationState_get_time>},
    {"OrvanEngine.AnimationState::set_time", &AddBody<&AnimationState_set_time>},
    {"OrvanEngine.AnimationState::get_normalizedTime", &AddBody<&AnimationState_get_normalizedTime>},
    {"OrvanEngine.AnimationState::set_normalizedTime", &AddBody<&AnimationState_set_normalizedTime>},
    {"OrvanEngine.AnimationState::get_speed", &AddBody<&AnimationState_get_speed>},
    {"OrvanEngine.AnimationState::set_speed", &AddBody<&AnimationState_set_speed>},
    {"OrvanEngine.AnimationState::get_length", &AddBody<&AnimationState_get_length>},
    {"OrvanEngine.AnimationState::set_layer", &AddBody<&AnimationState_set_layer>},
    {"OrvanEngine.AnimationState::get_clip", &AddBody<&AnimationState_get_clip>},
    {"OrvanEngine.AnimationState::get_name", &AddBody<&AnimationState_get_name>},
};

}  // namespace

ScriptingObjectPtr GetOrCreateStateWrapper(AnimationState& state) {
    const CommonScriptingClasses* classes = Classes();
    if (!classes || !classes->animationState) return nullptr;
    ScriptingGCHandle handle = state.GetScriptHandle();
    ScriptingObjectPtr object = GetOrCreateHandleHeldObject(handle, classes->animationState, &state);
    state.SetScriptHandle(handle);
    return object;
}

const std::vector<std::string>& AnimationScriptingCallNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const InternalCallEntry& entry : kCalls) list.emplace_back(entry.name);
        return list;
    }();
    return names;
}

void RegisterAnimationInternalCalls() {
    AnimationState::SetScriptHandleRelease(&ReleaseStateWrapper);
    for (const InternalCallEntry& entry : kCalls) entry.add(entry.name);
    RegisterAnimatorInternalCalls();
}

void RegisterAnimationScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterAnimationModule);
    registry.AddInternalCalls(&RegisterAnimationInternalCalls);
    InstallAnimationScriptBridge();
}
