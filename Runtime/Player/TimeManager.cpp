#include "Runtime/Player/TimeManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Player/PlatformQueries.h"
#include "Runtime/Player/Services/CoreServices.h"

namespace {
// The constants of the comparisons, as the single-precision values widen.
constexpr float kMinimumFrameAdvance = 0.00001f;
constexpr float kInverseDeltaThreshold = 0.00001f;
}  // namespace

float CalcInverseDeltaTime(float dt) { return dt > kInverseDeltaThreshold ? 1.0f / dt : 1.0f; }

TimeManager::TimeManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    m_FixedClock.deltaTime = 0.02f;
    ResetClocks();
}

TimeManager::~TimeManager() = default;

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedClock.deltaTime, "Fixed Timestep", kMetaFlagPlainField);
    transfer.Transfer(m_MaximumAllowedTimestep, "Maximum Allowed Timestep", kMetaFlagPlainField);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kMetaFlagPlainField);
}

ORVAN_DEFINE_TRANSFER(TimeManager)

void TimeManager::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    m_FixedClock.inverseDeltaTime = 1.0f / m_FixedClock.deltaTime;
    m_FixedClock.smoothDeltaTime = m_FixedClock.deltaTime;
}

void TimeManager::CheckConsistency() {
    Super::CheckConsistency();
    m_FixedClock.deltaTime = std::clamp(m_FixedClock.deltaTime, 0.0001f, 10.0f);
    m_MaximumAllowedTimestep = std::max(m_MaximumAllowedTimestep, m_FixedClock.deltaTime);
}

void TimeManager::SetFixedDeltaTime(float fixedStep) {
    m_FixedClock.deltaTime = fixedStep;
    CheckConsistency();
    m_FixedClock.inverseDeltaTime = 1.0f / m_FixedClock.deltaTime;
}

void TimeManager::FinishAdvance() {
    TimeClock& c = m_FrameClock;
    c.inverseDeltaTime = CalcInverseDeltaTime(c.deltaTime);
    c.smoothingWeight = c.smoothingWeight * 0.8f + 0.2f;
    const float k = 0.2f / c.smoothingWeight;
    c.smoothDeltaTime = (1.0f - k) * c.smoothDeltaTime + k * c.deltaTime;
    m_ActiveClock = m_FrameClock;
}

void TimeManager::AdvanceTo(double time) {
    m_FrameClock.previousTime = m_FrameClock.currentTime;
    m_FrameClock.currentTime = time;
    m_FrameClock.deltaTime = float(time - m_FrameClock.previousTime);
    FinishAdvance();
    // The next measured frame continues from here.
    m_ClockOrigin = GetTimeSinceStartup() - m_FrameClock.currentTime;
}

void TimeManager::Update() {
    ++m_FrameCounter;
    ++m_RenderFrameCounter;

    if (m_SkipNextAdvance) {
        m_SkipNextAdvance = false;
        return;
    }

    if (m_ResumeStepPending) {
        m_ResumeStepPending = false;
        const float step = m_TimeScale * kStandardStep;
        AdvanceTo(m_FrameClock.currentTime + double(step));
        // Smoothing restarts at the next frame.
        m_FrameClock.smoothingWeight = 0.0f;
        m_ActiveClock.smoothingWeight = 0.0f;
        return;
    }

    const double now = GetTimeSinceStartup();
    const double elapsed = now - m_ClockOrigin;
    const double real = now - m_RealClockOrigin;
    m_RealFrameDelta = real - m_RealtimeAtFrameStart;
    m_RealtimeAtFrameStart = real;
    const double d = elapsed - m_FrameClock.currentTime;

    if (d > double(m_MaximumAllowedTimestep)) {
        AdvanceTo(m_FrameClock.currentTime + double(m_MaximumAllowedTimestep * m_TimeScale));
    } else if (d < double(kMinimumFrameAdvance)) {
        AdvanceTo(m_FrameClock.currentTime + double(m_TimeScale * kMinimumFrameAdvance));
    } else if (std::fabs(m_TimeScale - 1.0f) < 0.000001f) {
        // Game time follows real time exactly: the origin stays.
        m_FrameClock.previousTime = m_FrameClock.currentTime;
        m_FrameClock.currentTime = elapsed;
        m_FrameClock.deltaTime = float(d);
        FinishAdvance();
    } else {
        AdvanceTo(m_FrameClock.currentTime + double(float(d) * m_TimeScale));
    }
}

bool TimeManager::NextFixedStep() {
    const double next = m_FixedClock.currentTime + double(m_FixedClock.deltaTime);
    if (next <= m_FrameClock.currentTime || m_FirstFixedStepPending) {
        m_FixedClock.previousTime = m_FixedClock.currentTime;
        // The first step after a reset runs at the fixed clock's time.
        if (!m_FirstFixedStepPending) m_FixedClock.currentTime = next;
        m_ActiveClock = m_FixedClock;
        m_InFixedStep = true;
        m_FirstFixedStepPending = false;
        return true;
    }
    m_ActiveClock = m_FrameClock;
    m_InFixedStep = false;
    return false;
}

void TimeManager::ResetClocks() {
    m_FixedClock.currentTime = m_FixedClock.previousTime = 0.0;
    m_FrameClock.currentTime = m_FrameClock.previousTime = 0.0;
    m_FrameClock.deltaTime = 0.02f;
    m_FrameClock.inverseDeltaTime = 50.0f;
    m_FrameClock.smoothDeltaTime = 0.0f;
    m_FrameClock.smoothingWeight = 0.0f;
    m_FixedClock.inverseDeltaTime = 1.0f / m_FixedClock.deltaTime;
    m_ActiveClock = m_FrameClock;
    m_SkipNextAdvance = true;
    m_ResumeStepPending = true;
    m_FirstFixedStepPending = true;
    m_FrameCounter = 0;
    m_RenderFrameCounter = 0;
    m_ClockOrigin = m_RealClockOrigin = GetTimeSinceStartup();
    m_LevelStartOffset = 0.0;
    m_RealtimeAtFrameStart = 0.0;
    m_RealFrameDelta = 0.0;
}

void TimeManager::OnLevelLoaded() {
    m_LevelStartOffset = -m_FrameClock.currentTime;
    m_SkipNextAdvance = true;
    m_ResumeStepPending = true;
}

void TimeManager::NotePauseChange(bool) { m_ResumeStepPending = true; }

void TimeManager::SetTimeScale(float scale) {
    if (scale >= 0.0f && scale <= 100.0f) {
        m_TimeScale = scale;
        return;
    }
    LogMessage("Time.timeScale is out of range. Needs to be between 0 and 100.", 0, "", 0, kLogError, 0, 0);
}

double TimeManager::GetRealtime() const { return GetTimeSinceStartup() - m_RealClockOrigin; }

TimeManager* GetTimeManager() {
    // A placeholder answers class 5 as well; only the real class will do.
    // Every script clock reads through here, and a dynamic_cast compares
    // type names along the class tree each time: the answer depends on the
    // manager's dynamic type alone, so the last type seen is kept with it
    // (the low bit of its type_info's address, which is aligned).
    static std::atomic<uintptr_t> s_LastType{0};
    Object* manager = GetCoreServices().GetManagerByIndex(ICoreServices::kTimeManagerSlot);
    if (!manager) return nullptr;
    const uintptr_t type = reinterpret_cast<uintptr_t>(&typeid(*manager));
    const uintptr_t last = s_LastType.load(std::memory_order_relaxed);
    if ((last & ~uintptr_t(1)) == type) return (last & 1) ? static_cast<TimeManager*>(manager) : nullptr;
    TimeManager* time = dynamic_cast<TimeManager*>(manager);
    if (!time || time == static_cast<TimeManager*>(manager))
        s_LastType.store(type | (time ? 1 : 0), std::memory_order_relaxed);
    return time;
}

ORVAN_DEFINE_OBJECT_PRODUCE(TimeManager)
