#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Beside the rig's engine Camera: counts the frames it draws in the run
// summary and, in a run, tells where each was drawn from.
class CameraRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraRunReport, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(OnPostRender);
    void OnPostRender();
    void ReportPlace();
};

}  // namespace Game
