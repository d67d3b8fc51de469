#pragma once
// Three small components of the menu screens: the five bonus rewards of the
// daily challenges, an object shown on its first showing only, and parts of
// a screen shown by one of four conditions.
#include <cstdint>

#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The bonus rewards' icons and quantities, filled a frame after start.
class DailyChallengeRewardsPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DailyChallengeRewardsPanel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kSlots = 5;

    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UITexture>>>, rewardIcons);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UILabel>>>, quantityLabels);

    // A quantity below 2 shows no number; without an item the icon stays.
    void SetSlot(int32_t slot, const sr::Ref<StoreItem>& item, int32_t quantity);

private:
    SR_METHOD(Start);
    sr::Coro Start();
};

// Removes its object on every showing after the first; the first showing is
// marked in the save data (written with the next save).
class ShowOnceObject : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ShowOnceObject, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, dismissed) = false;
    SR_FIELD(sr::Ref<System::String>, showOnceId);

    sr::Ref<System::String> get_Key() const;
    void Dismiss();
    void OnCloseRequested(sr::Ref<System::Object>);

private:
    SR_METHOD(Start);
    SR_METHOD(Dismiss);
    SR_METHOD(OnCloseRequested);
    void Start();
};

// 0 never shown; 1 while today's daily challenges are open; 2 with the
// menu's progress flag A; 3 with flag A and not flag B, or while today's
// challenges are open.
SR_ENUM_CLASS(VisibilityMode, int32_t, "", Never = 0, ChallengesOpen = 1, FlagA = 2, FlagAOrChallengesOpen = 3);

// Shows or hides every widget under its object when it is switched on.
class ConditionalVisibility : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ConditionalVisibility, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, mode) = 0;
    SR_FIELD(bool, visible) = false;

    static bool IsVisible(int32_t mode);
    void Evaluate();
    void SetChildrenVisible(bool shown);

private:
    SR_METHOD(OnEnable);
    void OnEnable() { Evaluate(); }
};

}  // namespace Game
