#include "Game/Online/Cloud/SaveDataComparer.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Panels/BlockableButton.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Store/StoreNames.h"
#include "Kits/Panelkit/UIWidget.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace Game {

namespace {

namespace CompareNames = SaveCompareNames;
using StringRef = sr::Ref<System::String>;

// The descriptor table: key, category and the two texts (the conflict
// screen's icon and caption).
struct DescriptorRow {
    std::string_view key;
    int32_t category;
    std::string_view textA, textB;
};
constexpr DescriptorRow kDescriptors[] = {
    {PromptNames::ComparedRingsKey, 2, "Rings", "CompareRings"},
    {PromptNames::ComparedTokensKey, 1, "Tokens", "CompareTokens"},
    {SaveKeys::CharacterUnlockFlagsKey, 3, "Characters", "CompareCharacters"},
    {PromptNames::CompareOnlyKey1, 4, "Records", "CompareRecords"},
    {PromptNames::UpgradeListKey1, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::UpgradeListKey2, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::UpgradeListKey3, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::UpgradeListKey4, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::UpgradeListKey5, 5, "Upgrades", "CompareUpgrades"},
    {PromptNames::CompareOnlyKey2, 6, "Missions", "CompareMissions"},
    {PromptNames::ProgressKey7, 7, "Items", "CompareItems"},
    {PromptNames::UpgradeListKey3, 7, "Items", "CompareItems"},
    {SaveKeys::StoreOwnedListKey, 8, "Purchases", "ComparePurchases"},
    {PromptNames::PricedKey1, 9, "Boosts", "CompareBoosts"},
    {PromptNames::PricedKey2, 9, "Boosts", "CompareBoosts"},
    {PromptNames::PricedKey3, 9, "Boosts", "CompareBoosts"},
    {PromptNames::PricedKey4, 9, "Boosts", "CompareBoosts"},
    {PromptNames::CompareOnlyKey3, 4, "Records", "CompareRecords"},
};

bool SameText(const StringRef& a, const StringRef& b) {
    if (a.get() == nullptr || b.get() == nullptr) return a.get() == b.get();
    return a->View() == b->View();
}

const SaveValuePair* FindKey(const sr::Ref<SaveDataComparer::PairList>& pairs, const StringRef& key) {
    for (const sr::Ref<SaveValuePair>& pair : *pairs)
        if (SameText(pair->key, key)) return pair.get();
    return nullptr;
}

void Append(std::string& text, const StringRef& part) {
    if (part.get() != nullptr) text += part->ToUtf8();
}

}  // namespace

void SaveDataComparer::Construct() {
    Singleton<SaveDataComparer>::Construct();
    localValues = PairList::New();
    cloudValues = PairList::New();
    differences = DifferenceList::New();
    descriptors = DescriptorList::New();
}

void SaveDataComparer::Awake() {
    Singleton<SaveDataComparer>::Awake();
    InteractionBlocker::Register(sr::Ref<System::Object>(this), 0, InteractionBlocker::KindArray::New(0));
    localValues = PairList::New();
    cloudValues = PairList::New();
    differences = DifferenceList::New();
    Clear();
}

void SaveDataComparer::OnDestroy() { InteractionBlocker::Unregister(sr::Ref<System::Object>(this)); }

// The saved data's root as the last load handed it over; before any load,
// the store's own root.
sr::Ref<SaveDataSection> SaveDataComparer::Source() const {
    return source.get() != nullptr ? source : SaveData::get_Root();
}

void SaveDataComparer::Clear() {
    localValues->Clear();
    cloudValues->Clear();
    EventBus::Send<Events::SaveCompareCleared>();
}

void SaveDataComparer::Refresh(bool withCloud, bool fromSnapshot) {
    const sr::Ref<SaveDataComparer> comparer = get_Instance();
    if (comparer != nullptr) comparer->RefreshValues(withCloud, fromSnapshot);
}

void SaveDataComparer::RefreshValues(bool withCloud, bool fromSnapshot) {
    EventBus::Send<Events::SaveCompareStarted>();
    localValues->Clear();
    if (withCloud) cloudValues->Clear();
    const sr::Ref<SaveDataSection> root = Source();
    if (root == nullptr || root->get_Entries() == nullptr) return;
    for (const sr::Ref<SaveDataEntry>& entry : *root->get_Entries()) {
        localValues->Add(sr::New<SaveValuePair>(entry->key, entry->value));
        if (!withCloud) continue;
        const StringRef cloud = CloudSaveSync::GetValue(entry->key, fromSnapshot);
        if (cloud.get() != nullptr) cloudValues->Add(sr::New<SaveValuePair>(entry->key, cloud));
    }
}

bool SaveDataComparer::HasLocalValues() {
    const sr::Ref<SaveDataComparer> comparer = get_Instance();
    return comparer != nullptr && comparer->localValues->get_Count() > 0;
}

// Without a live comparer there is nothing compared: the list is empty.
void SaveDataComparer::GetCategorisedDifferences(sr::Ref<DifferenceList>& out) {
    out = DifferenceList::New();
    const sr::Ref<SaveDataComparer> comparer = get_Instance();
    if (comparer == nullptr) return;
    comparer->BuildDescriptors();
    comparer->CollectForDescriptors(comparer->descriptors, false);
    comparer->CompareValueLists(comparer->localValues, comparer->cloudValues);
    comparer->Categorise(out, 1);
}

void SaveDataComparer::BuildDescriptors() {
    descriptors = DescriptorList::New();
    for (const DescriptorRow& row : kDescriptors) {
        auto descriptor = sr::New<SaveKeyDescriptor>();
        descriptor->key = sr::Str(row.key);
        descriptor->category = row.category;
        descriptor->textA = sr::Str(row.textA);
        descriptor->textB = sr::Str(row.textB);
        descriptors->Add(descriptor);
    }
}

void SaveDataComparer::CollectForDescriptors(const sr::Ref<DescriptorList>& list, bool fromSnapshot) {
    localValues->Clear();
    cloudValues->Clear();
    differences->Clear();
    const sr::Ref<SaveDataSection> root = Source();
    for (const sr::Ref<SaveKeyDescriptor>& descriptor : *list) {
        const StringRef local = root != nullptr ? root->GetString(descriptor->key) : nullptr;
        if (local.get() == nullptr) continue;
        localValues->Add(sr::New<SaveValuePair>(descriptor->key, local));
        const StringRef cloud = CloudSaveSync::GetValue(descriptor->key, fromSnapshot);
        if (cloud.get() != nullptr) cloudValues->Add(sr::New<SaveValuePair>(descriptor->key, cloud));
    }
}

void SaveDataComparer::CompareValueLists(const sr::Ref<PairList>& first, const sr::Ref<PairList>& second) {
    differences->Clear();
    const StringRef none = sr::Str(StoreNames::NoPriceText);
    const bool walkFirst = second->get_Count() < first->get_Count();
    const sr::Ref<PairList>& walked = walkFirst ? first : second;
    const sr::Ref<PairList>& other = walkFirst ? second : first;
    for (const sr::Ref<SaveValuePair>& pair : *walked) {
        const SaveValuePair* partner = FindKey(other, pair->key);
        if (partner != nullptr && SameText(partner->value, pair->value)) continue;
        const StringRef partnerValue = partner != nullptr ? partner->value : none;
        differences->Add(walkFirst ? sr::New<SaveDifference>(pair->key, pair->value, partnerValue)
                                   : sr::New<SaveDifference>(pair->key, partnerValue, pair->value));
    }
    EventBus::Send<Events::SaveCompareFinished>();
}

void SaveDataComparer::Categorise(sr::Ref<DifferenceList>& out, int32_t mode) {
    out->Clear();
    for (const sr::Ref<SaveDifference>& d : *differences) {
        if (mode != 1) {
            out->Add(sr::New<SaveDifference>(d->key, d->localText, d->cloudText));
            continue;
        }
        for (const sr::Ref<SaveKeyDescriptor>& descriptor : *descriptors)
            if (SameText(descriptor->key, d->key))
                out->Add(sr::New<SaveDifference>(d->key, d->localText, d->cloudText, descriptor->category,
                                                 descriptor->textA, descriptor->textB));
    }
}

StringRef SaveDataComparer::GetDifferencesText() {
    std::string text;
    for (const sr::Ref<SaveDifference>& d : *differences) {
        Append(text, d->key);
        text += CompareNames::KeyValueSeparator;
        Append(text, d->localText);
        text += CompareNames::ValueChangeMarker;
        Append(text, d->cloudText);
        text += CompareNames::LineEnd;
    }
    return sr::Str(text);
}

StringRef SaveDataComparer::GetValuesText(const sr::Ref<PairList>& pairs) {
    std::string text;
    for (const sr::Ref<SaveValuePair>& pair : *pairs) {
        Append(text, pair->key);
        text += CompareNames::KeyValueSeparator;
        Append(text, pair->value);
        text += CompareNames::LineEnd;
    }
    return sr::Str(text);
}

// The developer entries.

void SaveDataComparer::CompareWithEntries(const sr::Ref<PairList>& first) {
    auto saved = PairList::New();
    const sr::Ref<SaveDataSection> root = Source();
    if (root != nullptr && root->get_Entries() != nullptr)
        for (const sr::Ref<SaveDataEntry>& entry : *root->get_Entries())
            saved->Add(sr::New<SaveValuePair>(entry->key, entry->value));
    CompareValueLists(first, saved);
}

StringRef SaveDataComparer::CompareWithSavedData() {
    const sr::Ref<SaveDataComparer> comparer = get_Instance();
    if (comparer == nullptr) return sr::Str("");
    comparer->CompareWithEntries(comparer->localValues);
    return comparer->GetDifferencesText();
}

void SaveDataComparer::CopyDifferencesToClipboard() {
    if (const sr::Ref<SaveDataComparer> comparer = get_Instance(); comparer != nullptr)
        NativeUtils::SetPasteboardString(comparer->GetDifferencesText());
}

void SaveDataComparer::CopyLocalValuesToClipboard() {
    if (const sr::Ref<SaveDataComparer> comparer = get_Instance(); comparer != nullptr)
        NativeUtils::SetPasteboardString(GetValuesText(comparer->localValues));
}

void SaveDataComparer::WalkLocalValues() {
    const sr::Ref<SaveDataComparer> comparer = get_Instance();
    if (comparer == nullptr) return;
    for (const sr::Ref<SaveValuePair>& pair : *comparer->localValues) (void)pair;
}

void SaveCompareActions::CopySave() {
    SaveDataComparer::Refresh(true, false);
    SaveDataComparer::CopyLocalValuesToClipboard();
}

void SaveCompareActions::CopyChanges() {
    SaveDataComparer::CompareWithSavedData();
    SaveDataComparer::CopyDifferencesToClipboard();
}

// The developer screen's button.

namespace {

// The first component of the kind among the children, inactive ones included.
template<class T>
sr::Ref<T> FirstInChildren(OrvanEngine::Component& owner) {
    const auto found = owner.GetComponentsInChildren<T>(true);
    return found.get() != nullptr && found->Length() > 0 ? (*found)[0] : sr::Ref<T>();
}

}  // namespace

void SaveCompareButton::Start() {
    const sr::Ref<System::Object> self(this);
    for (EventId name : {Events::SaveCompareStarted, Events::SaveCompareButtonEvent, Events::SaveCompareFinished}) EventBus::Listen(name, self);
    widget = FirstInChildren<Panelkit::UIWidget>(*this);
    button = FirstInChildren<BlockableButton>(*this);
    if (button != nullptr) button->set_Blocked(true);
    if (widget != nullptr) widget->set_alpha(0.3f);
}

void SaveCompareButton::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void SaveCompareButton::Answer(std::string_view id, float alpha) {
    if (buttonId != nullptr && buttonId->ToUtf8() == id && button != nullptr) button->set_Blocked(false);
    if (widget != nullptr) widget->set_alpha(alpha);
}

}  // namespace Game
