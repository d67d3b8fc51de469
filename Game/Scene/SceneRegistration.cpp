#include "Game/Scene/SceneRegistration.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Scene/Environment/EnvironmentContentChecks.h"
#include "Game/Scene/Environment/EnvironmentPhaseManager.h"
#include "Game/Scene/Environment/EnvironmentRunReport.h"
#include "Game/Scene/Environment/PhaseVisuals.h"
#include "Game/Scene/Environment/PhaseEnvironmentMaterials.h"
#include "Game/Scene/Environment/PhaseTextureBlend.h"
#include "Game/Scene/Environment/PhaseBackdropController.h"
#include "Game/Scene/EnvironmentLoader.h"
#include "Game/Scene/LightingController.h"
#include "Game/Scene/PlanarReflection.h"
#include "Game/Scene/SceneClasses.h"
#include "Game/Scene/SceneComponents.h"
#include "Game/Scene/SceneSetup.h"
#include "Game/Scene/SceneSwitcher.h"
#include "Game/Scene/ScrollComponents.h"
#include "Game/Scene/ScrollingPlane.h"
#include "Game/Scene/WorldTextureScroller.h"

namespace Game {

void RegisterSceneClasses(sr::Image* i) {
    AddGameClass<LightingController>(i);
    AddGameClass<SceneSwitcher>(i);
    AddGameClass<EnvironmentLoader>(i);
    // Scrolling and small scene components.
    AddGameClass<EmptyBehaviour>(i);
    AddGameClass<InertComponent>(i);
    AddGameClass<LocalScrollX>(i);
    AddGameClass<ScrollingPlane>(i);
    AddGameClass<SplineRegistrant>(i);
    AddGameClass<WorldTextureScroller>(i);
    AddGameClass<PlanarReflection>(i);
    AddGameClass<RunStartRecord>(i);
    AddGameClass<EnvironmentPhaseManager>(i);
    AddGameClass<EnvironmentRunReport>(i);
    // The phase visuals: backdrop, texture blend, environment materials.
    AddGameClass<GeneratedMaterialProvider>(i);
    AddGameClass<PhaseBackdropController>(i);
    AddGameClass<PhaseTextureBlend>(i);
    AddGameClass<PhaseEnvironmentSettings>(i);
    AddGameClass<PhaseMaterialValues>(i);
    AddGameClass<EnvironmentLayerMask>(i);
    AddGameClass<PhaseEnvironmentMaterials>(i);
    AddEnvironmentContentChecks();
    // The scene set-up: the clean start, the attachment under a tag and the
    // distant scenery hidden from a camera come near it.
    AddGameClass<SceneResetLoader>(i);
    AddGameClass<TaggedParentAttacher>(i);
    AddGameClass<NearCameraHider>(i);
    AddSceneClasses(i);
}

}  // namespace Game
