#include "Game/Menus/TimedEventSequencer.h"

#include "Game/Framework/EventBus.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptServices.h"
#include "Game/Settings/TimeScaleControl.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

void TimedEventSequencer::SendEvent(sr::Ref<System::String> eventName) { EventBus::Send(eventName); }

void TimedEventSequencer::SlowTimeFor(float factor, float duration) { StartCoroutine(SlowTime(factor, duration)); }

void TimedEventSequencer::StartCameraEffect(float duration) { CameraEffect::StartEffect(duration); }

void TimedEventSequencer::PlaySequenceA(float duration) {
    StartCoroutine(Freeze(sr::Str(PromptNames::TimedSequenceAStarted), sr::Str(PromptNames::TimedSequenceAEnded),
                          duration));
    StartCoroutine(SendDelayed(sr::Str(PromptNames::TimedSequenceAFollowUp), nullptr, kFollowUpDelay));
}

void TimedEventSequencer::PlaySequenceB(float duration) {
    StartCoroutine(Freeze(sr::Str(PromptNames::TimedSequenceBStarted), sr::Str(PromptNames::TimedSequenceBEnded),
                          duration));
    StartCoroutine(SendDelayed(sr::Str(PromptNames::TimedSequenceBFollowUp), sr::Box(kFollowUpValue), kFollowUpDelay));
}

void TimedEventSequencer::StopAll() {
    StopAllCoroutines();
    // A routine stopped between its steps leaves its factor taken.
    if (slowing > 0) TimeScaleControl::SetFactor1(1.f);
    if (freezing > 0) TimeScaleControl::SetFactor4(1.f);
    slowing = freezing = 0;
}

sr::Coro TimedEventSequencer::SendEventAfter(sr::Ref<System::String> eventName, float delay) {
    return SendDelayed(std::move(eventName), nullptr, delay);
}

sr::Coro TimedEventSequencer::SlowTime(float factor, float duration) {
    ++slowing;
    TimeScaleControl::SetFactor1(factor);
    for (float elapsed = 0; elapsed < duration; elapsed += UnscaledTime::get_DeltaTime()) co_yield nullptr;
    TimeScaleControl::SetFactor1(1.f);
    --slowing;
}

sr::Coro TimedEventSequencer::Freeze(sr::Ref<System::String> startEvent, sr::Ref<System::String> endEvent,
                                     float duration) {
    EventBus::Send(startEvent);
    ++freezing;
    TimeScaleControl::SetFactor4(0.f);
    for (float elapsed = 0;;) {
        elapsed += UnscaledTime::get_DeltaTime() * TimeScaleControl::GetFactor1();
        if (!(elapsed < duration)) break;
        co_yield nullptr;
    }
    EventBus::Send(endEvent);
    co_yield nullptr;
    TimeScaleControl::SetFactor4(1.f);
    --freezing;
}

sr::Coro TimedEventSequencer::SendDelayed(sr::Ref<System::String> eventName, sr::Ref<System::Object> argument,
                                          float delay) {
    for (float elapsed = 0;;) {
        elapsed += UnscaledTime::get_DeltaTime() * TimeScaleControl::GetFactor1();
        if (!(elapsed < delay)) break;
        co_yield nullptr;
    }
    EventBus::SendWithArgument(eventName, argument);
}

}  // namespace Game
