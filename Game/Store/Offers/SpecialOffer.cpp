#include "Game/Store/Offers/SpecialOffer.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Store/Store.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/StringBuilder.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace Game {

using Conditions = SpecialOffer::SpecialOfferConditions;

namespace {

// The section keys, looked up in this order after the item key.
constexpr std::string_view kItemKey = "item";
constexpr std::string_view kKeys[] = {"key",          "maxshows",      "minversion", "minstata",
                                      "minstatb",     "minstattens",   "minfloatstat", "settingsgroup",
                                      "statdrule",    "onceonly",      "displayname"};
constexpr Conditions kConditionOfKey[] = {Conditions::None,         Conditions::None,         Conditions::MinVersion,
                                          Conditions::MinStatA,     Conditions::MinStatB,     Conditions::MinStatCTens,
                                          Conditions::MinFloatStat, Conditions::SettingsFlags, Conditions::StatDRule,
                                          Conditions::OnceOnly,     Conditions::None};

int32_t StrictInt(const sr::Ref<ConfigEntry>& entry) {
    int32_t value = 0;
    if (!ConfigParser::TryGetInt(entry, value))
        throw sr::Error<System::FormatException>("An offer's value is not an integer.");
    return value;
}

bool StrictBool(const sr::Ref<ConfigEntry>& entry) {
    const sr::Ref<System::String> text = entry->value != nullptr ? sr::ToLowerInvariant(entry->value->Trim().get()) : nullptr;
    if (text != nullptr && text == "true") return true;
    if (text != nullptr && text == "false") return false;
    throw sr::Error<System::FormatException>("An offer's value is not a boolean.");
}

}  // namespace

SpecialOffer::SpecialOffer(const StringRef& item, const sr::Ref<ConfigSection>& section) : itemId(Store::NormaliseId(item)) {
    Store::GetItemEntry(itemId, true);  // refreshes the store's base and variant marks of the item
    Parse(section);
}

sr::Ref<SpecialOffer> SpecialOffer::TryCreate(const sr::Ref<ConfigSection>& section) {
    if (section == nullptr) return nullptr;
    const sr::Ref<ConfigEntry> item = ConfigParser::FindKey(section->entries, sr::Str(kItemKey));
    if (item == nullptr || item->value == nullptr) return nullptr;
    return sr::New<SpecialOffer>(item->value, section);
}

void SpecialOffer::Parse(const sr::Ref<ConfigSection>& section) {
    for (int32_t k = 0; k < int32_t(std::size(kKeys)); ++k) {
        const sr::Ref<ConfigEntry> entry = ConfigParser::FindKey(section->entries, sr::Str(kKeys[k]));
        if (entry == nullptr) continue;
        switch (k) {
            case 0: key = entry->value; break;
            case 1: maxShows = StrictInt(entry); break;
            case 2:
                minVersion = entry->value;
                if (VersionUtil::IsValidVersion(minVersion)) SetCondition(Conditions::MinVersion);
                break;
            case 3: minStatA = StrictInt(entry); break;
            case 4: minStatB = StrictInt(entry); break;
            case 5: minStatCTens = StrictInt(entry); break;
            case 6: minFloatStat = StrictInt(entry); break;
            case 7: requiredSettingsFlags = StrictInt(entry); break;
            case 8: statDRule = StrictInt(entry); break;
            case 9: onceOnly = StrictBool(entry); break;
            case 10: displayName = entry->value; break;
        }
        if (k >= 3 && k <= 9) SetCondition(kConditionOfKey[k]);
    }
}

bool SpecialOffer::IsEligible(const StringRef& offerKey) const {
    if (HasConditions(Conditions::MinVersion) && VersionUtil::CompareVersions(RunningVersion(), minVersion, 2) == 2)
        return false;
    if (HasConditions(Conditions::MinStatA) && PlayerStats::GetStat(0) < minStatA) return false;
    if (HasConditions(Conditions::MinStatB) && PlayerStats::GetStat(73) < minStatB) return false;
    if (HasConditions(Conditions::MinStatCTens) && PlayerStats::GetStat(77) < minStatCTens * 10) return false;
    if (HasConditions(Conditions::MinFloatStat) && static_cast<int32_t>(PlayerStats::GetStatFloat(0)) < minFloatStat)
        return false;
    if (HasConditions(Conditions::SettingsFlags) && GameSettings::get_Flags() != requiredSettingsFlags) return false;
    if (HasConditions(Conditions::StatDRule)) {
        const int32_t stat = PlayerStats::GetStat(90);
        if (statDRule == 0 && stat > 0) return false;
        if (statDRule > 0 && stat == 0) return false;
    }
    if (HasConditions(Conditions::OnceOnly) && onceOnly && WasShown(offerKey)) return false;
    return true;
}

bool SpecialOffer::WasShown(const StringRef& offerKey) {
    if (!SaveData::get_IsLoaded()) return true;
    const StringRef list = SaveData::get_Root()->GetString(sr::Str(SaveKeys::OffersShownKey));
    if (list == nullptr) return false;
    for (const StringRef& part : *list->Split(u','))
        if (offerKey != nullptr && System::String::Equals(part, offerKey, System::StringComparison::Ordinal)) return true;
    return false;
}

SpecialOffer::StringRef SpecialOffer::ToString() const {
    const sr::Ref<System::Text::StringBuilder> text = sr::New<System::Text::StringBuilder>();
    text->Append(sr::Str("offer "))->Append(itemId)->Append(sr::Str(" shows "))->Append(maxShows);
    text->Append(sr::Str(" name "))->Append(displayName != nullptr ? displayName : sr::Str("-"));
    if (HasConditions(Conditions::MinVersion)) text->Append(sr::Str(" version>="))->Append(minVersion);
    if (HasConditions(Conditions::MinStatA)) text->Append(sr::Str(" stat0>="))->Append(minStatA);
    if (HasConditions(Conditions::MinStatB)) text->Append(sr::Str(" stat73>="))->Append(minStatB);
    if (HasConditions(Conditions::MinStatCTens)) text->Append(sr::Str(" stat77>="))->Append(minStatCTens * 10);
    if (HasConditions(Conditions::MinFloatStat)) text->Append(sr::Str(" float0>="))->Append(minFloatStat);
    if (HasConditions(Conditions::SettingsFlags)) text->Append(sr::Str(" group="))->Append(requiredSettingsFlags);
    if (HasConditions(Conditions::StatDRule)) text->Append(sr::Str(" stat90rule="))->Append(statDRule);
    if (HasConditions(Conditions::OnceOnly)) text->Append(sr::Str(" once="))->Append(onceOnly);
    return text->ToString();
}

SpecialOffer::StringRef SpecialOffer::RunningVersion() {
    return ConfigParser::applicationVersion != nullptr ? ConfigParser::applicationVersion
                                                        : sr::Str(Names::ApplicationVersion);
}

}  // namespace Game
