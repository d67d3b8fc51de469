#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Menus/MenuCamera.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Moves the menu camera between the "From" and "To" focus targets of a
// stage; in state 1 it points the camera at its own stage.
class MenuCameraFocus : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuCameraFocus, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view FocusNameFrom = "From";
    static constexpr std::string_view FocusNameTo = "To";

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Stage);
    SR_FIELD(float, BlendTime) = 1.f;

    // The stage's first focus target whose object's name holds "From"
    // (which 0) or "To" (which 1), or null.
    static sr::Ref<CameraFocusTarget> FindFocusTarget(const sr::Ref<OrvanEngine::GameObject>& stage, int32_t which);
    static bool CameraIsBusy() { return MenuCamera::IsBusy(); }
    void set_BlendTime(float value) { BlendTime = value; }
    void StartFocus(const sr::Ref<OrvanEngine::GameObject>& stage, int32_t first, int32_t second, int32_t direction);

    SR_METHOD(OnGameFlowStateSettled);
    void OnGameFlowStateSettled(GameFlowState state);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();
    sr::Coro FocusTask(sr::Ref<OrvanEngine::GameObject> stage, int32_t first, int32_t second, int32_t direction);
};

}  // namespace Game
