#include "Game/Store/Offers/ConfigRewardPreview.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Framework/GameConfig.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Store/StoreHelper.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Texture.h"

namespace Game {

namespace RP = RewardPreviewNames;

void NamedImage::SetImageName(const sr::Ref<System::String>& name) {
    imageName = name;
    if (texture == nullptr) texture = get_gameObject()->GetComponent<Panelkit::UITexture>();
    if (texture == nullptr || name.get() == nullptr) return;
    texture->set_mainTexture(sr::Ref<OrvanEngine::Texture2D>(dynamic_cast<OrvanEngine::Texture2D*>(
        OrvanEngine::Resources::Load(name, sr::GetSystemType<OrvanEngine::Texture2D>()).get())));
}

void ConfigRewardPreview::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    configSection = sr::Str(RP::RewardPreviewSection);
    itemKeyPrefix = sr::Str(RP::RewardItemKeyPrefix);
    amountKeyPrefix = sr::Str(RP::RewardAmountKeyPrefix);
    flagSaveKey = sr::Str(SaveKeys::RewardPreviewSeenKey);
}

void ConfigRewardPreview::Start() {
    InteractionBlocker::Register(sr::Ref<System::Object>(this), 0, nullptr);
    dataLoaded = false;
    PopupCallbacks::Register(get_gameObject(), RP::RefreshCall, [this] { return Refresh(); });
    PopupCallbacks::Register(get_gameObject(), RP::ShowPreviewCall, [this] { return ShowPreview(); });
}

void ConfigRewardPreview::OnDestroy() {
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
    PopupCallbacks::Unregister(get_gameObject());
}

void ConfigRewardPreview::ReadFlag(const sr::Ref<SaveDataSection>& root) {
    savedFlag = root != nullptr && root->HasKey(flagSaveKey) && root->GetBool(flagSaveKey);
}

void ConfigRewardPreview::LoadState(const sr::Ref<SaveDataSection>& root) {
    dataLoaded = true;
    ReadFlag(root);
}

bool ConfigRewardPreview::Refresh() {
    if (!dataLoaded) return false;
    ReadFlag(SaveData::get_Root());
    return Setup();
}

bool ConfigRewardPreview::ShowPreview() {
    if (System::String::IsNullOrEmpty(previewScreen) || !MenuScreenManager::get_Exists()) return false;
    MenuScreenManager::FindScreen(previewScreen);
    return true;
}

bool ConfigRewardPreview::OpenRewardScreen() {
    if (MenuScreenManager::get_Exists())
        MenuScreenManager::FindScreen(sr::Str(savedFlag ? RP::RewardScreenAgain : RP::RewardScreenFirst));
    return true;
}

bool ConfigRewardPreview::Setup() {
    itemIds = sr::Array<StringRef>::New(kSlots);
    amounts = sr::Array<int32_t>::New(kSlots);
    int32_t zeroCount = 0;
    for (int32_t j = 0; j < kSlots; ++j) {
        const std::string number = std::to_string(j + 1);
        (*itemIds)[j] = GameConfig::GetString(sr::Str(RP::NoItemId), configSection, itemKeyPrefix + sr::Str(number));
        (*amounts)[j] = GameConfig::GetInt(-1, configSection, amountKeyPrefix + sr::Str(number));
        zeroCount += (*amounts)[j] == 0;
    }
    BuildItems();
    if (items->get_Count() == 0 || itemImages == nullptr || amountLabels == nullptr) return false;
    const int32_t n = items->get_Count();
    for (int32_t k = 0; k < n && k < itemImages->Length() && k < amountLabels->Length(); ++k) {
        const sr::Ref<StoreItem> item = (*items)[k];
        if (const auto& image = (*itemImages)[k]; image != nullptr)
            image->SetImageName(sr::Str(RP::ImageNamePrefix) + (item->resourceName.get() ? item->resourceName : sr::Str("")));
        const std::string amount =
            std::string(RP::RewardAmountPrefix) + std::to_string((*amounts)[k] * StoreHelper::GetQuantity(item));
        if (const auto& label = (*amountLabels)[k]; label != nullptr) label->set_text(sr::Str(amount));
        OrvanEngine::RunSummary::Append(sr::Str(RP::PreviewReport), sr::Str(sr::ToUtf8(item->id.get()) + " " + amount));
    }
    if (zeroCount == 0 && n > 2) return true;
    Layout(n - zeroCount);
    return true;
}

void ConfigRewardPreview::BuildItems() {
    if (items == nullptr) items = ItemList::New();
    items->Clear();
    for (const StringRef& id : *itemIds) {
        if (System::String::IsNullOrEmpty(id)) continue;
        if (const auto item = Store::GetItemEntry(id, true); item != nullptr) items->Add(item);
    }
}

void ConfigRewardPreview::Layout(int32_t shown) {
    if (slotObjects == nullptr || slotAnchors == nullptr || slotObjects->Length() < kSlots ||
        slotAnchors->Length() < kSlots)
        return;
    const auto place = [&](int32_t slot, int32_t anchor) {
        const auto& object = (*slotObjects)[slot];
        const auto& at = (*slotAnchors)[anchor];
        if (object != nullptr && at != nullptr) object->get_transform()->set_position(at->get_transform()->get_position());
    };
    const auto hide = [&](int32_t slot) {
        if ((*slotObjects)[slot] != nullptr) (*slotObjects)[slot]->SetActive(false);
    };
    if (shown == 2) {
        hide(2);
        place(0, 0);
        place(1, 1);
        return;
    }
    hide(2);
    hide(1);
    place(0, 2);
}

}  // namespace Game
