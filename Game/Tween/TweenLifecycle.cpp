// A tween's life: waking, the per-frame run, its end and loops, and the
// callbacks it sends.
#include <string>

#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenTableReads.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Time.h"

namespace Game {

namespace A = TweenArg;
using TweenTable::Holds;

void TweenEngine::Awake() {
    ReadArguments();
    lastRealTime = OrvanEngine::Time::get_realtimeSinceStartup();
}

void TweenEngine::Update() {
    if (running && !usesRigidbody) StepOrComplete();
}

void TweenEngine::FixedUpdate() {
    if (running && usesRigidbody) StepOrComplete();
}

void TweenEngine::LateUpdate() {
    if (!running || !args->ContainsKey(A::FacingTarget)) return;
    const std::string kind = kindName.get() ? kindName->ToUtf8() : std::string();
    if (kind == TweenText::Kind(TweenKind::Move) || kind == TweenText::Kind(TweenKind::Shake) ||
        kind == TweenText::Kind(TweenKind::Punch))
        FollowFacing(get_gameObject(), args);
}

// Enabled again after a pause: the rest of a delay it paused in is waited
// out, and the time paused is no part of a real-time run.
void TweenEngine::OnEnable() {
    lastRealTime = OrvanEngine::Time::get_realtimeSinceStartup();
    if (!paused) return;
    paused = false;
    if (!running && delay > 0.0f) {
        pausedInDelay = true;
        StartCoroutine(sr::Str(DelayWaitName));
    }
}

// A run is over once its progress has reached its end: the last step then
// completes it.
void TweenEngine::StepOrComplete() {
    const bool unfinished = reversed ? progress > 0.0f : progress < 1.0f;
    if (unfinished) UpdateStep();
    else CompleteStep();
}

bool TweenEngine::DiscardedWithoutStep() {
    const auto text = [](const sr::Ref<System::String>& s) { return s.get() ? s->ToUtf8() : std::string(); };
    const std::string kind = text(kindName);
    // Shakes and punches shape their own motion; a clip only plays.
    const bool eases = kind != TweenText::Kind(TweenKind::Shake) && kind != TweenText::Kind(TweenKind::Punch) &&
                       kind != TweenText::Kind(TweenKind::PlayClip);
    if (applyStep && (easingCurve || !eases)) return false;
    const char* fault = applyStep ? "has no easing curve" : "has nothing to animate";
    OrvanEngine::Debug::LogWarning(sr::Str("Tween of kind \"" + kind + "\" and method \"" + text(methodName) + "\" " +
                                           fault + "; it is discarded"));
    running = false;
    Discard();
    return true;
}

void TweenEngine::Apply() { applyStep->Invoke(); }

void TweenEngine::UpdateStep() {
    if (DiscardedWithoutStep()) return;
    Apply();
    SendCallback(sr::Str(A::UpdateCallback));
    AdvanceProgress();
}

// No clamping here: an overshoot is left to the completion. A run without
// length is over at its first advance.
void TweenEngine::AdvanceProgress() {
    const float now = OrvanEngine::Time::get_realtimeSinceStartup();
    elapsed += useRealTime ? now - lastRealTime : OrvanEngine::Time::get_deltaTime();
    const float done = duration > 0.0f ? elapsed / duration : 1.0f;
    progress = reversed ? 1.0f - done : done;
    lastRealTime = now;
}

void TweenEngine::CompleteStep() {
    running = false;
    progress = progress > 0.5f ? 1.0f : 0.0f;
    if (DiscardedWithoutStep()) return;
    Apply();
    if (kindName.get() && kindName->ToUtf8() == TweenText::Kind(TweenKind::Value))
        SendCallback(sr::Str(A::UpdateCallback));
    if (loopMode == LoopMode::None) Discard();
    else LoopStep();
    SendCallback(sr::Str(A::CompleteCallback));
}

// Without a delay the next run begins inside this step, so its "onbegin"
// comes before the finished run's "onend".
void TweenEngine::LoopStep() {
    // Each run waits the whole delay, whatever a pause took from the last.
    delay = TweenTable::ValueOr(*args, A::Delay, TweenDefaults::delay);
    if (loopMode == LoopMode::Restart) {
        progress = 0.0f;
        elapsed = 0.0f;
        Apply();
    } else if (loopMode == LoopMode::PingPong) {
        reversed = !reversed;
        elapsed = 0.0f;
    } else {
        return;
    }
    StartCoroutine(sr::Str(RestartWaitName));
}

// The method named under the key, sent to the receiver under the key and
// "target" (else the tween's own object) with the value under the key and
// "args", a missing method being no error. A receiver that is no game
// object gets nothing (one error); a name that is no text ends the tween.
void TweenEngine::SendCallback(sr::Ref<System::String> callbackName) {
    const std::string key = callbackName->ToUtf8();
    if (!args->ContainsKey(key) || args->ContainsKey(A::FromParent)) return;
    sr::Ref<OrvanEngine::GameObject> receiver = get_gameObject();
    const std::string receiverKey = key + std::string(A::TargetSuffix);
    if (args->ContainsKey(receiverKey)) {
        const TweenTable::ObjectRef value = args->TryGet(receiverKey);
        if (!Holds<OrvanEngine::GameObject>(value) || TweenTable::Cast<OrvanEngine::GameObject>(value) == nullptr) {
            OrvanEngine::Debug::LogError(sr::Str("Tween callback \"" + key + "\" not sent: \"" + receiverKey +
                                                 "\" holds no game object"));
            return;
        }
        receiver = TweenTable::Cast<OrvanEngine::GameObject>(value);
    }
    const TweenTable::ObjectRef method = args->TryGet(key);
    if (!Holds<System::String>(method)) {
        Destroy(sr::Ref<TweenEngine>(this));
        return;
    }
    receiver->SendMessage(TweenTable::Cast<System::String>(method),
                          args->TryGet(key + std::string(A::ArgumentSuffix)),
                          OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
