#pragma once
// The post-run screens' loadout hint: a hint object with a counted text in
// place of the normal object, while the player owns units of at least
// three of the five loadout item rows and has not dismissed the hint. The
// dismissal is saved with the game.
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace LoadoutHintNames {
inline constexpr std::string_view OneText = "LoadoutHintOne";    // "{0}" is the count
inline constexpr std::string_view ManyText = "LoadoutHintMany";
}  // namespace LoadoutHintNames

class LoadoutItemsHint : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LoadoutItemsHint, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, normalObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, hintObject);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, countLabel);
    SR_STATIC_FIELD(bool, dismissed);

    void Show(int32_t count);
    static void Dismiss() { dismissed = true; }
    static bool get_Dismissed() { return dismissed; }
    bool IsNormalShown() const;
    // More than two of the five loadout rows hold units for the current
    // character.
    static bool HasEnoughItems();
    void Load(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnDestroy();
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
    void ShowNormal(bool normal);
};

}  // namespace Game
