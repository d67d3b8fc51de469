#pragma once
#include <cstdint>
#include <limits>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/ValueTypeSupport.h"

namespace OrvanEngine {

class RuntimeAnimatorController : public Object {
    SR_CLASS_IN("OrvanEngine", RuntimeAnimatorController, Object);
};

// A layer's state as the last evaluation left it: six 32-bit fields.
struct AnimatorStateInfo {
    SR_STRUCT_IN("OrvanEngine", AnimatorStateInfo);

public:
    SR_FIELD(int32_t, m_Name);
    SR_FIELD(int32_t, m_Path);
    SR_FIELD(float, m_NormalizedTime);
    SR_FIELD(float, m_Length);
    SR_FIELD(int32_t, m_Tag);
    SR_FIELD(int32_t, m_Loop);

public:
    // The state's short name or its full path ("Layer.State").
    bool IsName(const sr::Ref<System::String>& name) const;
    // The same test under the script API's second name.
    bool MatchesName(const sr::Ref<System::String>& name) const { return IsName(name); }
    bool IsTag(const sr::Ref<System::String>& tag) const;
    int32_t get_nameHash() const { return m_Name; }
    int32_t get_fullPathHash() const { return m_Path; }
    float get_normalizedTime() const { return m_NormalizedTime; }
    float get_length() const { return m_Length; }
    int32_t get_tagHash() const { return m_Tag; }
    bool get_loop() const { return m_Loop != 0; }
    // The same fields and test under the script API's other names.
    int32_t get_pathId() const { return m_Path; }
    float get_stateTime() const { return m_NormalizedTime; }
    float get_stateLength() const { return m_Length; }
    int32_t get_tagId() const { return m_Tag; }
    bool MatchesTag(const sr::Ref<System::String>& tag) const { return IsTag(tag); }
};

// A clip and its weight in a layer's blend.
struct AnimationInfo {
    SR_STRUCT_IN("OrvanEngine", AnimationInfo);

public:
    SR_FIELD(int32_t, m_ClipInstanceID);
    SR_FIELD(float, m_Weight);

public:
    // Null for no clip, without asking the engine.
    sr::Ref<AnimationClip> get_clip() const;
    float get_weight() const { return m_Weight; }
    float get_blendWeight() const { return m_Weight; }
};

// Runs an animator controller on its game object.
class Animator : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Animator, Behaviour);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr float kNow = -std::numeric_limits<float>::infinity();

    static int32_t StringToHash(const StringRef& name);
    void SetTrigger(const StringRef& name);
    void ResetTrigger(const StringRef& name);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex);
    // Layer -1 finds the state's layer; negative infinity keeps a state that
    // already plays.
    void Play(const StringRef& stateName, int32_t layer = -1, float normalizedTime = kNow);
    void Play(int32_t stateNameHash, int32_t layer = -1, float normalizedTime = kNow);
    sr::Ref<RuntimeAnimatorController> get_runtimeAnimatorController();
    // Evaluates this Animator alone by deltaTime, both passes.
    void Update(float deltaTime);
};

}  // namespace OrvanEngine
