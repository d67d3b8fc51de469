#pragma once
#include <cstdint>

#include "Runtime/Core/Objects/GameManager.h"

// One complete view of time.
struct TimeClock {
    double currentTime;
    double previousTime;
    float deltaTime;         // currentTime - previousTime of the last advance
    float smoothDeltaTime;   // exponentially smoothed deltaTime
    float smoothingWeight;   // bias correction of the smoothing: 0 after a restart, tends to 1
    float inverseDeltaTime;  // 1 / deltaTime, or 1 when deltaTime is at most 0.00001
};

// 1 / dt when dt > 0.00001, else 1.
float CalcInverseDeltaTime(float dt);

// The engine's notion of time. Once per frame the player loop advances the
// frame clock from the monotonic clock (Update); then it asks, again and
// again, whether one more fixed step is due (NextFixedStep), and while a step
// runs every reader sees the fixed clock. Time is scaled by the time scale,
// one frame adds at most the maximum allowed timestep (before scaling), and
// three one-shot flags shape the frames after a reset, a level load or a
// pause change. Main thread only.
class TimeManager : public GlobalGameManager, public ITimeManager {
    ORVAN_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    static constexpr float kStandardStep = 0.02f;

    TimeManager(MemoryLabel label, ObjectCreationMode mode);
    ~TimeManager() override;

    // The fixed clock's inverse and smoothed delta from "Fixed Timestep".
    void OnAfterLoad(int mode) override;
    // "Fixed Timestep" clamped to [0.0001, 10]; the maximum raised to at
    // least the fixed timestep.
    void CheckConsistency() override;

    // Advances the frame clock for a new frame.
    virtual void Update();
    // True when one more fixed step is due now; activates the fixed clock
    // for it. False makes the frame clock active again.
    bool NextFixedStep();
    // Starts all clocks from zero.
    void ResetClocks();
    // The first frame after a load keeps the time, the second adds one
    // scaled standard step.
    void OnLevelLoaded();
    // The first frame after the change adds one scaled standard step; the
    // argument is not used.
    void NotePauseChange(bool paused);
    // Stores a scale in [0, 100]; anything else is logged and dropped.
    void SetTimeScale(float scale);
    // Real seconds since the last reset.
    double GetRealtime() const;

    const TimeClock& GetActiveClock() const { return m_ActiveClock; }
    const TimeClock& GetFrameClock() const { return m_FrameClock; }
    const TimeClock& GetFixedClock() const { return m_FixedClock; }
    double GetCurTime() const override { return m_ActiveClock.currentTime; }
    float GetDeltaTime() const override { return m_ActiveClock.deltaTime; }
    float GetSmoothDeltaTime() const override { return m_ActiveClock.smoothDeltaTime; }
    float GetInvDeltaTime() const override { return m_ActiveClock.inverseDeltaTime; }
    double GetTimeSinceLevelLoad() const override { return m_ActiveClock.currentTime + m_LevelStartOffset; }
    float GetFixedDeltaTime() const { return m_FixedClock.deltaTime; }
    void SetFixedDeltaTime(float fixedStep);
    float GetMaximumDeltaTime() const { return m_MaximumAllowedTimestep; }
    void SetMaximumDeltaTime(float maximum) { m_MaximumAllowedTimestep = maximum; }
    float GetTimeScale() const { return m_TimeScale; }
    int GetFrameCount() const override { return m_FrameCounter; }
    int GetRenderFrameCount() const { return m_RenderFrameCounter; }
    bool IsUsingFixedTimeStep() const { return m_InFixedStep; }
    double GetRealtimeAtFrameStart() const { return m_RealtimeAtFrameStart; }
    double GetRealFrameDelta() const { return m_RealFrameDelta; }
    double GetLevelStartOffset() const { return m_LevelStartOffset; }

private:
    void AdvanceTo(double time);
    // deltaTime is set: the inverse and the smoothing follow it.
    void FinishAdvance();

    TimeClock m_FixedClock{};
    TimeClock m_FrameClock{};
    TimeClock m_ActiveClock{};
    bool m_SkipNextAdvance = false;
    bool m_ResumeStepPending = false;
    bool m_FirstFixedStepPending = false;
    int32_t m_FrameCounter = 0;
    int32_t m_RenderFrameCounter = 0;
    double m_ClockOrigin = 0;
    double m_RealClockOrigin = 0;
    double m_LevelStartOffset = 0;
    double m_RealtimeAtFrameStart = 0;
    double m_RealFrameDelta = 0;
    bool m_InFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumAllowedTimestep = 1.0f / 3.0f;
};

// The manager of table slot 7; null before the global managers exist.
TimeManager* GetTimeManager();
