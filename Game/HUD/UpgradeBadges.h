#pragma once
#include <cstdint>

#include "Game/HUD/HudElement.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// Up to four badges of the current character's powerup upgrades, shown at
// a run's reset (not while the first-run tutorial is in play) and hidden
// three seconds of enabled steps later. Game setting 20 drops the first.
class UpgradeBadges : public HudElement {
    SR_CLASS(UpgradeBadges, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    static constexpr int32_t kEnabled = 2;
    static constexpr int32_t kBadge1 = 4;
    static constexpr int32_t kBadge2 = 32;
    static constexpr int32_t kBadge3 = 8;
    static constexpr int32_t kBadge4 = 16;
    static constexpr float kShowTime = 3.f;

    UpgradeBadges() = default;
    UpgradeBadges(ObjectRef badge1, ObjectRef badge2, ObjectRef badge3, ObjectRef badge4);

    void Build() override;
    void Step() override;
    void SetEnabled(bool enabled) override;
    void ResetForRun() override { Refresh(); }
    void Refresh();
    bool IsShown(int32_t bits) const { return (state & bits) == bits; }
    void HideLater(bool which);
    void RefreshFirst(bool value);
    void ApplySetting();

private:
    SR_METHOD(OnBadgeHideLater);
    SR_METHOD(OnBadgeRefreshFirst);
    SR_METHOD(OnSettingsLoaded);
    void OnBadgeHideLater(bool which) { HideLater(which); }
    void OnBadgeRefreshFirst(bool value) { RefreshFirst(value); }
    void OnSettingsLoaded() { ApplySetting(); }
    void ToggleBadge(int32_t badge);
    void Apply(int32_t badge, int32_t row);
    ObjectRef& BadgeAt(int32_t badge);
    float& TimerAt(int32_t badge);
    static int32_t BitOf(int32_t badge);

    SR_NONSERIALIZED_FIELD(ObjectRef, badge1);
    SR_NONSERIALIZED_FIELD(ObjectRef, badge2);
    SR_NONSERIALIZED_FIELD(ObjectRef, badge3);
    SR_NONSERIALIZED_FIELD(ObjectRef, badge4);
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
    SR_NONSERIALIZED_FIELD(float, timer1) = 0.f;
    SR_NONSERIALIZED_FIELD(float, timer2) = 0.f;
    SR_NONSERIALIZED_FIELD(float, timer3) = 0.f;
    SR_NONSERIALIZED_FIELD(float, timer4) = 0.f;
};

}  // namespace Game
