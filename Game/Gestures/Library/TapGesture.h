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

}  // namespace Game
