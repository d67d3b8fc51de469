#include "Game/Settings/FeatureSwitches.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"

namespace Game {

namespace {

constexpr std::string_view kEarlierSaveKeys[] = {SaveKeys::EarlierSaveKeyA, SaveKeys::EarlierSaveKeyB,
                                                 Names::EarlierSaveKeyC, Names::EarlierSaveKeyD};

}  // namespace

void FeatureSwitches::Awake() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, 0, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
}

void FeatureSwitches::OnDestroy() { EventBus::Unlisten<Events::SaveRequested>(sr::Ref<System::Object>(this)); }

void FeatureSwitches::Load(const sr::Ref<SaveDataSection>& section) {
    if (section.get() == nullptr) return;
    const sr::Ref<System::String> alternateKey = sr::Str(SaveKeys::AlternateModeKey);
    if (section->HasKey(alternateKey)) {
        AlternateMode = section->GetBool(alternateKey);
    } else {
        AlternateMode = false;
        for (std::string_view key : kEarlierSaveKeys) AlternateMode = AlternateMode || section->HasKey(sr::Str(key));
    }
    const sr::Ref<System::String> adsKey = sr::Str(SaveKeys::AdsSuppressedKey);
    AdsSuppressed = section->HasKey(adsKey) && section->GetBool(adsKey);
}

void FeatureSwitches::Save() {
    const sr::Ref<System::String> alternateKey = sr::Str(SaveKeys::AlternateModeKey);
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const bool stored = (root.get() != nullptr && root->HasKey(alternateKey)) ||
                        SaveData::FindEntry(SaveData::Entries(), alternateKey).get() != nullptr;
    if (!stored) SaveData::SetBool(alternateKey, AlternateMode);
    SaveData::SetBool(sr::Str(SaveKeys::AdsSuppressedKey), AdsSuppressed);
}

}  // namespace Game
