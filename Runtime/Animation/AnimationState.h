#pragma once
#include <cstdint>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/IntrusiveList.h"


// The playback state of one clip inside one animation component: time,
// speed, weight, wrap mode, layer, fade and the next event to fire. Owned by
// its component; not an engine object.
class AnimationState {
public:
    enum WrapMode { kWrapDefault = 0, kWrapOnce = 1, kWrapLoop = 2, kWrapPingPong = 4, kWrapClampForever = 8 };
    enum Flags : uint16_t {
        kFading = 1 << 0,
        kEnabled = 1 << 1,
        kStopWhenFaded = 1 << 2,
        kAutoCleanup = 1 << 3,
        kOwnsCurves = 1 << 4,
        kEndFadeStarted = 1 << 5,
        kDestroyPending = 1 << 6,
        kHasEvents = 1 << 7,
        kIsClone = 1 << 8,
        kEventSyncMask = 3 << 9,
    };
    enum EventSync : uint16_t {
        kEventIndexValid = 0,
        kEventSearchNeeded = 1 << 9,
        kNoEventAhead = 2 << 9,
        kHaltedOnEvent = 3 << 9,
    };
    enum DirtyBits : uint32_t { kRebuildCurves = 1, kResortStates = 2 };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const EngineString& name, AnimationClip* clip, int wrapMode, bool isClone, double now);

    // The engine clock that enabling reads (the time manager's, once the
    // module installs it).
    static void SetTimeSource(double (*now)());
    static double GetCurrentTime();

    void SetEnabled(bool enabled);
    void Stop();
    void SetTime(float seconds);
    void SetWrapMode(int mode);
    void SetSpeed(float speed);
    void Fade(bool stopWhenDone, float target, float length);
    void SetWeightImmediate(bool stopWhenDone, float weight);
    void SetEndFadeLength(float seconds) { m_EndFadeLength = seconds; }
    void SetLayer(int layer);

    // Advances to the engine time; true when the state stopped itself.
    bool UpdateAnimationState(double now, Object* component);
    bool UpdateFading(float dt, bool jump);

    // Fires, in playback direction, the events from the event index up to
    // the limit; false when a handler interrupted the sweep.
    bool FireEvents(bool forward, Object* component, bool reverse, float limit, float rangeBound, double timeBase);

    static void OnClipChanged(AnimationClip* clip, AnimationClip::StateList& states);

    void AllocateCurves(int count);
    void ReleaseCurves();
    void ShareCurvesFrom(AnimationState& other);
    // Per bound slot: the clip's curve that drives it, or null.
    const void** GetCurves() const { return m_Curves; }

    void BeginFinalSample();
    void EndFinalSample();

    static float WrapTime(float start, float end, int wrapMode, float time);
    float WrapTime(float time) const { return WrapTime(m_Range.first, m_Range.second, m_WrapMode, time); }

    bool HasFlag(uint16_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint16_t flag, bool on) { m_Flags = on ? uint16_t(m_Flags | flag) : uint16_t(m_Flags & ~flag); }
    uint16_t GetEventSync() const { return uint16_t(m_Flags & kEventSyncMask); }
    void SetEventSync(uint16_t sync) { m_Flags = uint16_t((m_Flags & ~kEventSyncMask) | sync); }

    bool IsEnabled() const { return HasFlag(kEnabled); }
    bool IsFading() const { return HasFlag(kFading); }
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    float GetWrappedTime() const { return m_WrappedTime; }
    double GetTime() const { return m_Time; }
    float GetSpeed() const { return m_Speed; }
    float GetStopTime() const { return m_StopTime; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetFadeTarget() const { return m_FadeTarget; }
    int GetLayer() const { return m_Layer; }
    int GetWrapMode() const { return m_WrapMode; }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    int GetEventIndex() const { return m_EventIndex; }
    uint32_t TakeDirtyBits() {
        const uint32_t bits = m_DirtyBits;
        m_DirtyBits = 0;
        return bits;
    }
    uint32_t GetDirtyBits() const { return m_DirtyBits; }
    std::pair<float, float> GetRange() const { return m_Range; }
    AnimationClip* GetClip() const { return m_Clip; }
    const EngineString& GetName() const { return m_Name; }
    void SetName(const EngineString& name) { m_Name = name; }
    const EngineString& GetParentName() const { return m_ParentName; }
    void SetParentName(const EngineString& name) { m_ParentName = name; }
    uint32_t GetScriptHandle() const { return m_ScriptHandle; }
    void SetScriptHandle(uint32_t handle) { m_ScriptHandle = handle; }
    // Lets go of the script object a state hands out (its handle) when the
    // state goes; installed by the script bindings, none by default.
    static void SetScriptHandleRelease(void (*release)(uint32_t handle));

private:
    void RecomputeStopTime();
    bool FireStepEvents(double oldTime, float oldWrapped, float newWrapped, Object* component);

    uint32_t m_ScriptHandle = 0;
    const void** m_Curves = nullptr;
    float m_Weight = 0;
    float m_WrappedTime = 0;
    double m_Time = 0;
    double m_LastTime = 0;
    int m_Layer = 0;
    float m_Speed = 1;
    float m_EffectiveSpeed = 1;
    float m_StopTime = 0;
    float m_EndFadeLength = 0;
    float m_FadeTarget = 0;
    uint16_t m_Flags = 0;
    int m_EventIndex = -1;
    uint32_t m_DirtyBits = 0;
    int m_WrapMode = 0;
    int m_BlendMode = 0;
    float m_FadeSpeed = 0;
    float m_StopWrappedTime = 0;
    float m_SavedWeight = 0;
    std::pair<float, float> m_Range{0.0f, 1.0f};
    AnimationClip* m_Clip = nullptr;
    ListNode<AnimationState> m_ClipNode;
    EngineString m_Name;
    EngineString m_ParentName;
};
