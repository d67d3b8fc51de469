#pragma once
#include <cstdint>

#include "Game/Menus/PresentationServices.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Whether one store offer may pop up now: once the player has played
// enough, then every `interval` occasions, at most `maxShows` times (unless
// without limit), only online and while every item of the offer can still
// be bought. The showings are counted in the save data.
class OfferPromptRule : public System::Object {
    SR_CLASS(OfferPromptRule, System::Object);
    SR_SERIALIZABLE();

public:
    OfferPromptRule();

    SR_FIELD(sr::Ref<PromoOffer>, offer);
    SR_FIELD(int32_t, minRuns) = 5;
    SR_FIELD(int32_t, interval) = 1;
    SR_FIELD(bool, showWithoutLimit) = false;
    SR_FIELD(int32_t, maxShows) = 10;
    SR_FIELD(bool, useConfig) = true;
    SR_FIELD(sr::Ref<System::String>, configId);
    SR_NONSERIALIZED_FIELD(bool, exhausted) = false;
    SR_NONSERIALIZED_FIELD(int32_t, shownCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, countdown) = 0;

    // `statistic` is the player's first statistic (the runs played).
    bool ShouldShow(int32_t statistic);
    void MarkShown();
    void ApplyConfig();
    static sr::Ref<PromoOffer> GetOffer(const sr::Ref<OfferPromptRule>& rule) { return rule->offer; }
    sr::Ref<System::String> get_SaveKey() const;
    // Every item id of the offer that is not empty names a store entry that
    // can be bought.
    bool ItemsPurchasable() const;
};

}  // namespace Game
