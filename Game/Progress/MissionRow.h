#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Progress/Missions.h"
#include "Game/Progress/Mission.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(MissionRowState, int32_t, "", Inactive = 0, Idle = 1, Filling = 2, Completed = 3, Replacing = 4,
              Sliding = 5);

class MissionPanel;

class MissionRow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MissionRow, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;

    SR_NONSERIALIZED_FIELD(sr::Ref<Mission>, mission);
    SR_NONSERIALIZED_FIELD(MissionRowState, state) = MissionRowState::Inactive;
    SR_NONSERIALIZED_FIELD(sr::Ref<StoreItem>, pendingOfferItem);
    SR_NONSERIALIZED_FIELD(float, shownFraction) = 0.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<MissionPanel>, panel);
    SR_NONSERIALIZED_FIELD(float, homeX) = 0.f;
    SR_NONSERIALIZED_FIELD(float, slideDirection) = 0.f;
    SR_NONSERIALIZED_FIELD(float, slideTime) = 0.f;
    SR_FIELD(float, slideDistance) = 2.f;
    SR_FIELD(float, slideDuration) = 1.f;
    SR_FIELD(float, replaceDelay) = 0.5f;
    SR_NONSERIALIZED_FIELD(bool, readOnly) = false;
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressBar);
    SR_FIELD(sr::Ref<Panelkit::UISprite>, icon);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, descriptionLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, slotLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, skipCostLabel);
    SR_FIELD(float, fillDuration) = 0.5f;
    SR_FIELD(GameObjectRef, skipButton);
    SR_FIELD(GameObjectRef, completedMark);
    SR_FIELD(ClipRef, slideSound);
    SR_FIELD(ClipRef, replaceSound);

    void Setup(const sr::Ref<MissionPanel>& owner, const sr::Ref<Mission>& shown, bool isReadOnly);
    void Refresh();
    // True while the row is busy.
    bool Tick();
    MissionRowState get_State() const { return state; }
    void Deactivate() { state = MissionRowState::Inactive; }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSkipPressed);
    SR_METHOD(OnStorePurchaseCompleted);
    void Awake();
    void OnDestroy();
    void OnSkipPressed();
    void OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object> result);

    void ReplaceMission();
    void SlideStep();
    void SetX(float x);
    sr::Coro Fill(float target);
    sr::Coro WaitThenSlide();
};

}  // namespace Game
