#include "Runtime/Animation/AnimationState.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Runtime/Core/Logging/LogMessage.h"

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
double ZeroTime() { return 0.0; }
double (*s_TimeSource)() = &ZeroTime;
void (*s_ScriptHandleRelease)(uint32_t) = nullptr;

int SignOf(float value) { return value < 0.0f ? -1 : (value > 0.0f ? 1 : 0); }
}  // namespace

AnimationState::AnimationState() : m_ClipNode(this) {}

AnimationState::~AnimationState() {
    if (m_ScriptHandle != 0 && s_ScriptHandleRelease) s_ScriptHandleRelease(m_ScriptHandle);
    m_ClipNode.RemoveFromList();
    ReleaseCurves();
}

void AnimationState::SetScriptHandleRelease(void (*release)(uint32_t)) { s_ScriptHandleRelease = release; }
void AnimationState::SetTimeSource(double (*now)()) { s_TimeSource = now ? now : &ZeroTime; }
double AnimationState::GetCurrentTime() { return s_TimeSource(); }

float AnimationState::WrapTime(float start, float end, int wrapMode, float time) {
    switch (wrapMode) {
        case kWrapOnce:
        case kWrapClampForever:
            return time < start ? start : (time > end ? end : time);
        case kWrapLoop: {
            const float length = end - start;
            const float d = time - start;
            return start + (d - length * std::floor(d / length));
        }
        case kWrapPingPong: {
            const float length = end - start;
            const float d = time - start;
            const float m = d - 2.0f * length * std::floor(d / (2.0f * length)) - length;
            return start + length - std::fabs(m);
        }
        default:
            return time;
    }
}

void AnimationState::Init(const EngineString& name, AnimationClip* clip, int wrapMode, bool isClone, double now) {
    m_Clip = clip;
    SetFlag(kIsClone, isClone);
    if (clip) {
        m_Range = clip->GetRange();
        m_ClipNode.RemoveFromList();
        clip->GetStateList().PushBack(m_ClipNode);
        m_Name = name;
        SetFlag(kHasEvents, clip->HasEvents());
    }
    m_BlendMode = 0;
    m_Weight = 0;
    m_EndFadeLength = 0;
    m_WrappedTime = 0;
    m_EventIndex = -1;
    m_Time = 0;
    m_LastTime = now;
    m_Layer = 0;
    m_Speed = 1;
    m_EffectiveSpeed = 1;
    m_Flags = uint16_t(m_Flags & ~(kFading | kEnabled | kStopWhenFaded | kAutoCleanup | kEndFadeStarted | kDestroyPending));
    SetWrapMode(wrapMode);
    m_Time = 0;
    m_WrappedTime = WrapTime(0.0f);
    SetEventSync(kEventSearchNeeded);
    m_DirtyBits = kRebuildCurves | kResortStates;
}

void AnimationState::SetEnabled(bool enabled) {
    if (enabled && !IsEnabled()) m_LastTime = s_TimeSource();
    SetFlag(kEnabled, enabled);
}

void AnimationState::Stop() {
    if (IsEnabled() && HasFlag(kAutoCleanup)) SetFlag(kDestroyPending, true);
    SetFlag(kEnabled, false);
    m_Time = 0;
    m_WrappedTime = WrapTime(0.0f);
    SetFlag(kFading, false);
    SetFlag(kStopWhenFaded, false);
    SetEventSync(kEventSearchNeeded);
}

void AnimationState::SetTime(float seconds) {
    m_Time = seconds;
    m_WrappedTime = WrapTime(seconds);
    SetEventSync(kEventSearchNeeded);
}

void AnimationState::RecomputeStopTime() {
    if (m_WrapMode > kWrapOnce) m_StopTime = m_Speed < 0.0f ? -kInfinity : kInfinity;
    else m_StopTime = m_Speed >= 0.0f ? m_Range.second : m_Range.first;
}

void AnimationState::SetWrapMode(int mode) {
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(float(m_Time));
    RecomputeStopTime();
}

void AnimationState::SetSpeed(float speed) {
    const uint16_t sync = GetEventSync();
    if (sync != kHaltedOnEvent) {
        if (SignOf(speed) != SignOf(m_Speed)) SetEventSync(kEventSearchNeeded);
    } else if (speed != 0.0f) {
        int direction = speed > 0.0f ? 1 : -1;
        if (m_WrapMode == kWrapPingPong) {
            const float length = m_Range.second - m_Range.first;
            if (long(std::floor((m_Time - m_Range.first) / length)) % 2 != 0) direction = -direction;
        }
        SetEventSync(kEventIndexValid);
        m_EventIndex += direction;
    }
    m_Speed = speed;
    m_EffectiveSpeed = speed;
    RecomputeStopTime();
}

void AnimationState::Fade(bool stopWhenDone, float target, float length) {
    float speed = length > 0.001f ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    const bool keepRunning = IsFading() && std::fabs(m_FadeTarget - target) < 1e-4f &&
                             std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keepRunning) m_FadeSpeed = speed;
    if (std::fabs(m_FadeSpeed) < 1e-4f) m_FadeSpeed = 100000.0f;
    m_FadeTarget = target;
    SetFlag(kFading, true);
    SetFlag(kStopWhenFaded, stopWhenDone);
    SetFlag(kEndFadeStarted, false);
}

void AnimationState::SetWeightImmediate(bool stopWhenDone, float weight) {
    m_Weight = weight;
    SetFlag(kFading, false);
    SetFlag(kEndFadeStarted, false);
    SetFlag(kStopWhenFaded, stopWhenDone);
}

void AnimationState::SetLayer(int layer) {
    m_Layer = layer;
    m_DirtyBits |= kResortStates;
}

bool AnimationState::UpdateFading(float dt, bool jump) {
    m_Weight += m_FadeSpeed * dt;
    const bool done = jump || (m_FadeSpeed > 0.0f && m_Weight > m_FadeTarget) ||
                      (m_FadeSpeed <= 0.0f && m_Weight < m_FadeTarget);
    if (!done) return false;
    m_Weight = m_FadeTarget;
    SetFlag(kFading, false);
    SetFlag(kEndFadeStarted, false);
    if (!HasFlag(kStopWhenFaded)) return false;
    m_StopWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::FireEvents(bool forward, Object* component, bool reverse, float limit, float rangeBound,
                                double timeBase) {
    if (!m_Clip) return true;
    std::vector<AnimationEvent>& events = m_Clip->m_Events;
    const int count = int(events.size());
    if (GetEventSync() == kEventSearchNeeded) {
        int found = -1;
        if (forward) {
            for (int i = 0; i < count && found < 0; ++i)
                if (events[size_t(i)].time >= m_WrappedTime) found = i;
        } else {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (events[size_t(i)].time <= m_WrappedTime) found = i;
        }
        if (found >= 0) {
            m_EventIndex = found;
            SetEventSync(kEventIndexValid);
        } else {
            // Nothing ahead: past the end going forward, before the start going back.
            m_EventIndex = forward ? count : -1;
            SetEventSync(kNoEventAhead);
        }
    }
    if (m_EventIndex < 0) return true;

    const int startSign = SignOf(m_EffectiveSpeed);
    const float startWrapped = m_WrappedTime;
    while (m_Clip && m_EventIndex >= 0 && m_EventIndex < int(m_Clip->m_Events.size())) {
        AnimationEvent& event = m_Clip->m_Events[size_t(m_EventIndex)];
        if (forward ? event.time > limit : event.time < limit) return true;
        const float eventTime = event.time;
        AnimationClip::DispatchEvent(event, this, component);
        // Removed by the handler: it goes after the walk and fires no more.
        if (HasFlag(kDestroyPending)) return false;
        if (GetEventSync() == kEventSearchNeeded) {
            if (SignOf(m_EffectiveSpeed) == startSign || m_WrappedTime != startWrapped) return false;
            // Halted or turned round without moving: back exactly onto the event.
            m_WrappedTime = eventTime;
            m_Time = reverse ? timeBase + double(rangeBound - eventTime) : timeBase + double(eventTime - rangeBound);
            if (m_EffectiveSpeed == 0.0f) {
                SetEventSync(kHaltedOnEvent);
            } else {
                const bool nowForward = (m_EffectiveSpeed > 0.0f) != reverse;
                m_EventIndex += nowForward ? 1 : -1;
                SetEventSync(kEventIndexValid);
            }
            return false;
        }
        m_EventIndex += forward ? 1 : -1;
    }
    return true;
}

bool AnimationState::FireStepEvents(double oldTime, float oldWrapped, float newWrapped, Object* component) {
    const bool forward = m_EffectiveSpeed >= 0.0f;
    const float start = m_Range.first, end = m_Range.second;
    const int eventCount = m_Clip ? int(m_Clip->m_Events.size()) : 0;
    switch (m_WrapMode) {
        case kWrapOnce:
        case kWrapClampForever:
            return FireEvents(forward, component, false, float(m_Time), oldWrapped, oldTime);
        case kWrapLoop: {
            const float unwrapped = oldWrapped + float(m_Time - oldTime);
            if (forward && unwrapped >= end) {
                if (!FireEvents(true, component, false, end, oldWrapped, oldTime)) return false;
                m_EventIndex = 0;
                SetEventSync(kEventIndexValid);
                return FireEvents(true, component, false, newWrapped, newWrapped, m_Time);
            }
            if (!forward && unwrapped < start) {
                if (!FireEvents(false, component, false, start, oldWrapped, oldTime)) return false;
                m_EventIndex = eventCount - 1;
                SetEventSync(kEventIndexValid);
                return FireEvents(false, component, false, newWrapped, newWrapped, m_Time);
            }
            return FireEvents(forward, component, false, newWrapped, oldWrapped, oldTime);
        }
        case kWrapPingPong: {
            const float length = end - start;
            const long oldLeg = long(std::floor((oldTime - start) / length));
            const long newLeg = long(std::floor((m_Time - start) / length));
            const bool oldReversed = (oldLeg % 2) != 0;
            const bool legForward = forward != oldReversed;
            if (oldLeg == newLeg) return FireEvents(legForward, component, oldReversed, newWrapped, oldWrapped, oldTime);
            if (legForward) {
                // Turning at the range end.
                if (!FireEvents(true, component, oldReversed, end, oldWrapped, oldTime)) return false;
                const bool lastAtEnd = eventCount > 0 && m_Clip->m_Events[size_t(eventCount - 1)].time == end;
                m_EventIndex = lastAtEnd ? eventCount - 2 : eventCount - 1;
                SetEventSync(kEventIndexValid);
                return FireEvents(false, component, !oldReversed, newWrapped, newWrapped, m_Time);
            }
            // Turning at the range start.
            if (!FireEvents(false, component, oldReversed, start, oldWrapped, oldTime)) return false;
            const bool firstAtStart = eventCount > 0 && m_Clip->m_Events[0].time == start;
            m_EventIndex = firstAtStart ? 1 : 0;
            SetEventSync(kEventIndexValid);
            return FireEvents(true, component, !oldReversed, newWrapped, newWrapped, m_Time);
        }
        default:
            return FireEvents(forward, component, false, newWrapped, oldWrapped, oldTime);
    }
}

bool AnimationState::UpdateAnimationState(double now, Object* component) {
    const float dt = float(now - m_LastTime);
    m_LastTime = now;
    const float delta = m_EffectiveSpeed * dt;
    bool stopped = false;
    if (delta != 0.0f) {
        const double oldTime = m_Time;
        const float oldWrapped = m_WrappedTime;
        m_Time += delta;
        float t = m_WrappedTime + delta;
        switch (m_WrapMode) {
            case kWrapDefault:
                break;
            case kWrapOnce:
            case kWrapClampForever:
                t = WrapTime(float(m_Time));
                break;
            case kWrapLoop:
                if (t >= m_Range.second || t < m_Range.first) t = WrapTime(float(m_Time));
                break;
            case kWrapPingPong:
                t = WrapTime(float(m_Time));
                break;
            default:
                ErrorString("Unknown wrapMode");
                break;
        }
        bool keep = true;
        if (HasFlag(kHasEvents)) keep = FireStepEvents(oldTime, oldWrapped, t, component);
        if (keep) m_WrappedTime = t;
    }

    if ((m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce) && !HasFlag(kEndFadeStarted)) {
        const float over = m_Speed >= 0.0f ? float(m_Time - double(m_StopTime - m_EndFadeLength))
                                           : float(double(m_StopTime + m_EndFadeLength) - m_Time);
        if (over > 0.0f) {
            Fade(true, 0.0f, m_EndFadeLength);
            SetFlag(kEndFadeStarted, true);
            if (UpdateFading(over, m_EndFadeLength == 0.0f)) stopped = true;
        }
    }
    if (!stopped && IsFading() && UpdateFading(dt, false)) stopped = true;
    return stopped;
}

void AnimationState::OnClipChanged(AnimationClip* clip, AnimationClip::StateList& states) {
    for (ListNode<AnimationState>* node = states.First(); node; node = states.Next(node)) {
        AnimationState* state = node->GetOwner();
        if (clip) {
            state->m_Range = clip->GetRange();
            state->SetFlag(kHasEvents, clip->HasEvents());
        } else {
            state->m_Clip = nullptr;
            state->SetFlag(kHasEvents, false);
        }
        state->m_DirtyBits |= kRebuildCurves;
    }
    if (!clip) states.Clear();
}

void AnimationState::AllocateCurves(int count) {
    ReleaseCurves();
    m_Curves = new const void*[size_t(count > 0 ? count : 0)]();
    SetFlag(kOwnsCurves, true);
}

void AnimationState::ReleaseCurves() {
    if (HasFlag(kOwnsCurves)) delete[] m_Curves;
    m_Curves = nullptr;
    SetFlag(kOwnsCurves, false);
}

void AnimationState::ShareCurvesFrom(AnimationState& other) {
    ReleaseCurves();
    m_Curves = other.m_Curves;
}

void AnimationState::BeginFinalSample() {
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = 0.0001001f;
    SetFlag(kEnabled, true);
}

void AnimationState::EndFinalSample() {
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_Weight = m_SavedWeight;
    SetFlag(kEnabled, false);
}
