#include "Game/Cameras/CamerasRegistration.h"

#include "Game/Cameras/CameraContentChecks.h"
#include "Game/Cameras/CameraDirector.h"
#include "Game/Cameras/CameraDirectorSwitcher.h"
#include "Game/Cameras/CameraDirectors.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/CameraParts.h"
#include "Game/Cameras/CameraRunReport.h"
#include "Game/Cameras/CameraServices.h"
#include "Game/Cameras/CameraShake.h"
#include "Game/Cameras/GameCamera.h"
#include "Game/Cameras/GlideBackCamera.h"
#include "Game/Cameras/HeroFollowCamera.h"
#include "Game/Cameras/MainCamera.h"
#include "Game/Cameras/MarkerFramedCamera.h"
#include "Game/Cameras/PixelWidthOrthoCamera.h"
#include "Game/Cameras/PosePath.h"
#include "Game/Cameras/PreRunCamera.h"
#include "Game/Cameras/SetPieceCamera.h"
#include "Game/Cameras/Shots.h"
#include "Game/Cameras/SimpleFollowCamera.h"
#include "Game/Cameras/SplineCamera.h"
#include "Game/Cameras/SplineOrbitCamera.h"
#include "Game/Cameras/SpringBossCamera.h"
#include "Game/Cameras/SpringCamera.h"
#include "Game/Cameras/StandardScripts/AxisRotationLimit.h"
#include "Game/Cameras/StandardScripts/CameraControlScripts.h"
#include "Game/Cameras/StandardScripts/FirstPersonMover.h"
#include "Game/Cameras/StandardScripts/JoystickMover.h"
#include "Game/Cameras/StandardScripts/JoystickMovers.h"
#include "Game/Cameras/StandardScripts/LineOfSightZoomCamera.h"
#include "Game/Cameras/StandardScripts/MotionScripts.h"
#include "Game/Cameras/StandardScripts/MouseOrbit.h"
#include "Game/Cameras/StandardScripts/PlayerRelativeMover.h"
#include "Game/Cameras/StandardScripts/RigidbodyMouseDrag.h"
#include "Game/Cameras/StandardScripts/ScreenJoystick.h"
#include "Game/Cameras/StandardScripts/TapToMoveControl.h"
#include "Game/Cameras/StandardScripts/TiltRollControl.h"
#include "Game/Framework/GameStatics.h"
#include "Game/Tween/TweenPath.h"

namespace Game {

void RegisterCamerasClasses(sr::Image* i) {
    AddGameClass<CameraDirector>(i);
    AddGameClass<CameraDirectorSwitcher>(i);
    i->Add<CameraManagerFlags>();
    AddGameClass<CameraLens>(i);
    AddGameClass<CameraManager>(i);
    AddGameClass<CameraRunReport>(i);
    AddGameClass<CameraShake>(i);
    AddGameClass<DeathCamera>(i);
    AddGameClass<DefaultCameraDirector>(i);
    i->Add<DirectorMode>();
    AddGameClass<FarClipOverride>(i);
    AddGameClass<FixedCameraPose>(i);
    AddGameClass<FollowEntrySource>(i);
    AddGameClass<FollowTargetPosition>(i);
    AddGameClass<FollowTargetPositionAlways>(i);
    AddGameClass<GameCamera>(i);
    AddGameClass<GestureGuide>(i);
    AddGameClass<GlideBackCamera>(i);
    AddGameClass<HeroFollowCamera>(i);
    AddGameClass<JumpAttackCamera>(i);
    AddGameClass<MainCamera>(i);
    AddGameClass<MainCamera::SmoothingVelocities>(i);
    AddGameClass<OverlayCamera>(i);
    AddGameClass<ScriptedShotDirector>(i);
    AddGameClass<SelfDestroyingObject>(i);
    AddGameClass<PosePath>(i);
    AddGameClass<PreRunCamera>(i);
    AddGameClass<SetPieceCamera>(i);
    AddGameClass<SimpleFollowCamera>(i);
    AddGameClass<SplineCamera>(i);
    AddGameClass<SplineOrbitCamera>(i);
    i->Add<SplineCameraFlags>();
    AddGameClass<SpringBossCamera>(i);
    AddGameClass<SpringCamera>(i);
    AddGameClass<TutorialStepCameras>(i);
    AddCameraContentChecks();
    // The general camera and motion scripts.
    AddGameClass<AxisRotationLimit>(i);
    AddGameClass<EmptyScriptComponent>(i);
    i->Add<LimitAxis>();
    AddGameClass<MouseOrbit>(i);
    AddGameClass<ObliqueNearPlane>(i);
    AddGameClass<PlanarSmoothFollow>(i);
    AddGameClass<RigidbodyMouseDrag>(i);
    AddGameClass<SmoothFollow>(i);
    AddGameClass<SmoothLookAt>(i);
    AddGameClass<TiltRollControl>(i);
    AddGameClass<TransformFollower>(i);
    AddGameClass<JoystickBoundary>(i);
    AddGameClass<ScreenJoystick>(i);
    AddGameClass<JoystickMover>(i);
    AddGameClass<CameraRelativeMover>(i);
    AddGameClass<FirstPersonMover>(i);
    AddGameClass<PlayerRelativeMover>(i);
    AddGameClass<SideScrollMover>(i);
    i->Add<TapGestureState>();
    AddGameClass<TapToMoveControl>(i);
    AddGameClass<LineOfSightZoomCamera>(i);
    // Camera framing.
    AddGameClass<MarkerFramedCamera>(i);
    AddGameClass<PixelWidthOrthoCamera>(i);
}

}  // namespace Game
