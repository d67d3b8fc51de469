#include "Game/Cameras/CameraContentChecks.h"

#include <string>

#include "Game/Cameras/CameraDirectorSwitcher.h"
#include "Game/Cameras/CameraDirectors.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/HeroFollowCamera.h"
#include "Game/Cameras/MainCamera.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

// The first fault of a camera component, or "".
std::string CameraFault(OrvanEngine::Object* object) {
    if (auto* switcher = dynamic_cast<CameraDirectorSwitcher*>(object)) {
        std::string missing;
        if (switcher->GetComponentInChildren<CameraManager>() == nullptr) missing += " CameraManager";
        if (switcher->GetComponentInChildren<DefaultCameraDirector>() == nullptr) missing += " DefaultCameraDirector";
        if (switcher->GetComponentInChildren<ScriptedShotDirector>() == nullptr) missing += " ScriptedShotDirector";
        return missing.empty() ? "" : "the CameraDirectorSwitcher has no" + missing + " under it";
    }
    auto* shot = dynamic_cast<GameCamera*>(object);
    if (!shot || dynamic_cast<MainCamera*>(object) || dynamic_cast<OverlayCamera*>(object)) return "";
    if (shot->GetComponent<CameraLens>() == nullptr)
        return "the shot " + shot->GetClass()->Name() + " has no CameraLens on its object";
    if (auto* follow = dynamic_cast<HeroFollowCamera*>(object)) {
        if (follow->lookAheadDistance == 0) return "the HeroFollowCamera's lookAheadDistance is 0";
        if (follow->duckLeadTime == 0) return "the HeroFollowCamera's duckLeadTime is 0";
    }
    return "";
}

}  // namespace

void CheckCameraContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        const std::string fault = CameraFault(built.object.get());
        if (!fault.empty()) faults.push_back(DataBuildFault{built.file, built.name, built.line, fault});
    }
}

void AddCameraContentChecks() { GetDataBuildHooks().AddCheck("camera content", &CheckCameraContent); }

}  // namespace Game
