#pragma once
// Up to three reward items named by the remote configuration, each shown
// in a slot by its picture and its amount; with fewer than three items, or
// a zero amount, the slots move to fixed anchors. A saved flag chooses
// which of two screens the preview's button opens. Nothing shows before
// the save data has been loaded.
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace RewardPreviewNames {
inline constexpr std::string_view RewardPreviewSection = "RewardPreview";
inline constexpr std::string_view RewardItemKeyPrefix = "Item";
inline constexpr std::string_view RewardAmountKeyPrefix = "Amount";
// The store's item pictures are found under this path and the item's icon name.
inline constexpr std::string_view ImageNamePrefix = "Store/Icons/";
inline constexpr std::string_view RewardAmountPrefix = "x";
inline constexpr std::string_view NoItemId = "";
inline constexpr std::string_view RewardScreenFirst = "RewardsScreen";
inline constexpr std::string_view RewardScreenAgain = "PackContentsScreen";
// What the preview's pop-up trigger asks: whether there is anything to
// preview (Refresh), and the opening of the screen the preview sits on.
inline constexpr std::string_view RefreshCall = "Refresh";
inline constexpr std::string_view ShowPreviewCall = "ShowPreview";
// The run summary's list of the slots filled: "<item id> <amount text>".
inline constexpr std::string_view PreviewReport = "reward preview";
}  // namespace RewardPreviewNames

// A picture chosen by name: the texture of that resource path shown on the
// texture widget beside it.
class NamedImage : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NamedImage, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, imageName);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, texture);

    void SetImageName(const sr::Ref<System::String>& name);

private:
    SR_METHOD(SetImageName);
};

class ConfigRewardPreview : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ConfigRewardPreview, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ItemList = System::Collections::Generic::List<sr::Ref<StoreItem>>;
    using GameObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    static constexpr int32_t kSlots = 3;

    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, itemKeyPrefix);
    SR_FIELD(StringRef, amountKeyPrefix);
    SR_FIELD(StringRef, flagSaveKey);
    SR_NONSERIALIZED_FIELD(bool, savedFlag) = true;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<StringRef>>, itemIds);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<int32_t>>, amounts);
    SR_NONSERIALIZED_FIELD(sr::Ref<ItemList>, items);
    SR_NONSERIALIZED_FIELD(bool, dataLoaded) = false;
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<NamedImage>>>, itemImages);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UILabel>>>, amountLabels);
    SR_FIELD(sr::Ref<GameObjectArray>, slotObjects);
    SR_FIELD(sr::Ref<GameObjectArray>, slotAnchors);
    // The screen the preview sits on, opened by its pop-up trigger; none
    // when empty.
    SR_FIELD(StringRef, previewScreen);

    void Construct() override;

    void LoadState(const sr::Ref<SaveDataSection>& root);
    // False before the save data has loaded; otherwise the flag read again
    // and the slots filled from the configuration.
    bool Refresh();
    bool OpenRewardScreen();
    // Opens the preview's own screen; false without one or without a menu
    // screen manager.
    bool ShowPreview();
    bool Setup();

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(Refresh);
    SR_METHOD(OpenRewardScreen);
    void Start();
    void OnDestroy();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
    void ReadFlag(const sr::Ref<SaveDataSection>& root);
    void BuildItems();
    void Layout(int32_t shown);
};

}  // namespace Game
