#pragma once
#include "Kits/Panelkit/UICallback.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

// How a tween goes on once it reaches an end: it stops there (Once), starts
// again from the other end (Loop), or turns round (PingPong).
SR_ENUM_CLASS(TweenStyle, int32_t, "Panelkit", Once = 0, Loop = 1, PingPong = 2);

// The base of the kit's tweens: a factor runs from 0 to 1 (forwards) or
// from 1 to 0 (in reverse) over `duration` real seconds while the component
// is enabled, and each frame the subclass applies it (OnUpdate). Real time:
// a time scale of 0 does not stop it. A Once tween that reaches its end
// disables itself and runs `onFinished` once.
//
// The running tweens are moved on together, by the kit's one frame callback
// at the start of the script Update pass, in the order they were enabled; a
// tween enabled during a frame's pass first moves in the next frame, as a
// behaviour enabled then is first updated in the next.
//
// A subclass holds its two values and maps the factor onto them:
//   class TweenWidth : public UITween {
//       SR_CLASS_IN("Panelkit", TweenWidth, UITween);
//   public:
//       SR_FIELD(float, from) = 0;
//       SR_FIELD(float, to) = 1;
//   protected:
//       void OnUpdate(float factor, bool) override { /* set from + (to - from) * factor */ }
//   };
class UITween : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UITween, OrvanEngine::ScriptBehaviour);

public:
    // Real seconds from one end to the other; 0 or less reaches the end at once.
    SR_FIELD(float, duration) = 1.0f;
    SR_FIELD(TweenStyle, style) = TweenStyle::Once;
    // Lets callers play a chosen set of an object's tweens.
    SR_FIELD(int32_t, group) = 0;
    SR_FIELD(sr::Ref<UICallback::List>, onFinished);

    // The factor last applied, 0 to 1.
    float get_tweenFactor() const { return factor; }
    // 1 while it runs forwards, -1 in reverse.
    int32_t get_direction() const { return direction; }

    // Back to the start of the current direction (0 forwards, 1 in reverse),
    // applied at once; the next frame counts from here.
    void ResetToBeginning();
    // Plays on from where it is, forwards or in reverse, enabling it.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Applies a factor (clamped to 0..1) without moving the tween.
    void Sample(float value, bool isFinished);

protected:
    // Applies the factor to what the tween animates.
    virtual void OnUpdate(float value, bool isFinished);

    // The object's transform, looked up once: a component keeps its
    // transform for its life, and the look-up is most of a frame's cost.
    // A kept transform still linked to its native object is alive (a
    // destroyed object unlinks its wrapper first), so that case is read
    // here without the liveness call.
    OrvanEngine::Transform& OwnTransform() {
        OrvanEngine::Transform* const kept = m_Transform.get();
        return kept != nullptr && kept->GetCachedPtr() != nullptr ? *kept : RefreshTransform();
    }

    void VisitReferences(sr::RefVisitor& visitor) const override;

    // Mixes two values so that factor 0 gives a and 1 gives b exactly.
    template <class T>
    static T Mix(const T& a, const T& b, float t) {
        return a * (1.0f - t) + b * t;
    }

    // A subclass that needs a message too overrides it, calls this one
    // first and lists it again.
    SR_METHOD(OnEnable);
    virtual void OnEnable();
    SR_METHOD(OnDisable);
    virtual void OnDisable();

private:
    friend class TweenRunner;

    // Reachable from callbacks (a tween that starts another when it ends).
    SR_METHOD(ResetToBeginning);
    SR_METHOD(PlayForward);
    SR_METHOD(PlayReverse);

    // One frame: frame is the frame's number, seconds its real time (read
    // once for all the running tweens).
    void Step(int32_t frame, float seconds);
    // Moves the factor on by real seconds; true when a Once tween ended.
    bool Advance(float seconds);
    // OwnTransform's look-up when the kept one is missing or unlinked.
    OrvanEngine::Transform& RefreshTransform();

    SR_PRIVATE_FIELD(float, factor) = 0.0f;
    SR_PRIVATE_FIELD(int32_t, direction) = 1;
    // The frame the tween (re)started in: that frame's time is not played.
    SR_PRIVATE_FIELD(int32_t, startFrame) = -1;
    sr::Ref<OrvanEngine::Transform> m_Transform;
    // Where the running list holds it: -1 nowhere, 0 and up the running
    // tweens, -2 and down those waiting for the next frame.
    int32_t m_RunSlot = -1;
};

}  // namespace Panelkit
