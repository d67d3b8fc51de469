#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationCurves.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/Animation/Kinetra/ClipMuscle.h"
#include "Runtime/Animation/Kinetra/Memory.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/UserList.h"

class AnimationState;

// The abstract base of everything an animator can play: it keeps the users
// that are told when the motion changes or goes away.
class Motion : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Motion, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    Motion(MemoryLabel label, ObjectCreationMode mode);
    ~Motion() override;

    // Links the user's list and this motion's both ways.
    virtual void AddObjectUser(UserList& user);
    UserList& GetUserList() { return m_Users; }

protected:
    UserList m_Users;
};

// What the muscle clip's curves animate.
struct ClipGenericBinding {
    uint32_t path = 0;
    uint32_t attribute = 0;
    PPtr<Object> script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(script, "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

struct AnimationClipBindingConstant {
    DynamicArray<ClipGenericBinding> genericBindings;
    DynamicArray<PPtr<Object>> pptrCurveMapping;

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

// An animation asset: legacy curve sets for the legacy component and a
// muscle clip for animators, with events and bounds.
class AnimationClip : public Motion {
    ORVAN_DECLARE_OBJECT_CLASS(AnimationClip, Motion)
    ORVAN_DECLARE_TRANSFER

public:
    using StateList = List<AnimationState>;
    // Told when a clip changes (the clip) or goes away (null), with its states.
    using ClipChangedCallback = void (*)(AnimationClip* clip, StateList& states);
    // Where a fired event goes: (event, sending state or null, receiver).
    using EventDispatch = bool (*)(AnimationEvent& event, AnimationState* sender, Object* receiver);

    enum AnimationType { kLegacy = 1, kGeneric = 2, kHumanoid = 3 };

    AnimationClip(MemoryLabel label, ObjectCreationMode mode);
    ~AnimationClip() override;

    void OnAfterLoad(int mode) override;
    void CheckConsistency() override;

    virtual bool IsAnimatorMotion() const { return m_AnimationType == kGeneric || m_AnimationType == kHumanoid; }

    // (start, stop) over every curve and event; (0, 1) when there are none.
    std::pair<float, float> GetRange();
    float GetLength();
    bool HasEvents() const { return !m_Events.empty(); }
    // Fires the events between two times (wrapped when from > to).
    void FireAnimationEvents(Object* receiver, float from, float to);
    // Empties the legacy curves and drops the muscle clip; the events stay.
    void ClearCurves();
    // Fills destination's curve lists with source's rotation, position, scale
    // and float curves cut to [min(a, b), max(a, b)] and re-based to start at
    // 0, clamped at both ends; with addLoopFrame each is closed by a key one
    // source frame after the range. Curves that cannot be cut are left out.
    static void CopyCurveRange(AnimationClip& source, AnimationClip& destination, bool addLoopFrame, float a, float b);
    kinetra::ClipMuscleConstant* GetRuntimeAsset();

    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& output);
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& records);

    // Class start-up: the two field renames of the stored form.
    static void InitializeClass();
    static void CleanupClass() {}

    static void SetClipChangedCallback(ClipChangedCallback callback);
    static void SetEventDispatch(EventDispatch dispatch);
    // Hands one event to the installed dispatch; false without one.
    static bool DispatchEvent(AnimationEvent& event, AnimationState* sender, Object* receiver);

    // Fields, as the legacy component and the bindings use them.
    float m_SampleRate = 60;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    std::vector<QuaternionCurve> m_RotationCurves;
    std::vector<Vector3Curve> m_PositionCurves;
    std::vector<Vector3Curve> m_ScaleCurves;
    std::vector<FloatCurve> m_FloatCurves;
    std::vector<PPtrCurve> m_PPtrCurves;
    std::vector<AnimationEvent> m_Events;
    int32_t m_AnimationType = kLegacy;
    kinetra::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    AABB m_Bounds;

    StateList& GetStateList() { return m_States; }
    kinetra::memory::ChainedAllocator& GetMuscleAllocator() { return m_MuscleAllocator; }

private:
    void NotifyChanged();
    void DropMuscleClip();
    void EnsureMuscleClip();
    template <class TransferFunction>
    void TransferMuscleClip(TransferFunction& transfer);

    kinetra::memory::ChainedAllocator m_MuscleAllocator{4096};
    StateList m_States;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
};
