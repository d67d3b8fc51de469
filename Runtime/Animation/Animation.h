#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/CurveBindings.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"

// The legacy animation component: a default clip and a list of clips, one
// AnimationState per clip, and the commands that play, cross-fade, queue,
// stop, rewind and sample them.
class Animation : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(Animation, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    enum PlayMode { kStopSameLayer = 0, kPlayQueued = 1, kStopAll = 4 };
    enum CullingType { kAlwaysAnimate = 0, kBasedOnRenderers = 1 };
    enum DirtyBits : uint32_t { kRebuildCurves = 1, kResortStates = 2 };
    static constexpr const char* kQueuedCloneSuffix = " - Queued Clone";

    Animation(MemoryLabel label, ObjectCreationMode mode);
    ~Animation() override;

    // Class start-up: the clip-changed callback that keeps states in step
    // with their clips; clean-up removes it.
    static void InitializeClass();
    static void CleanupClass();

    void Deactivate(int mode) override;
    // Plays the default clip on all layers when loaded into a playing game
    // with m_PlayAutomatically set.
    void OnAfterLoad(int mode) override;
    // Joins the physics list (m_AnimatePhysics) or the frame list while
    // enabled in an active game object, with at least one state, and visible
    // or always animated; RemoveFromManager leaves it.
    void AddToManager() override;
    void RemoveFromManager() override;
    bool IsInUpdateList() const { return m_ListNode.IsInList(); }
    // Whether a renderer below is visible (culling type 1); joining a list
    // through it updates the component at once.
    void SetVisible(bool visible);
    bool GetVisible() const { return m_Visible; }
    // Culling type 1: the first renderer of each game object at and below
    // the component's, each followed through its visibility events.
    void RecomputeTrackedRenderers();
    void CheckRendererVisibility();
    int GetTrackedRendererCount() const { return int(m_TrackedRenderers.size()); }

    // Lookup; each builds the states from the clip list first.
    void BuildAnimationStates();
    AnimationState* GetState(const char* name);
    AnimationState* GetStateByClip(AnimationClip* clip);
    AnimationState* GetStateAtIndex(int index);
    int GetStateCount();
    bool IsPlaying() const;
    bool IsPlaying(const char* name);

    void CrossFade(AnimationState& state, float fadeLength, int playMode, bool clearQueue);
    void CrossFade(const char* name, float fadeLength, int playMode);
    bool Play(const char* name, int playMode);
    bool Play(AnimationState& state, int playMode);
    AnimationState* PlayQueued(AnimationState& state, bool playNow, int playMode, float fadeLength);
    AnimationState* PlayQueued(const char* name, bool playNow, int playMode, float fadeLength);
    bool PlayDefaultAnimation(int playMode);

    void Stop();
    void Stop(const char* name);
    void Rewind();
    void Rewind(const char* name);

    // The whole clip as a frame range of AddClip.
    static constexpr int kFirstFrameAll = std::numeric_limits<int>::min();
    static constexpr int kLastFrameAll = std::numeric_limits<int>::max();
    // Adds the clip under a name: the clip itself under its own name and
    // without a range, else a copy (cut to the frames [firstFrame, lastFrame]
    // at the clip's sample rate, closed with a loop frame when asked).
    void AddClip(AnimationClip& clip, const char* newName, int firstFrame = kFirstFrameAll,
                 int lastFrame = kLastFrameAll, bool addLoopFrame = false);
    void RemoveClip(AnimationClip& clip);
    void RemoveClip(const char* name);

    // While a walk over the states runs (update, sample, event delivery),
    // states removed are only flagged and go when the outermost walk ends.
    void BeginStateWalk() { ++m_StateWalkDepth; }
    void EndStateWalk();

    // One step: advances the enabled states, starts due queued states, and
    // blends when a state is active or stopped in this step (posed once at
    // its stop time).
    void UpdateAnimation(double now);
    void ProcessQueue();
    // Layer descending, then name descending (byte-wise).
    void SortStates();
    // Rebinds and re-sorts as the dirty bits ask, then blends; returns
    // whether anything was blended (the curve bindings come later).
    void BlendAndApply();
    // Poses the active states once without advancing time.
    void Sample();
    int GetBlendCount() const { return m_BlendCount; }
    // Binds every curve of every state's clip under the game object.
    void RebindCurves();
    // Blends every active state into the bound targets by layer and weight.
    void BlendAllStates();
    // Adds the additive states (weights clamped to [0, 1]) on top.
    void BlendAdditiveStates();
    const std::vector<LegacyBoundCurve>& GetBoundCurves() const { return m_BoundCurves; }

    // The states' dirty bits gathered into the component's.
    uint32_t CollectDirtyBits();

    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int32_t m_CullingType = kAlwaysAnimate;

    struct QueuedEntry {
        int playMode;
        float fadeLength;
        AnimationState* state;
    };
    const std::vector<QueuedEntry>& GetQueue() const { return m_Queue; }
    uint32_t GetDirtyBits() const { return m_DirtyBits; }

private:
    AnimationState* NewState(const EngineString& name, AnimationClip* clip, int wrapMode, bool isClone);
    AnimationState* CloneForQueue(AnimationState& source);
    bool OwnsState(const AnimationState& state) const;
    void DestroyStateAt(size_t index);
    void DestroyPendingStates();
    int StateWrapMode(const AnimationClip& clip) const { return clip.m_WrapMode != 0 ? clip.m_WrapMode : m_WrapMode; }
    bool WarnIfNotLegacy(AnimationClip& clip);

    std::vector<std::unique_ptr<AnimationState>> m_States;
    std::vector<QueuedEntry> m_Queue;
    uint32_t m_DirtyBits = 0;
    int m_StateWalkDepth = 0;
    int m_BlendCount = 0;
    std::vector<LegacyBoundCurve> m_BoundCurves;
    std::vector<Transform*> m_AnimatedTransforms;
    uint32_t m_TransformMask = 0;
    // The distinct objects the bound curves write, watched for deletion
    // from one binding to the next: a deleted one drops the bindings. When
    // they cannot be watched, every blend checks them by instance ID.
    std::vector<Object*> m_BoundTargets;
    bool m_BoundTargetsWatched = false;
    void WatchBoundTargets();
    void ReleaseBoundTargets();
    static void OnBoundTargetEvent(void* userData, Object* target, int eventKind);
    void UnregisterTrackedRenderers();
    static void OnRendererEvent(void* userData, Object* renderer, int eventKind);

    ListNode<Animation> m_ListNode{this};
    bool m_Visible = false;
    // By instance ID: a renderer destroyed unannounced resolves to nothing.
    std::vector<int32_t> m_TrackedRenderers;
};
