#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Vector3.h"

namespace OrvanEngine {

// The hash the animator names states and transitions by: the CRC-32 of the
// name's UTF-8 bytes; 0 for null and for the empty name.
int32_t AnimatorNameHash(const System::String* name);

// The transition a layer is in: the hashes of its name and user name and
// its normalized time. The engine fills it; 12 bytes.
struct AnimatorTransitionInfo {
    SR_STRUCT_IN("OrvanEngine", AnimatorTransitionInfo);

public:
    SR_FIELD(int32_t, m_Name) = 0;
    SR_FIELD(int32_t, m_UserName) = 0;
    SR_FIELD(float, m_NormalizedTime) = 0.0f;

public:
    bool MatchesName(const sr::Ref<System::String>& name) const { return AnimatorNameHash(name.get()) == m_Name; }
    bool MatchesUserName(const sr::Ref<System::String>& name) const {
        return AnimatorNameHash(name.get()) == m_UserName;
    }
    int32_t get_nameId() const { return m_Name; }
    int32_t get_userId() const { return m_UserName; }
    float get_transitionTime() const { return m_NormalizedTime; }
};

// One bone of an avatar's skeleton: its name, position, rotation and scale,
// and a flag.
struct SkeletonBone {
    SR_STRUCT_IN("OrvanEngine", SkeletonBone);

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(Vector3, position);
    SR_FIELD(Quaternion, rotation);
    SR_FIELD(Vector3, scale);
    SR_FIELD(int32_t, transformModified) = 0;
};

// The limits of a human bone's muscles, passed to the engine as they stand
// (48 bytes).
struct HumanLimit {
    SR_STRUCT_IN("OrvanEngine", HumanLimit);

public:
    SR_FIELD(Vector3, m_Min);
    SR_FIELD(Vector3, m_Max);
    SR_FIELD(Vector3, m_Center);
    SR_FIELD(float, m_AxisLength) = 0.0f;
    SR_FIELD(int32_t, m_UseDefaultValues) = 0;
    SR_FIELD(int32_t, m_Reserved) = 0;
};

// A model bone mapped to a part of the human body: the two names and the
// limit record.
struct HumanBone {
    SR_STRUCT_IN("OrvanEngine", HumanBone);

public:
    SR_FIELD(sr::Ref<System::String>, m_BoneName);
    SR_FIELD(sr::Ref<System::String>, m_HumanName);
    SR_FIELD(HumanLimit, limit);

public:
    sr::Ref<System::String> get_firstName() const { return m_BoneName; }
    void set_firstName(const sr::Ref<System::String>& value) { m_BoneName = value; }
    sr::Ref<System::String> get_secondName() const { return m_HumanName; }
    void set_secondName(const sr::Ref<System::String>& value) { m_HumanName = value; }
};

// Adds the records to the engine's image.
void AddAnimatorRecordClasses(sr::Image& engine);

}  // namespace OrvanEngine
