#pragma once
#include <cstdint>
#include <string>

#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The scene's introduction, which the panels announce their objects to.
class SceneIntroController : public Singleton<SceneIntroController> {
    SR_CLASS(SceneIntroController, Singleton<SceneIntroController>);

public:
    SR_NONSERIALIZED_FIELD(int32_t, announced) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Object>, lastAnnounced);
    SR_METHOD(AnnounceObject);
    void AnnounceObject(const sr::Ref<System::Object>& object) {
        ++announced;
        lastAnnounced = object;
    }
};

}  // namespace Game
