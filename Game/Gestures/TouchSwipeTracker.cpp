#include "Game/Gestures/TouchSwipeTracker.h"

namespace Game {

using OrvanEngine::Touch;
using OrvanEngine::Vector2;

namespace {

constexpr int32_t kPhaseBegan = 0;
constexpr int32_t kPhaseEnded = 3;
constexpr int32_t kPhaseCanceled = 4;
// 7 mm in inches.
constexpr float kSwipeInches = 0.27559054f;

}  // namespace

TouchSwipeTracker::TouchSwipeTracker(sr::Ref<PointerSource> pointer) : source(std::move(pointer)) {
    ComputeDistances();
}

void TouchSwipeTracker::Construct() {
    System::Object::Construct();
    source = sr::New<PointerSource>();
    ComputeDistances();
}

// Once, at creation: a change of screen later does not move them.
void TouchSwipeTracker::ComputeDistances() {
    tapCandidates = System::Collections::Generic::List<sr::Ref<TapCandidate>>::New();
    tapCandidates->SetCapacity(kMaxTapCandidates);
    swipeThreshold = source->ScreenDpi() * kSwipeInches;
    if (swipeThreshold < 1.0f) swipeThreshold = float(source->ScreenWidth()) * 0.1f;
    tapMoveTolerance = 0.9f * swipeThreshold;
}

void TouchSwipeTracker::Update() {
    ClearGestures();
    if (state != nextState) state = nextState;
    SamplePrimaryTouch();
    PointerSource::mouseInUse = !touching;
    switch (state) {
        case State::Idle: nextState = UpdateIdle(); break;
        case State::Tracking: nextState = UpdateTracking(); break;
        case State::Done: nextState = UpdateDone(); break;
    }
    UpdateTaps();
    lastTouchCount = source->TouchCount();
}

void TouchSwipeTracker::Reset() {
    ClearGestures();
    state = State::Idle;
    nextState = State::Idle;
    trackedFinger = -1;
    lastTouchCount = 0;
    swipeCount = 0;
}

void TouchSwipeTracker::ClearGestures() { left = right = up = down = tap = false; }

void TouchSwipeTracker::RestartGesture() {
    startPosition = position;
    startDelta = delta;
    gestureTime = 0;
}

void TouchSwipeTracker::SamplePrimaryTouch() {
    const int32_t count = source->TouchCount();
    if (count < 1) {
        touching = false;
        position = Vector2::get_zero();
    } else {
        if (count != lastTouchCount) gestureTime = 0;
        const sr::Ref<sr::Array<Touch>> touches = source->Touches();
        if (!touching) {
            const Touch& first = (*touches)[0];
            position = first.get_position();
            delta = first.get_deltaPosition();
            trackedFinger = first.get_fingerId();
        } else {
            // The touch that moved most; the earlier one of equal movements.
            int32_t most = 0;
            float mostMoved = -1;
            for (int32_t i = 0; i < touches->Length(); ++i) {
                const float moved = Vector2::SqrMagnitude((*touches)[i].get_deltaPosition());
                if (moved > mostMoved) {
                    mostMoved = moved;
                    most = i;
                }
            }
            const Touch& primary = (*touches)[most];
            position = primary.get_position();
            delta = primary.get_deltaPosition();
            // A finger put down in the frame after another was lifted keeps
            // the touch count, and may get the lifted one's finger id: its
            // beginning alone tells it is a new gesture, measured from
            // where it landed, whose swipes count afresh.
            const bool landed = primary.get_phase() == kPhaseBegan;
            if (primary.get_fingerId() != trackedFinger || landed) {
                RestartGesture();
                trackedFinger = primary.get_fingerId();
            }
            if (landed) {
                swipeCount = 0;
                lastDirection = Direction::None;
            }
        }
        touching = true;
    }
    if (count == 0 || count != lastTouchCount) {
        swipeCount = 0;
        lastDirection = Direction::None;
    }
}

TouchSwipeTracker::State TouchSwipeTracker::UpdateIdle() {
    if (!touching) return State::Idle;
    RestartGesture();
    ClassifySwipe(delta);
    return get_HasGesture() ? State::Done : State::Tracking;
}

TouchSwipeTracker::State TouchSwipeTracker::UpdateTracking() {
    // The movement since where the finger was a frame before the gesture
    // started.
    ClassifySwipe(startDelta + (position - startPosition));
    if (!touching) return State::Idle;
    if (left || right || up || down) return State::Done;
    return gestureTime > swipeTimeLimit ? State::Done : State::Tracking;
}

TouchSwipeTracker::State TouchSwipeTracker::UpdateDone() {
    if (source->TouchCount() < lastTouchCount) return State::Idle;
    return swipeCount < 2 ? State::Idle : State::Done;
}

void TouchSwipeTracker::ClassifySwipe(Vector2 v) {
    if (!touching) return;
    Direction direction = Direction::None;
    float magnitude = 0;
    if (v.x > 0) {
        direction = Direction::Right;
        magnitude = v.x;
    } else if (v.x < 0) {
        direction = Direction::Left;
        magnitude = -v.x;
    }
    // Equal parts: the horizontal direction stands.
    if (v.y > magnitude) {
        direction = Direction::Up;
        magnitude = v.y;
    } else if (v.y < -magnitude) {
        direction = Direction::Down;
        magnitude = -v.y;
    }
    if (magnitude > swipeThreshold && (swipeCount == 0 || direction != lastDirection)) {
        switch (direction) {
            case Direction::Up: up = true; break;
            case Direction::Down: down = true; break;
            case Direction::Left: left = true; break;
            case Direction::Right: right = true; break;
            case Direction::None: break;
        }
    }
    gestureTime += source->FrameTime();
    if (left || right || up || down) {
        ++swipeCount;
        lastDirection = direction;
    }
}

void TouchSwipeTracker::UpdateTaps() {
    for (const sr::Ref<TapCandidate>& candidate : *tapCandidates) candidate->released = true;
    const sr::Ref<sr::Array<Touch>> touches = source->Touches();
    for (const Touch& touch : *touches) TrackTapCandidate(sr::New<TouchSample>(touch));
    // One tap a frame: the first unmoved finger that let go.
    for (int32_t i = 0; i < tapCandidates->get_Count();) {
        const sr::Ref<TapCandidate> candidate = (*tapCandidates)[i];
        if (!candidate->released) {
            ++i;
            continue;
        }
        if (!tap && !candidate->moved) {
            tap = true;
            tapX = candidate->x;
            tapY = candidate->y;
        }
        tapCandidates->RemoveAt(i);
    }
}

void TouchSwipeTracker::TrackTapCandidate(const sr::Ref<TouchSample>& sample) {
    sr::Ref<TapCandidate> found;
    for (const sr::Ref<TapCandidate>& candidate : *tapCandidates)
        if (candidate->fingerId == sample->FingerId()) {
            found = candidate;
            break;
        }
    if (!found) {
        // A sixth finger is not followed.
        if (tapCandidates->get_Count() >= kMaxTapCandidates) return;
        sr::Ref<TapCandidate> added = sr::New<TapCandidate>();
        added->x = sample->Position().x;
        added->y = sample->Position().y;
        added->fingerId = sample->FingerId();
        tapCandidates->Add(added);
        return;
    }
    if (sample->Phase() == kPhaseEnded || sample->Phase() == kPhaseCanceled) {
        found->released = true;
        return;
    }
    found->released = false;
    found->heldTime += source->FrameTime();
    if (found->moved) return;
    const Vector2 away = sample->Position() - Vector2(found->x, found->y);
    if (away.get_magnitude() > tapMoveTolerance || found->heldTime > tapTimeLimit)
        found->moved = true;
}

}  // namespace Game
