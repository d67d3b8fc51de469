#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// A schedule record: its card is shown once the player has played
// minRuns runs, then again after each cool-down of choices, at most
// showLimit times unless unlimited. The show count is kept in the save.
class PromoSchedule : public System::Object {
    SR_CLASS(PromoSchedule, System::Object);
    SR_SERIALIZABLE();

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StringRef, name);
    SR_FIELD(sr::Ref<PromoCard>, card);
    SR_FIELD(int32_t, minRuns) = 3;
    SR_FIELD(int32_t, cooldown) = 3;
    SR_FIELD(int32_t, showLimit) = 3;
    SR_FIELD(bool, unlimited) = false;
    SR_NONSERIALIZED_FIELD(int32_t, shown) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, cooldownLeft) = 0;
    SR_NONSERIALIZED_FIELD(bool, exhausted) = false;

    // Counts the cool-down down by one (once the card has been shown).
    bool IsDue(int32_t runs);
    void MarkShown();
    void ApplyConfig();
    void Load(const sr::Ref<SaveDataSection>& root);
    void Save() const;

private:
    StringRef Key(std::string_view suffix) const;
    bool ItemsUsable() const;
};

}  // namespace Game
