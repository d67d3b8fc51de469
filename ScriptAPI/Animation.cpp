// The legacy animation classes as script code sees them: members forward to
// the engine's internal calls; the overloads' defaults, the state iterator,
// the ownership of event and curve records and the straight-line curve are
// the script side's own.
#include "ScriptAPI/Animation.h"

#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationEvent.h"
#include "ScriptAPI/AnimationInternalCalls.h"

namespace OrvanEngine {

namespace IC = AnimationInternalCalls;

// --- Animation

sr::Ref<AnimationClip> Animation::get_clip() { return sr::Ref<AnimationClip>(IC::Animation_GetClip(this)); }
void Animation::set_clip(const sr::Ref<AnimationClip>& value) { IC::Animation_SetClip(this, value.get()); }
void Animation::Stop() { IC::Animation_Stop(this); }
void Animation::Stop(const StringRef& name) { IC::Animation_StopByName(this, name.get()); }
void Animation::Rewind(const StringRef& name) { IC::Animation_RewindByName(this, name.get()); }
void Animation::Rewind() { IC::Animation_Rewind(this); }
void Animation::Sample() { IC::Animation_Sample(this); }
bool Animation::get_isPlaying() { return IC::Animation_GetIsPlaying(this); }
bool Animation::IsPlaying(const StringRef& name) { return IC::Animation_IsPlaying(this, name.get()); }
sr::Ref<AnimationState> Animation::get_Item(const StringRef& name) { return GetState(name); }
bool Animation::Play(PlayMode mode) { return PlayDefaultAnimation(mode); }
bool Animation::Play(const StringRef& name, PlayMode mode) { return IC::Animation_Play(this, name.get(), mode); }
void Animation::CrossFade(const StringRef& name, float fadeLength, PlayMode mode) {
    IC::Animation_CrossFade(this, name.get(), fadeLength, mode);
}
void Animation::AddClip(const sr::Ref<AnimationClip>& clip, const StringRef& newName) {
    AddClip(clip, newName, kWholeClipFirstFrame, kWholeClipLastFrame, false);
}
void Animation::AddClip(const sr::Ref<AnimationClip>& clip, const StringRef& newName, int32_t firstFrame,
                        int32_t lastFrame, bool addLoopFrame) {
    IC::Animation_AddClip(this, clip.get(), newName.get(), firstFrame, lastFrame, addLoopFrame);
}
void Animation::RemoveClip(const sr::Ref<AnimationClip>& clip) { IC::Animation_RemoveClip(this, clip.get()); }
void Animation::RemoveClip(const StringRef& clipName) { IC::Animation_RemoveClip2(this, clipName.get()); }
sr::Ref<System::Object> Animation::GetEnumerator() {
    return sr::New<AnimationStateIterator>(sr::Ref<Animation>(this));
}
sr::Ref<AnimationClip> Animation::GetClip(const StringRef& name) {
    sr::Ref<AnimationState> state = GetState(name);
    if (!state || !*state) return nullptr;
    return state->get_clip();
}
sr::Ref<AnimationState> Animation::GetState(const StringRef& name) {
    return sr::Ref<AnimationState>(IC::Animation_GetState(this, name.get()));
}
sr::Ref<AnimationState> Animation::GetStateAtIndex(int32_t index) {
    return sr::Ref<AnimationState>(IC::Animation_GetStateAtIndex(this, index));
}
int32_t Animation::GetStateCount() { return IC::Animation_GetStateCount(this); }
bool Animation::PlayDefaultAnimation(PlayMode mode) { return IC::Animation_PlayDefaultAnimation(this, mode); }

bool AnimationStateIterator::MoveNext() {
    const int32_t count = m_Outer->GetStateCount();
    ++m_CurrentIndex;
    return m_CurrentIndex < count;
}
sr::Ref<System::Object> AnimationStateIterator::get_Current() { return m_Outer->GetStateAtIndex(m_CurrentIndex); }

// --- AnimationState

bool AnimationState::get_enabled() { return IC::AnimationState_GetEnabled(this); }
void AnimationState::set_enabled(bool value) { IC::AnimationState_SetEnabled(this, value); }
float AnimationState::get_weight() { return IC::AnimationState_GetWeight(this); }
void AnimationState::set_weight(float value) { IC::AnimationState_SetWeight(this, value); }
WrapMode AnimationState::get_wrapMode() { return IC::AnimationState_GetWrapMode(this); }
void AnimationState::set_wrapMode(WrapMode value) { IC::AnimationState_SetWrapMode(this, value); }
float AnimationState::get_time() { return IC::AnimationState_GetTime(this); }
void AnimationState::set_time(float value) { IC::AnimationState_SetTime(this, value); }
float AnimationState::get_normalizedTime() { return IC::AnimationState_GetNormalizedTime(this); }
void AnimationState::set_normalizedTime(float value) { IC::AnimationState_SetNormalizedTime(this, value); }
float AnimationState::get_speed() { return IC::AnimationState_GetSpeed(this); }
void AnimationState::set_speed(float value) { IC::AnimationState_SetSpeed(this, value); }
float AnimationState::get_length() { return IC::AnimationState_GetLength(this); }
void AnimationState::set_layer(int32_t value) { IC::AnimationState_SetLayer(this, value); }
sr::Ref<AnimationClip> AnimationState::get_clip() { return sr::Ref<AnimationClip>(IC::AnimationState_GetClip(this)); }
sr::Ref<System::String> AnimationState::get_name() {
    return sr::Ref<System::String>(IC::AnimationState_GetName(this));
}

// --- AnimationClip

float AnimationClip::get_length() { return IC::AnimationClip_GetLength(this); }
WrapMode AnimationClip::get_wrapMode() { return IC::AnimationClip_GetWrapMode(this); }

// --- AnimationEvent

AnimationEvent::~AnimationEvent() {
    // A finaliser lets no exception out; the base part goes either way.
    if (m_Source == 0) return;
    try {
        IC::AnimationEvent_Destroy(this);
    } catch (...) {
    }
}
void AnimationEvent::Construct() {
    m_Source = 1;
    IC::AnimationEvent_Create(this);
}
AnimationEvent::StringRef AnimationEvent::get_data() { return StringRef(IC::AnimationEvent_GetData(this)); }
void AnimationEvent::set_data(const StringRef& value) { IC::AnimationEvent_SetData(this, value.get()); }
AnimationEvent::StringRef AnimationEvent::get_stringParameter() {
    return StringRef(IC::AnimationEvent_GetStringParameter(this));
}
void AnimationEvent::set_stringParameter(const StringRef& value) {
    IC::AnimationEvent_SetStringParameter(this, value.get());
}
float AnimationEvent::get_floatParameter() { return IC::AnimationEvent_GetFloatParameter(this); }
void AnimationEvent::set_floatParameter(float value) { IC::AnimationEvent_SetFloatParameter(this, value); }
int32_t AnimationEvent::get_intParameter() { return IC::AnimationEvent_GetIntParameter(this); }
void AnimationEvent::set_intParameter(int32_t value) { IC::AnimationEvent_SetIntParameter(this, value); }
sr::Ref<OrvanEngine::Object> AnimationEvent::get_objectReferenceParameter() {
    return sr::Ref<OrvanEngine::Object>(IC::AnimationEvent_GetObjectReferenceParameter(this));
}
void AnimationEvent::set_objectReferenceParameter(const sr::Ref<OrvanEngine::Object>& value) {
    IC::AnimationEvent_SetObjectReferenceParameter(this, value.get());
}
AnimationEvent::StringRef AnimationEvent::get_functionName() {
    return StringRef(IC::AnimationEvent_GetFunctionName(this));
}
void AnimationEvent::set_functionName(const StringRef& value) { IC::AnimationEvent_SetFunctionName(this, value.get()); }
float AnimationEvent::get_time() { return IC::AnimationEvent_GetTime(this); }
void AnimationEvent::set_time(float value) { IC::AnimationEvent_SetTime(this, value); }
SendMessageOptions AnimationEvent::get_messageOptions() { return IC::AnimationEvent_GetMessageOptions(this); }
void AnimationEvent::set_messageOptions(SendMessageOptions value) { IC::AnimationEvent_SetMessageOptions(this, value); }
sr::Ref<AnimationState> AnimationEvent::get_animationState() {
    return sr::Ref<AnimationState>(IC::AnimationEvent_GetAnimationState(this));
}

// --- AnimationCurve

AnimationCurve::AnimationCurve(const sr::Ref<KeyArray>& keys) { IC::AnimationCurve_Init(this, keys.get()); }
AnimationCurve::~AnimationCurve() {
    try {
        IC::AnimationCurve_Cleanup(this);
    } catch (...) {
    }
}
void AnimationCurve::Construct() { IC::AnimationCurve_Init(this, nullptr); }
float AnimationCurve::Evaluate(float time) { return IC::AnimationCurve_Evaluate(this, time); }
int32_t AnimationCurve::get_length() { return IC::AnimationCurve_GetLength(this); }
sr::Ref<AnimationCurve::KeyArray> AnimationCurve::GetKeys() {
    return sr::Ref<KeyArray>(static_cast<KeyArray*>(IC::AnimationCurve_GetKeys(this)));
}
int32_t AnimationCurve::MoveKey(int32_t index, const Keyframe& key) { return IC::AnimationCurve_MoveKey(this, index, &key); }
sr::Ref<AnimationCurve> AnimationCurve::Straight(float startTime, float startValue, float endTime, float endValue) {
    const float slope = (endValue - startValue) / (endTime - startTime);
    sr::Ref<KeyArray> keys = KeyArray::New(2);
    keys->Data()[0] = Keyframe(startTime, startValue, 0.0f, slope);
    keys->Data()[1] = Keyframe(endTime, endValue, slope, 0.0f);
    return sr::New<AnimationCurve>(keys);
}

}  // namespace OrvanEngine
