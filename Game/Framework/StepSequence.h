#pragma once
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// One step of a sequence: given the frame's time step, true once the
// sequence is finished.
using StepFunc = sr::Delegate<bool(float)>;

// A chain of steps run one a frame: each either finishes the sequence or
// hands over to the next step, with waits between steps. The results
// screen's parts are sequences.
class StepSequence : public System::Object {
    SR_CLASS(StepSequence, System::Object);

public:
    using StepRef = sr::Ref<StepFunc>;

    SR_NONSERIALIZED_FIELD(StepRef, current);
    SR_NONSERIALIZED_FIELD(StepRef, next);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, delay) = 0.2f;
    SR_NONSERIALIZED_FIELD(bool, running) = false;
    SR_NONSERIALIZED_FIELD(bool, proceed) = false;

    // Starts over: no steps, the standard wait, running. Each sequence sets
    // its first step after this.
    virtual void Begin();
    // Runs the current step; a sequence without one counts as finished.
    virtual bool Update(float dt);
    virtual void Reset() {}
    // Shows the sequence's end state at once.
    virtual void Present() {}
    // The show is over.
    virtual void Complete() {}
    virtual void OnDeliver(const sr::Ref<System::Object>&) {}

    void Deliver(const sr::Ref<System::Object>& delivered) {
        if (running) OnDeliver(delivered);
    }
    void Proceed() { proceed = true; }
    bool get_Running() const { return running; }
    bool get_Proceed() const { return proceed; }
    void set_Delay(float seconds) { delay = seconds; }
    void SetSteps(const StepRef& step, const StepRef& after) {
        current = step;
        next = after;
    }
    // Counts the wait; once it is over the next step takes its place.
    bool WaitStep(float dt);

protected:
    // A step of this sequence: a member taking the time step.
    template<class S>
    StepRef Step(bool (S::*method)(float)) {
        S* self = static_cast<S*>(this);  // owned by the sequence: no reference back to it
        return StepFunc::FromCallable([self, method](float dt) { return (self->*method)(dt); });
    }
    // The next frame runs `step` after `seconds`.
    void WaitThen(const StepRef& step, float seconds = 0.2f);
    // A step that finishes the sequence.
    bool Done(float) { return true; }

    // The play message (the panels' show and hide), to the object.
    static void Play(const sr::Ref<OrvanEngine::GameObject>& target, bool receiverRequired = true);
    static void PlayClip(const sr::Ref<OrvanEngine::AudioClip>& clip);
    // An active object of the name, or one under the root (inactive ones too).
    static sr::Ref<OrvanEngine::GameObject> Find(std::string_view name);
    static sr::Ref<OrvanEngine::GameObject> FindUnder(const sr::Ref<OrvanEngine::GameObject>& root,
                                                      std::string_view name);

private:
    SR_PRIVATE_FIELD(StepRef, waitStep);
};

}  // namespace Game
