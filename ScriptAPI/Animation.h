#pragma once
#include <limits>

#include "Platform/ScriptRuntime/IEnumerator.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvanEngine {

// How playing a state treats the others: those of its layer, or all.
enum class PlayMode : int32_t {
    StopSameLayer = 0,
    StopAll = 4,
};
SR_ENUM(PlayMode, "OrvanEngine", "PlayMode");

// The legacy animation component: a default clip and named states, one per
// clip, played, cross-faded, stopped, rewound and sampled by name.
class Animation : public Behaviour {
    SR_CLASS_IN("OrvanEngine", Animation, Behaviour);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int32_t kWholeClipFirstFrame = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kWholeClipLastFrame = std::numeric_limits<int32_t>::max();

    sr::Ref<AnimationClip> get_clip();
    void set_clip(const sr::Ref<AnimationClip>& value);
    void Stop();
    void Stop(const StringRef& name);
    void Rewind(const StringRef& name);
    void Rewind();
    void Sample();
    bool get_isPlaying();
    bool IsPlaying(const StringRef& name);
    // The state of that name, null when there is none.
    sr::Ref<AnimationState> get_Item(const StringRef& name);
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(const StringRef& name, PlayMode mode = PlayMode::StopSameLayer);
    void CrossFade(const StringRef& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void AddClip(const sr::Ref<AnimationClip>& clip, const StringRef& newName);
    void AddClip(const sr::Ref<AnimationClip>& clip, const StringRef& newName, int32_t firstFrame, int32_t lastFrame,
                 bool addLoopFrame = false);
    void RemoveClip(const sr::Ref<AnimationClip>& clip);
    void RemoveClip(const StringRef& clipName);
    // The states in index order, the count read at every step (an
    // AnimationStateIterator).
    sr::Ref<System::Object> GetEnumerator();
    // The clip of the named state; null when there is no such state.
    sr::Ref<AnimationClip> GetClip(const StringRef& name);

    sr::Ref<AnimationState> GetState(const StringRef& name);
    sr::Ref<AnimationState> GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    bool PlayDefaultAnimation(PlayMode mode);
};

// Animation/StateIterator: walks an animation's states by index.
class AnimationStateIterator final : public System::Object, public System::Collections::IEnumerator {
    SR_CLASS_IN("OrvanEngine", AnimationStateIterator, System::Object);
    SR_IMPLEMENTS(System::Collections::IEnumerator);

public:
    AnimationStateIterator() = default;
    explicit AnimationStateIterator(sr::Ref<Animation> outer) : m_Outer(std::move(outer)) {}

    bool MoveNext() override;
    sr::Ref<System::Object> get_Current() override;
    void Reset() override { m_CurrentIndex = -1; }
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);

private:
    SR_PRIVATE_FIELD(sr::Ref<Animation>, m_Outer);
    SR_PRIVATE_FIELD(int32_t, m_CurrentIndex) = -1;
};

}  // namespace OrvanEngine
