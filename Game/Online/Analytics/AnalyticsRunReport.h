#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Puts the relay's events in the run summary for a headless run, under
// Names::RelaySummaryKey, each line as the relay recorded it, and the ads
// plug-in's entry points the ads binding reached, under
// Names::AdsCallsSummaryKey, and each change of the analytics context by
// its name under Names::ContextSummaryKey: checked every frame and once
// more as the object goes. The lines read are taken off the bindings'
// lists, with or without a summary, so the lists hold only what is new.
class AnalyticsRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AnalyticsRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(LateUpdate);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnDestroy);
    void LateUpdate() { Report(); }
    void OnApplicationPause(bool) { Report(); }
    void OnDestroy() { Report(); }

private:
    void Report();
    SR_PRIVATE_FIELD(int32_t, reportedContext) = -1;
};

}  // namespace Game
