#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Beside the rig's engine Camera: counts the frames it draws in the run
// summary and, in a run, tells where each was drawn from; "camera
// directors" lists, as "frame=N Run", "Default" or "ScriptedShot", each
// change of the director that films.
class CameraRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraRunReport, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(OnPostRender);
    void OnPostRender();
    void ReportPlace();
    void ReportDirector();

    SR_PRIVATE_FIELD(int32_t, lastMode) = -1;
};

}  // namespace Game
