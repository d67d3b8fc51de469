#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/PickupPopups.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Short-lived amounts rising beside the hero on the HUD, made once from a
// template and reused in turn. A second amount with the same icon within
// two seconds is added to a young popup instead of opening a new one. They
// appear only while InRunHudPanel::HudEnabled.
class PickupPopupPool : public HudElement {
    SR_CLASS(PickupPopupPool, HudElement);

public:
    using PopupArray = sr::Array<sr::Ref<PickupPopup>>;
    static constexpr float kMergeWindow = 2.f;
    // A popup opens at the hero's projected point, kept this far (fractions
    // of the view) inside the screen's edges.
    static constexpr float kAnchorMarginX = 0.1f, kAnchorMarginY = 0.15f;

    PickupPopupPool() = default;
    PickupPopupPool(sr::Ref<OrvanEngine::GameObject> popupTemplate, int32_t poolSize,
                    sr::Ref<OrvanEngine::AnimationCurve> speedCurve, sr::Ref<System::String> anchorName,
                    float lifetime, float anchorYOffset, OrvanEngine::Color plainColour,
                    OrvanEngine::Color iconColour);

    void Build() override;
    void Step() override;
    void ResetForRun() override { Reset(); }
    void Reset();
    OrvanEngine::Vector3 UpdateAnchor();
    OrvanEngine::Vector3 GetAnchorPosition(const sr::Ref<System::String>& name, float yOffset);
    void ShowIconAmount(int32_t amount, int32_t iconIndex, bool scaleByAmount);
    void ShowBonusAmount(int32_t amount);
    void Open(int32_t amount, const sr::Ref<System::String>& iconName, bool bonus, bool scaleByAmount);

    sr::Ref<PickupPopup> GetPopup(int32_t index) const { return (*popups)[index]; }
    int32_t get_Count() const { return popups.get() != nullptr ? popups->Length() : 0; }
    int32_t get_Cursor() const { return cursor; }
    HudCameras& Cameras() { return *cameras; }

private:
    SR_METHOD(OnPickupAmount);
    SR_METHOD(OnBonusAmount);
    void OnPickupAmount(int32_t amount, int32_t iconIndex, bool scaleByAmount) {
        ShowIconAmount(amount, iconIndex, scaleByAmount);
    }
    void OnBonusAmount(int32_t amount) { ShowBonusAmount(amount); }
    void BuildPool(const sr::Ref<OrvanEngine::GameObject>& popupTemplate, int32_t size);
    sr::Ref<PickupPopup> FindMergeable(const sr::Ref<System::String>& iconName) const;
    sr::Ref<PickupPopup> OpenNew(int32_t amount);
    void ApplyIcon(const sr::Ref<PickupPopup>& popup, const sr::Ref<System::String>& iconName, bool scaleByAmount);
    void ApplyText(const sr::Ref<PickupPopup>& popup, const sr::Ref<System::String>& iconName, bool bonus);
    void Free(const sr::Ref<PickupPopup>& popup);

    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, popupTemplate);
    SR_NONSERIALIZED_FIELD(sr::Ref<PopupArray>, popups);
    SR_NONSERIALIZED_FIELD(int32_t, poolSize) = 3;
    SR_NONSERIALIZED_FIELD(int32_t, cursor) = 0;
    SR_NONSERIALIZED_FIELD(float, lifetime) = 3.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, speedCurve);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, anchorName);
    SR_NONSERIALIZED_FIELD(float, anchorYOffset) = 0.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Color, plainColour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Color, iconColour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    SR_NONSERIALIZED_FIELD(float, lastOpenRealtime) = -1000.f;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, anchorPosition) = OrvanEngine::Vector3(0.f, 0.f, 0.f);
    SR_NONSERIALIZED_FIELD(sr::Ref<HudCameras>, cameras) = sr::New<HudCameras>();
};

}  // namespace Game
