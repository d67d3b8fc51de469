#include "ScriptAPI/Time.h"

#include "ScriptAPI/InternalCalls.h"

namespace OrvanEngine {

namespace {
#define ORVAN_TIME_CELL(cell, call) constinit InternalCallCell<float()> cell{"OrvanEngine.Time::" call "()"};
ORVAN_TIME_CELL(s_Time, "get_time")
ORVAN_TIME_CELL(s_TimeSinceLevelLoad, "get_timeSinceLevelLoad")
ORVAN_TIME_CELL(s_UnscaledTime, "get_unscaledTime")
ORVAN_TIME_CELL(s_UnscaledDeltaTime, "get_unscaledDeltaTime")
ORVAN_TIME_CELL(s_FixedDeltaTime, "get_fixedDeltaTime")
ORVAN_TIME_CELL(s_MaximumDeltaTime, "get_maximumDeltaTime")
ORVAN_TIME_CELL(s_SmoothDeltaTime, "get_smoothDeltaTime")
ORVAN_TIME_CELL(s_TimeScale, "get_timeScale")
ORVAN_TIME_CELL(s_RealtimeSinceStartup, "get_realtimeSinceStartup")
#undef ORVAN_TIME_CELL
constinit InternalCallCell<void(float)> s_SetTimeScale{"OrvanEngine.Time::set_timeScale(System.Single)"};
constinit InternalCallCell<int32_t()> s_FrameCount{"OrvanEngine.Time::get_frameCount()"};
}  // namespace

float Time::get_time() { return s_Time(); }
float Time::get_timeSinceLevelLoad() { return s_TimeSinceLevelLoad(); }
float Time::get_deltaTime() { return InternalCalls::Time_DeltaTime(); }
float Time::get_unscaledTime() { return s_UnscaledTime(); }
float Time::get_unscaledDeltaTime() { return s_UnscaledDeltaTime(); }
float Time::get_fixedDeltaTime() { return s_FixedDeltaTime(); }
float Time::get_maximumDeltaTime() { return s_MaximumDeltaTime(); }
float Time::get_smoothDeltaTime() { return s_SmoothDeltaTime(); }
float Time::get_timeScale() { return s_TimeScale(); }
void Time::set_timeScale(float scale) { s_SetTimeScale(scale); }
int32_t Time::get_frameCount() { return s_FrameCount(); }
float Time::get_realtimeSinceStartup() { return s_RealtimeSinceStartup(); }

}  // namespace OrvanEngine
