#pragma once
// Labels of how many units of an upgrade row the current character owns:
// one written by the game's number format, one as a plain decimal. Each
// refreshes when it is enabled and whenever the row's count changes.
#include <cstdint>

#include "Game/Characters/CharacterUnlocks.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class UpgradeCountLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpgradeCountLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(UpgradeRow, row) = UpgradeRow::Row01;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);

    void Refresh();

protected:
    // The count of the row for the current character.
    int32_t Count() const;

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnUpgradeCountChanged);
    void Awake();
    void OnEnable() { Refresh(); }
    void OnDestroy();
    void OnUpgradeCountChanged(int32_t changed);
};

class UpgradeCountPlainLabel : public UpgradeCountLabel {
    SR_CLASS(UpgradeCountPlainLabel, UpgradeCountLabel);

public:
    void Refresh();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnUpgradeCountChanged);
    void OnEnable() { Refresh(); }
    void OnUpgradeCountChanged(int32_t changed);
};

}  // namespace Game
