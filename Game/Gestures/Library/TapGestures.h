#pragma once
#include <cstdint>

#include "Game/Gestures/Library/GestureRecognizer.h"
#include "Platform/ScriptRuntime/List.h"

namespace Game {

// Counts taps on its object and measures their rate; reports the tap that
// completes its series (or every tap).
class TapGesture : public FingerGesture {
    SR_CLASS(TapGesture, FingerGesture);

public:
    using Times = System::Collections::Generic::List<float>;

    SR_FIELD(int32_t, requiredTaps) = 0;
    SR_FIELD(float, maxInterval) = 0.4f;
    SR_FIELD(float, maxMove) = 25;
    SR_FIELD(int32_t, rateWindow) = 2;
    SR_FIELD(HitArea, downArea) = HitArea::OnObject;
    SR_FIELD(HitArea, moveArea) = HitArea::OnObject;
    SR_FIELD(HitArea, upArea) = HitArea::OnObject;
    SR_FIELD(bool, requireTapCandidate) = false;
    SR_NONSERIALIZED_FIELD(float, tapsPerMinute) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, tapCount) = 0;
    SR_NONSERIALIZED_FIELD(float, lastTapTime) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<Times>, tapTimes);
    SR_NONSERIALIZED_FIELD(float, timeout) = 0.4f;
    SR_NONSERIALIZED_FIELD(bool, pending) = false;

    // Ends the series: no taps, no rate, the timer stopped.
    void ResetSeries();
    bool TimerRunning() const { return deadline >= 0; }

    void OnFingerDown(sr::Ref<Finger> finger) override;
    void OnFingerMove(sr::Ref<Finger> finger) override;
    void OnFingerUp(sr::Ref<Finger> finger) override;

protected:
    // The series' timer: a deadline checked once a frame.
    SR_METHOD(Update);
    void Update();

    void ListenToEvents(bool add) override;

private:
    SR_PRIVATE_FIELD(float, deadline) = -1;
};

// Reports fingers held still on its object for a while, once per press,
// while they are still down.
class LongPressGesture : public FingerGesture {
    SR_CLASS(LongPressGesture, FingerGesture);

public:
    SR_FIELD(HitArea, hitArea) = HitArea::OnObject;
    SR_FIELD(float, holdDuration) = 1.5f;
    SR_FIELD(float, maxMove) = 20;
    SR_FIELD(FingerCount, requiredFingers) = FingerCount::Any;
    SR_NONSERIALIZED_FIELD(float, heldTime) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<FingerList>, pressFingers);
    SR_NONSERIALIZED_FIELD(bool, armed) = false;
    SR_NONSERIALIZED_FIELD(float, pressTime) = 0;

    void Construct() override;
    void CheckHold();

    void OnFingerDown(sr::Ref<Finger> finger) override;
    void OnFingerMove(sr::Ref<Finger> finger) override;
    void OnFingerUp(sr::Ref<Finger> finger) override;

protected:
    SR_METHOD(Update);
    void Update();
    void ListenToEvents(bool add) override;
};

// Reports the press, the moves and the release of a touch series on its
// object (first finger down to last finger up).
class TouchGesture : public FingerGesture {
    SR_CLASS(TouchGesture, FingerGesture);

public:
    using Flags = sr::Array<bool>;

    SR_FIELD(HitArea, downArea) = HitArea::Anywhere;
    SR_FIELD(HitArea, moveArea) = HitArea::Anywhere;
    SR_FIELD(HitArea, upArea) = HitArea::Anywhere;
    SR_FIELD(FingerCount, requiredFingers) = FingerCount::Any;
    SR_FIELD(bool, useCentre) = true;
    SR_NONSERIALIZED_FIELD(bool, touchActive) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Flags>, fingerAccepted);  // one per finger slot
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, startCentre);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, centre);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, endCentre);
    SR_NONSERIALIZED_FIELD(float, travel) = 0;
    SR_NONSERIALIZED_FIELD(bool, groupAccepted) = false;
    SR_NONSERIALIZED_FIELD(bool, downReported) = false;
    SR_NONSERIALIZED_FIELD(bool, moveAllowed) = false;

    void StartRecognizer() override;
    bool AreAllFingersAccepted();

    void OnFingerDown(sr::Ref<Finger> finger) override;
    void OnFingerMove(sr::Ref<Finger> finger) override;
    void OnFingerUp(sr::Ref<Finger> finger) override;

protected:
    // The engine's focus notification: a loss with no finger down ends a
    // series whose last release was never seen.
    SR_METHOD(OnApplicationFocus);
    void OnApplicationFocus(bool focused) { OnFocusChange(focused); }

public:
    void OnFocusChange(bool value);

private:
    void Accept(int32_t slot, bool accepted);
};

// Only makes sure a gesture manager exists; listens to nothing.
class PassiveGesture : public GestureRecognizer {
    SR_CLASS(PassiveGesture, GestureRecognizer);

public:
    void StartRecognizer() override { Initialize(); }
};

}  // namespace Game
