// The record's construction and the reading of its descriptor.
#include "Game/Online/ContentPacks/PlayerRecord.h"

#include <string>

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Framework/Names.h"
#include "Game/Utilities/GameUtil.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

// Why a descriptor cannot be read to its end.
struct Unreadable {
    std::string why;
};

StringRef RecordTextOf(const sr::Ref<ConfigEntry>& entry) {
    StringRef text;
    ConfigParser::TryGetString(entry, text);
    return text;
}

// A decimal whole number, white space around it and a leading sign allowed.
bool ReadWhole(const StringRef& text, int32_t& value) {
    value = 0;
    return text.get() != nullptr &&
           System::Int32::TryParse(text.get(), System::Globalization::NumberStyles::Integer,
                                   System::Globalization::CultureInfo::get_InvariantCulture().get(), value);
}

// The number of a present key; the key's absence leaves the value. Any
// other text cannot be read.
void ReadNumber(const PlayerRecord::Sections& configuration, std::string_view key, int32_t& field) {
    const sr::Ref<ConfigEntry> entry = PlayerRecord::FindValue(configuration, Names::DescriptorSection, key);
    if (entry.get() == nullptr) return;
    const StringRef text = RecordTextOf(entry);
    if (!ReadWhole(text, field)) throw Unreadable{std::string(key) + " = " + (text ? text->ToUtf8() : "")};
}

StringRef ReadText(const PlayerRecord::Sections& configuration, std::string_view key) {
    return RecordTextOf(PlayerRecord::FindValue(configuration, Names::DescriptorSection, key));
}

// The source a part names, its name and separator taken out of it.
PackItemSource TakeSource(StringRef& part, std::string_view listKey) {
    for (PackItemSource source : {PackItemSource::CatalogueItem, PackItemSource::ScriptedItem}) {
        const StringRef name = sr::EnumToString(source);
        if (!part->Contains(name)) continue;
        part = part->Replace(name + sr::Str(Names::DescriptorNameSeparator), nullptr);
        return source;
    }
    throw Unreadable{std::string(listKey) + " part \"" + part->ToUtf8() + "\" names no item source"};
}

sr::Ref<sr::Array<StringRef>> SplitAt(const StringRef& text, std::string_view separator) {
    return text->Split(separator[0]);
}

// The value of a member name, or one that differs from it in letter case
// only; the default for anything else (numbers too).
template<class E>
E ReadEnum(const StringRef& text, E fallback) {
    if (text.get() == nullptr || text->Length() == 0) return fallback;
    const auto names = sr::EnumGetNames<E>();
    const auto values = sr::EnumGetValues<E>();
    for (int32_t i = 0; i < names->Length(); ++i)
        if ((*names)[i] == text) return (*values)[i];
    const StringRef lower = sr::ToLower(text.get());
    for (int32_t i = 0; i < names->Length(); ++i)
        if (sr::ToLower((*names)[i].get()) == lower) return (*values)[i];
    return fallback;
}

void ReadItems(const PlayerRecord::Sections& configuration, PlayerRecord& record) {
    const sr::Ref<ConfigEntry> entry = PlayerRecord::FindValue(configuration, Names::DescriptorSection,
                                                               Names::DescriptorItemsKey);
    if (entry.get() == nullptr) return;
    record.ItemsText = RecordTextOf(entry);
    record.Items = PlayerRecord::ItemList::New();
    if (record.ItemsText.get() == nullptr || record.ItemsText->Length() == 0) return;
    for (StringRef part : *SplitAt(record.ItemsText, Names::DescriptorItemSeparator)) {
        PackItemRef item;
        item.Source = TakeSource(part, Names::DescriptorItemsKey);
        item.Id = part;
        record.Items->Add(item);
    }
}

void ReadRewards(const PlayerRecord::Sections& configuration, PlayerRecord& record) {
    const sr::Ref<ConfigEntry> entry = PlayerRecord::FindValue(configuration, Names::DescriptorSection,
                                                               Names::DescriptorRewardsKey);
    if (entry.get() == nullptr) return;
    record.RewardSteps = PlayerRecord::RewardList::New();
    const StringRef text = RecordTextOf(entry);
    if (text.get() == nullptr || text->Length() == 0) return;
    for (StringRef part : *SplitAt(text, Names::DescriptorItemSeparator)) {
        const PackItemSource source = TakeSource(part, Names::DescriptorRewardsKey);
        const auto pieces = SplitAt(part, Names::DescriptorRewardSeparator);
        int32_t percent = 0, amount = 0;
        if (pieces->Length() != 3 || !ReadWhole((*pieces)[1], percent) || !ReadWhole((*pieces)[2], amount)) continue;
        if (percent < 0 || percent > 100) continue;
        auto step = sr::New<PackRewardStep>();
        step->ItemId = (*pieces)[0];
        step->Source = source;
        step->Percent = percent;
        step->Amount = amount;
        record.RewardSteps->Add(step);
    }
}

void ReadFormatOne(const PlayerRecord::Sections& configuration, PlayerRecord& record) {
    record.Id = ReadText(configuration, Names::DescriptorIdKey);
    if (const StringRef status = ReadText(configuration, Names::DescriptorStatusKey);
        status.get() != nullptr && status->Length() > 0) {
        for (int32_t value = 0; value < 4; ++value)
            if (status == sr::Str(Names::DescriptorStatusTexts[value])) record.Status = PackStatus(value);
    }
    record.Key = ReadText(configuration, Names::DescriptorKeyKey);
    ReadNumber(configuration, Names::DescriptorBundleVersionKey, record.BundleVersion);
    ReadNumber(configuration, Names::DescriptorCacheVersionKey, record.CacheVersion);
    if (const StringRef v = ReadText(configuration, Names::DescriptorMinGameVersionKey); VersionUtil::IsValidVersion(v))
        record.MinGameVersion = v;
    if (const StringRef v = ReadText(configuration, Names::DescriptorMaxGameVersionKey); VersionUtil::IsValidVersion(v))
        record.MaxGameVersion = v;
    if (const sr::Ref<ConfigEntry> end =
            PlayerRecord::FindValue(configuration, Names::DescriptorSection, Names::DescriptorEndTimeKey);
        end.get() != nullptr)
        record.EndTime = PlayerRecord::ParseDate(end);
    ReadNumber(configuration, Names::DescriptorTargetKey, record.Target);
    // A target of 0 would make every progress complete the pack at once.
    if (record.Target <= 0) throw Unreadable{std::string(Names::DescriptorTargetKey) + " must be above 0"};

    auto names = System::Collections::Generic::List<StringRef>::New();
    for (int32_t n = 0; n < BundleManager::kObjectNameCount; ++n)
        if (const StringRef name =
                ReadText(configuration, std::string(Names::DescriptorObjectKeyPrefix) + std::to_string(n));
            name.get() != nullptr)
            names->Add(name);
    record.ObjectNames = names->ToArray();

    ReadItems(configuration, record);
    ReadRewards(configuration, record);
    record.AssetNames = PlayerRecord::AssetNameList::New();
    for (int32_t slot = 0; slot < PlayerRecord::kSlotCount; ++slot) {
        PackAssetName name;
        name.Slot = PackAssetSlot(slot);
        name.Name = ReadText(configuration, sr::EnumToString(PackAssetSlot(slot))->ToUtf8());
        record.AssetNames->Add(name);
    }
    ReadNumber(configuration, Names::DescriptorTokenGapMinKey, record.Number1);
    ReadNumber(configuration, Names::DescriptorTokenGapMaxKey, record.Number2);
    ReadNumber(configuration, Names::DescriptorMinMinutesLeftKey, record.MinMinutesLeft);
    record.Text1 = ReadText(configuration, Names::DescriptorText1Key);
    record.TextAssetName = ReadText(configuration, Names::DescriptorTextAssetKey);
    record.Tags = ReadText(configuration, Names::DescriptorTagsKey);
    record.Mode = ReadEnum(ReadText(configuration, Names::DescriptorModeKey), PackMode::Standard);
    record.EntryCost = ReadEnum(ReadText(configuration, Names::DescriptorEntryCostKey), PackEntryCost::Free);
    bool* options[] = {&record.Option1, &record.Option2, &record.Option3, &record.Option4};
    for (int32_t n = 0; n < 4; ++n) {
        const sr::Ref<ConfigEntry> option = PlayerRecord::FindValue(
            configuration, Names::DescriptorSection, std::string(Names::DescriptorOptionKeyPrefix) + std::to_string(n + 1));
        if (option.get() != nullptr) *options[n] = PlayerRecord::ParseBool(RecordTextOf(option), n == 0);
    }
    record.Theme = ReadText(configuration, Names::DescriptorThemeKey);
    record.Countries = ReadText(configuration, Names::DescriptorCountriesKey);
    ReadNumber(configuration, Names::DescriptorMinLevelKey, record.MinLevel);
}

}  // namespace

PlayerRecord::PlayerRecord() = default;

void PlayerRecord::Construct() {
    System::Object::Construct();
    MinGameVersion = sr::Str(Names::DefaultMinGameVersion);
    MaxGameVersion = sr::Str(Names::DefaultMaxGameVersion);
    AssetNames = AssetNameList::New();
    FirstSeen = System::DateTime(1970, 1, 1);
    PlacedObjects = TokenList::New();
    ObjectNames = TextArray::New(0);
}

sr::Ref<System::Globalization::CultureInfo> PlayerRecord::GetDateCulture() {
    if (DateCulture.get() == nullptr)
        DateCulture = System::Globalization::CultureInfo::GetCultureInfo(Names::DescriptorDateCulture);
    return DateCulture;
}

sr::Ref<ConfigEntry> PlayerRecord::FindValue(const Sections& configuration, std::string_view section,
                                             std::string_view key) {
    if (configuration.get() == nullptr) return nullptr;
    const ConfigParser::Entries entries =
        ConfigParser::FindSection(configuration, sr::ToLowerInvariant(sr::Str(section).get()));
    if (entries.get() == nullptr || entries->Length() == 0) return nullptr;
    return ConfigParser::FindKey(entries, sr::ToLowerInvariant(sr::Str(key).get()));
}

System::DateTime PlayerRecord::ParseDate(const sr::Ref<ConfigEntry>& entry) {
    StringRef text = RecordTextOf(entry);
    if (text.get() == nullptr) text = System::String::Empty();
    text = text->Replace(sr::Str(Names::DescriptorNameSeparator), sr::Str(Names::DescriptorDateTimeMark))
               ->Replace(sr::Str(Names::DescriptorDateTimeColon), sr::Str(Names::DescriptorDateColon));
    System::DateTime value;
    if (System::DateTime::TryParse(text.get(), GetDateCulture().get(), value)) return value;
    BundleManager::Log(sr::Str(Names::DescriptorDateUnreadable) + text);
    return System::DateTime();
}

bool PlayerRecord::ParseBool(const StringRef& text, bool fallback) {
    if (text.get() == nullptr || text->Length() == 0) return fallback;
    const StringRef lower = sr::ToLowerInvariant(text.get());
    for (std::string_view word : Names::DescriptorTrueWords)
        if (lower == sr::Str(word)) return true;
    for (std::string_view word : Names::DescriptorFalseWords)
        if (lower == sr::Str(word)) return false;
    return fallback;
}

sr::Ref<PlayerRecord> PlayerRecord::FromDescriptor(const Sections& configuration) {
    auto record = sr::New<PlayerRecord>();
    record->StateFlagA = false;
    try {
        ReadNumber(configuration, Names::DescriptorFormatKey, record->Format);
        if (record->Format != BundleManager::SupportedDescriptorFormat) return record;
        ReadFormatOne(configuration, *record);
    } catch (const Unreadable& refused) {
        OrvanEngine::Debug::LogWarning(sr::Str(std::string(Names::DescriptorRefused) + refused.why));
        return nullptr;
    }
    return record;
}

sr::Ref<PlayerRecord> PlayerRecord::SetMarked(bool value, bool reset) {
    Marked = value;
    if (value)
        ++MarkCount;
    else if (reset)
        MarkCount = 0;
    return sr::Ref<PlayerRecord>(this);
}

}  // namespace Game
