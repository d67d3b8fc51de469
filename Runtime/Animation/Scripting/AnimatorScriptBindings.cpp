// Bodies of OrvanEngine.Animator and AnimationInfo: thin wrappers over the
// Animator's parameter, layer and state operations. A dead Animator wrapper
// raises the null-reference exception.
#include "Runtime/Animation/Scripting/AnimatorScriptBindings.h"

#include <cstdint>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

Animator& SelfAnimator(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Animator>(self); }
EngineString Utf8(ScriptingStringPtr text) { return text ? ScriptingStringToUtf8(text) : EngineString(); }

AnimatorStateInfo Animator_GetCurrentAnimatorStateInfo(ScriptingObjectPtr self, int32_t layer) {
    AnimatorStateInfo info;
    SelfAnimator(self).GetAnimatorStateInfo(layer, true, info);
    return info;
}
void Animator_Play(ScriptingObjectPtr self, int32_t stateNameHash, int32_t layer, float normalizedTime) {
    SelfAnimator(self).GotoState(layer, uint32_t(stateNameHash), normalizedTime, 0.0f, 0.0f);
}
ScriptingObjectPtr Animator_get_runtimeAnimatorController(ScriptingObjectPtr self) {
    RuntimeAnimatorController* controller = SelfAnimator(self).GetRuntimeAnimatorController();
    return controller ? GetOrCreateScriptingWrapper(controller) : nullptr;
}
int32_t Animator_StringToHash(ScriptingStringPtr name) {
    if (!name) return 0;
    return int32_t(AnimatorStringToHash(Utf8(name).c_str()));
}
void SetOrReset(ScriptingObjectPtr self, ScriptingStringPtr name, bool value) {
    Animator& animator = SelfAnimator(self);
    const EngineString text = Utf8(name);
    const uint32_t id = name ? AnimatorStringToHash(text.c_str()) : 0;
    const uint32_t result = value ? animator.SetTrigger(id) : animator.ResetTrigger(id);
    if (result != Animator::kParameterOK) animator.ReportParameterError(result, text.c_str());
}
void Animator_SetTriggerString(ScriptingObjectPtr self, ScriptingStringPtr name) { SetOrReset(self, name, true); }
void Animator_ResetTriggerString(ScriptingObjectPtr self, ScriptingStringPtr name) { SetOrReset(self, name, false); }
void Animator_Update(ScriptingObjectPtr self, float deltaTime) { SelfAnimator(self).Update(deltaTime); }
ScriptingObjectPtr AnimationInfo_ClipInstanceToScriptingObject(int32_t instanceID) {
    AnimationClip* clip = PPtr<AnimationClip>(instanceID).Get();
    return clip ? GetOrCreateScriptingWrapper(clip) : nullptr;
}

constexpr InternalCallEntry kCalls[] = {
    {"OrvanEngine.Animator::GetCurrentAnimatorStateInfo", &AddBody<&Animator_GetCurrentAnimatorStateInfo>},
    {"OrvanEngine.Animator::Play", &AddBody<&Animator_Play>},
    {"OrvanEngine.Animator::get_runtimeAnimatorController", &AddBody<&Animator_get_runtimeAnimatorController>},
    {"OrvanEngine.Animator::StringToHash", &AddBody<&Animator_StringToHash>},
    {"OrvanEngine.Animator::SetTriggerString", &AddBody<&Animator_SetTriggerString>},
    {"OrvanEngine.Animator::ResetTriggerString", &AddBody<&Animator_ResetTriggerString>},
    {"OrvanEngine.Animator::Update", &AddBody<&Animator_Update>},
    {"OrvanEngine.AnimationInfo::ClipInstanceToScriptingObject", &AddBody<&AnimationInfo_ClipInstanceToScriptingObject>},
};

}  // namespace

const std::vector<std::string>& AnimatorScriptingCallNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const InternalCallEntry& entry : kCalls) list.emplace_back(entry.name);
        return list;
    }();
    return names;
}

void RegisterAnimatorInternalCalls() {
    for (const InternalCallEntry& entry : kCalls) entry.add(entry.name);
}
