#include "Game/Store/Offers/PromoCardPanel.h"

#include <algorithm>
#include <cmath>

#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/WheelSpinTimer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Store/Offers/LinkPrompts.h"
#include "Game/Store/Offers/PromoCardChooser.h"
#include "Game/Store/Offers/PromoCardParts.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Store/Offers/PromoSchedule.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using PromoCardParts::Str;
using PromoCardParts::FindItem;

using StringRef = sr::Ref<System::String>;
using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

namespace {

using StringRef = sr::Ref<System::String>;
using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

void SetActive(const GameObjectRef& target, bool on) {
    if (target != nullptr && target->get_activeSelf() != on) target->SetActive(on);
}

// The first label of the object or below it gets the key, shown again by
// its refresher.
void KeyOn(const GameObjectRef& target, const StringRef& key) {
    if (target == nullptr) return;
    LocalizedLabel::SetKeyOn(target, key);
    if (const auto refresher = target->GetComponentInChildren<LocalizedLabelRefresher>(); refresher != nullptr)
        refresher->Refresh();
}

StringRef Localized(const StringRef& key) {
    const auto table = Localization::get_StringTable();
    if (table == nullptr || System::String::IsNullOrEmpty(key)) return key;
    return table->GetText(key);
}

// The first label under the object, inactive ones included, shows the text.
void TextOn(const GameObjectRef& target, const StringRef& text) {
    if (target == nullptr) return;
    const auto labels = target->GetComponentsInChildren<Panelkit::UILabel>(true);
    if (labels.get() != nullptr && labels->Length() > 0) (*labels)[0]->set_text(text);
}

}  // namespace

void PriceTag::SetPriceData(const StringRef& data) {
    priceData = data;
    if (label == nullptr) label = GetComponent<Panelkit::UILabel>();
    if (label != nullptr) label->set_text(data != nullptr ? data : sr::Str(""));
}

void PromoCardPanel::OnEnable() {
    StartCoroutine(Str(PromoNames::BuyButtonLoopName));
    StartCoroutine(Str("WaitAndFill"));
}

void PromoCardPanel::OnDisable() {
    for (const auto& layout : {bundleLayout2, bundleLayout3, bundleLayout4}) SetActive(layout, false);
    StopCoroutine(Str(PromoNames::BuyButtonLoopName));
}

sr::Coro PromoCardPanel::WaitAndFill() {
    co_yield nullptr;
    FindWidgets();
    Fill();
}

void PromoCardPanel::FindWidgets() {
    if (titleObject != nullptr && descriptionObject != nullptr) return;
    const GameObjectRef self = get_gameObject();
    titleObject = GameUtil::FindChildByTag(self, Str(PromoNames::TitleChildTag));
    descriptionObject = GameUtil::FindChildByTag(self, Str(PromoNames::DescriptionChildTag));
    if (picture == nullptr)
        if (const auto child = GameUtil::FindChildByTag(self, Str(PromoNames::PictureChildTag)); child != nullptr) {
            const auto textures = child->GetComponentsInChildren<Panelkit::UITexture>(true);
            if (textures.get() != nullptr && textures->Length() > 0) picture = (*textures)[0];
        }
    if (itemIcon == nullptr)
        if (const auto child = GameUtil::FindChildByTag(self, Str(PromoNames::IconChildTag)); child != nullptr)
            itemIcon = child->GetComponentInChildren<Panelkit::UITexture>();
}

void PromoCardPanel::Fill() {
    if (!get_gameObject()->get_activeInHierarchy() || card == nullptr) return;
    if (!card->isStoreCard) {
        if (titleObject == nullptr || descriptionObject == nullptr) return;
        SetTexts(PromoCardChooser::instance != nullptr ? PromoCardChooser::GetTitleKey()
                                                       : Str(PromoNames::PromoDefaultTitleKey),
                 card->textKey);
    }
    ShowPicture();
    ShowItemIcon();
    ShowStoreInfo();
}

void PromoCardPanel::SetTexts(const StringRef& titleKey, const StringRef& textKey) {
    KeyOn(titleObject, titleKey);
    KeyOn(descriptionObject, textKey);
}

void PromoCardPanel::ShowPicture() {
    if (picture == nullptr) return;
    if (card->picture != nullptr) picture->set_mainTexture(card->picture);
    SetActive(picture->get_gameObject(), card->picture != nullptr);
}

void PromoCardPanel::ShowItemIcon() {
    if (itemIcon == nullptr) return;
    const auto item = itemIndex != -1 ? FindItem(card->ItemIdAt(itemIndex)) : nullptr;
    if (item != nullptr) {
        itemIcon->set_mainTexture(Store::FindResourceForItem(item));
        SetActive(itemIcon->get_gameObject(), true);
    } else {
        SetActive(itemIcon->get_gameObject(), false);
    }
}

void PromoCardPanel::ShowStoreInfo() {
    if (storeRoot != nullptr) {
        SetActive(storeRoot, card->isStoreCard);
        if (card->isStoreCard) TextOn(storeRoot, Localized(card->storeTitleKey));
    }
    // The price block is a single offer's: the panel serves every card, so
    // a bundle or a plain card after an offer would show the offer's price.
    const bool single = card->isStoreCard && PromoCardChooser::HasFlag(card->offerKind, 2);
    if (priceObject != nullptr) SetActive(priceObject, single);
    if (!card->isStoreCard) return;
    if (single)
        ShowSingleOffer();
    else if (PromoCardChooser::HasFlag(card->offerKind, 1))
        ShowBundle();
}

void PromoCardPanel::ShowSingleOffer() {
    if (priceObject != nullptr) {
        if (const auto tag = priceObject->GetComponentInChildren<PriceTag>(); tag != nullptr)
            tag->SetPriceData(card->priceData);
        KeyOn(priceObject, card->priceTextKey);
    }
    SetTexts(card->offerTitleKey, card->offerTextKey);
}

void PromoCardPanel::ShowBundle() {
    SetTexts(PromoCardChooser::instance != nullptr ? PromoCardChooser::GetTitleKey()
                                                   : Str(PromoNames::PromoDefaultTitleKey),
             card->textKey);
    const int32_t idCount = card->itemIds != nullptr ? card->itemIds->Length() : 0;
    if (itemIndex < 0 || itemIndex >= idCount - 1) return;
    const auto item = FindItem(card->ItemIdAt(itemIndex));
    if (item == nullptr || item->contents == nullptr) return;
    const int32_t n = item->contents->get_Count();
    const GameObjectRef layout = n == 2 ? bundleLayout2 : n == 3 ? bundleLayout3 : n == 4 ? bundleLayout4 : nullptr;
    if (layout == nullptr || layout->get_transform()->get_childCount() != n + 1) return;
    layout->SetActive(true);
    for (int32_t i = 0; i < n; ++i) {
        const auto content = FindItem((*item->contents)[i]);
        const auto child = layout->get_transform()->GetChild(i);
        if (content == nullptr || child == nullptr) continue;
        const StringRef key = content->kind == StoreItemKind::Flag && !System::String::IsNullOrEmpty(content->altTitleKey)
                                  ? content->altTitleKey
                                  : content->titleKey;
        TextOn(child->get_gameObject(), Localized(key));
    }
}

bool PromoCardPanel::IsBuyable() const {
    if (StoreHelper::IsOfferSuppressed()) return false;
    if (card == nullptr || itemIndex < 0) return true;
    const auto item = FindItem(card->ItemIdAt(itemIndex));
    if (item == nullptr) return true;
    const bool owned = StoreHelper::RefreshOwned(item, SaveData::get_Root());
    return !owned && !item->Has(StoreItemFlags::Owned);
}

void PromoCardPanel::Buy() {
    if (card == nullptr || !card->isStoreCard || !IsBuyable() || PurchaseFlow::IsPurchaseInProgress()) return;
    const StringRef id = itemIndex >= 0 ? card->ItemIdAt(itemIndex) : nullptr;
    if (System::String::IsNullOrEmpty(id)) return;
    const auto item = FindItem(id);
    if (item == nullptr) return;
    OrvanEngine::RunSummary::Append(Str(PromoNames::CardsSummary), sr::Str("buy " + item->id->ToUtf8()));
    StoreHelper::GetOfferItem(item->id, 0);
}

void PromoCardPanel::FinishRunEnd() { EventBus::Send<Events::RunEndFinishRequested>(); }

sr::Coro PromoCardPanel::UpdateBuyButton() {
    for (;;) {
        if (card != nullptr && card->isStoreCard && buyButton != nullptr) SetActive(buyButton, IsBuyable());
        co_yield nullptr;
    }
}

}  // namespace Game
