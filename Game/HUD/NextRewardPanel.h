#pragma once
#include <string_view>

#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// The next map reward from the distance the player has run in all: the bar
// between the previous and the next reward, the reward's text (beside its
// icon when it has one) and the character's portrait; the reward and its
// bar again each time the map's reveal moves on to another stage, whose
// rewards it then counts.
class NextRewardPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NextRewardPanel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UITexture>, rewardIcon);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, portrait);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, iconLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, plainLabel);
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, rewardBar);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, defaultPortrait);

    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnStageChanged);
    void Start();
    void OnDestroy();
    void OnStageChanged(sr::Ref<System::Object> stage);

private:
    void ShowReward(float distance);
    void ShowPortrait();
};

}  // namespace Game
