// The Animator as script code sees them: members forward to the engine's
// internal calls; play-by-name hashes on the script side, and the state
// record's name tests compare hashes.
#include "ScriptAPI/Animator.h"

#include "ScriptAPI/AnimatorInternalCalls.h"

namespace OrvanEngine {

namespace IC = AnimatorInternalCalls;

bool AnimatorStateInfo::IsName(const sr::Ref<System::String>& name) const {
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_Path;
}

bool AnimatorStateInfo::IsTag(const sr::Ref<System::String>& tag) const { return Animator::StringToHash(tag) == m_Tag; }

sr::Ref<AnimationClip> AnimationInfo::get_clip() const {
    if (m_ClipInstanceID == 0) return nullptr;
    return sr::Ref<AnimationClip>(IC::AnimationInfo_ClipInstanceToScriptingObject(m_ClipInstanceID));
}

int32_t Animator::StringToHash(const StringRef& name) { return IC::Animator_StringToHash(name.get()); }
void Animator::SetTrigger(const StringRef& name) { IC::Animator_SetTriggerString(this, name.get()); }
void Animator::ResetTrigger(const StringRef& name) { IC::Animator_ResetTriggerString(this, name.get()); }
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) {
    return IC::Animator_GetCurrentAnimatorStateInfo(this, layerIndex);
}
void Animator::Play(const StringRef& stateName, int32_t layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}
void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
    IC::Animator_Play(this, stateNameHash, layer, normalizedTime);
}
sr::Ref<RuntimeAnimatorController> Animator::get_runtimeAnimatorController() {
    return sr::Ref<RuntimeAnimatorController>(IC::Animator_GetRuntimeAnimatorController(this));
}
void Animator::Update(float deltaTime) { IC::Animator_Update(this, deltaTime); }

}  // namespace OrvanEngine
