#include "Game/Cameras/CameraDirectors.h"

#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/CameraServices.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"

namespace Game {

int32_t TutorialStepCameras::GetCameraMode(int32_t index) {
    if (const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance(); sequencer != nullptr)
        if (const sr::Ref<SequenceStep> step = sequencer->GetStep(index); step != nullptr) return step->cameraMode;
    throw sr::Error<System::NullReferenceException>("no tutorial step " + std::to_string(index));
}

void ScriptedShotDirector::PlayGlideBack(const sr::Ref<OrvanEngine::Transform>& lookTarget, float duration) {
    const sr::Ref<CameraManager> run = CameraManager::get_Instance();
    if (rig == nullptr || run == nullptr || glideBackCamera == nullptr)
        throw sr::Error<System::NullReferenceException>("ScriptedShotDirector: a glide back needs the rig, the run "
                                                        "director and its glide shot");
    glideBackCamera->Setup(rig->get_Current(), run->get_requestedCamera(), lookTarget, duration);
    Request(glideBackCamera, kGlideBlendTime);
}

}  // namespace Game
