#include "Game/Menus/PromptServices.h"

#include "Game/Framework/CloudSaveSync.h"
#include "Game/Framework/SaveData.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PromptNames.h"
#include "Game/Store/StoreNames.h"

namespace Game {

void CameraEffect::StartEffect(float value) {
    if (instance == nullptr) return;
    instance->set_enabled(true);
    instance->duration = value;
    instance->elapsed = 0;
}

namespace {

// The key table: key, kind of progress, icon and caption.
struct ComparedKey {
    std::string_view key;
    int32_t kind;
    std::string_view icon, text;
};
constexpr ComparedKey kComparedKeys[] = {
    {Names::EarlierSaveKeyC, 2, "Rings", "CompareRings"},
    {Names::EarlierSaveKeyD, 1, "Tokens", "CompareTokens"},
    {StoreNames::CharacterUnlockFlagsKey, 3, "Characters", "CompareCharacters"},
    {PromptNames::CompareOnlyKey1, 4, "Records", "CompareRecords"},
    {PromptNames::UpgradeListKey1, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::UpgradeListKey2, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::UpgradeListKey3, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::UpgradeListKey4, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::UpgradeListKey5, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::CompareOnlyKey2, 6, "Missions", "CompareMissions"},
    {PromptNames::ProgressKey7, 7, "Items", "CompareItems"},
    {PromptNames::UpgradeListKey3, 7, "Items", "CompareItems"},
    {StoreNames::StoreOwnedListKey, 8, "Purchases", "ComparePurchases"},
    {PromptNames::PricedKey1, 9, "Boosts", "CompareBoosts"},
    {PromptNames::PricedKey2, 9, "Boosts", "CompareBoosts"},
    {PromptNames::PricedKey3, 9, "Boosts", "CompareBoosts"},
    {PromptNames::PricedKey4, 9, "Boosts", "CompareBoosts"},
    {PromptNames::CompareOnlyKey3, 4, "Records", "CompareRecords"},
};

}  // namespace

void SaveDataComparer::BuildDifferences(sr::Ref<DifferenceList>& differences) {
    differences = DifferenceList::New();
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    for (const ComparedKey& row : kComparedKeys) {
        const sr::Ref<System::String> key = sr::Str(row.key);
        const sr::Ref<System::String> local = root != nullptr ? root->GetString(key) : nullptr;
        const sr::Ref<System::String> cloud = CloudSaveSync::GetValue(key, false);
        if (local.get() == nullptr || cloud.get() == nullptr || local->View() == cloud->View()) continue;
        auto difference = sr::New<SaveValueDifference>();
        difference->key = key;
        difference->localText = local;
        difference->cloudText = cloud;
        difference->kind = row.kind;
        difference->iconName = sr::Str(row.icon);
        difference->textKey = sr::Str(row.text);
        differences->Add(difference);
    }
}

}  // namespace Game
