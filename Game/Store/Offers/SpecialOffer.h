#pragma once
// A special offer: a store item the game advertises in a pop-up outside the
// shop while conditions about the player hold, built from one section of
// the downloaded offer list; and the art its pop-up shows.
#include <cstdint>

#include "Game/Save/SaveKeys.h"
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class SpecialOffer : public System::Object {
    SR_CLASS(SpecialOffer, System::Object);

public:
    using StringRef = sr::Ref<System::String>;

    // One bit per condition the offer's section sets.
    SR_FLAGS_CLASS_NESTED(SpecialOfferConditions, int32_t, "", None = 0, MinVersion = 1, MinStatA = 2, MinStatB = 4,
                          MinStatCTens = 8, MinFloatStat = 16, SettingsFlags = 32, StatDRule = 64, OnceOnly = 128);

    SR_NONSERIALIZED_FIELD(StringRef, key);
    SR_NONSERIALIZED_FIELD(StringRef, itemId);
    SR_NONSERIALIZED_FIELD(int32_t, maxShows) = 1;
    SR_NONSERIALIZED_FIELD(SpecialOfferConditions, conditions) = SpecialOfferConditions::None;
    SR_NONSERIALIZED_FIELD(StringRef, displayName);
    SR_NONSERIALIZED_FIELD(bool, onceOnly) = false;
    SR_NONSERIALIZED_FIELD(StringRef, minVersion);
    SR_NONSERIALIZED_FIELD(int32_t, minStatA) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, minStatB) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, minStatCTens) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, minFloatStat) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, requiredSettingsFlags) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, statDRule) = 0;

    SpecialOffer() = default;
    // The offer of the item (its id normalised), read from the section.
    SpecialOffer(const StringRef& item, const sr::Ref<ConfigSection>& section);
    // Null for a section without the item key. A malformed integer or
    // boolean throws FormatException.
    static sr::Ref<SpecialOffer> TryCreate(const sr::Ref<ConfigSection>& section);
    void Parse(const sr::Ref<ConfigSection>& section);
    // Every condition the section set holds for the player now.
    bool IsEligible(const StringRef& offerKey) const;
    void SetCondition(SpecialOfferConditions bits) { conditions = conditions | bits; }
    bool HasConditions(SpecialOfferConditions bits) const { return (conditions & bits) == bits; }
    // Whether the once-only offer of the key was shown: true once its key is
    // in the saved list, false without a list; true while the save data is
    // not loaded, so that no once-only offer shows before it can tell.
    static bool WasShown(const StringRef& offerKey);
    StringRef ToString() const override;
    // The application's version the offers are compared with.
    static StringRef RunningVersion();
};

// The art of one item's pop-up.
class SpecialOfferArt : public System::Object {
    SR_CLASS(SpecialOfferArt, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SpecialOfferArt() = default;
    SpecialOfferArt(StringRef item, StringRef a, StringRef b)
        : itemId(std::move(item)), artA(std::move(a)), artB(std::move(b)) {}
    SR_NONSERIALIZED_FIELD(StringRef, itemId);
    SR_NONSERIALIZED_FIELD(StringRef, artA);
    SR_NONSERIALIZED_FIELD(StringRef, artB);
};

}  // namespace Game
