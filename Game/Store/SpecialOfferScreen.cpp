#include "Game/Store/SpecialOfferScreen.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Popups/RewardNames.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Kits/Panelkit/Controls/UIButton.h"

namespace Game {

namespace R = RewardNames;

void SpecialOfferScreen::ShowOffer(const sr::Ref<SpecialOffer>& shown, const sr::Ref<SpecialOffer>& reference) {
    offer = shown;
    referenceOffer = reference;
    MenuRows::OpenScreen(R::SpecialOfferScreenName);
}

SpecialOfferScreen::ItemRef SpecialOfferScreen::OfferItem(const sr::Ref<SpecialOffer>& record) {
    return record.get() != nullptr ? Store::GetItemEntry(record->itemId, true) : nullptr;
}

void SpecialOfferScreen::OnEnable() {
    EventBus::Listen<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this), EventBusPriority::Last);
    OfferScheduler::set_IsOfferOpen(true);
    StartCoroutine(RefreshLater());
}

void SpecialOfferScreen::OnDisable() {
    OfferScheduler::set_IsOfferOpen(false);
    EventBus::Unlisten<Events::StorePurchaseCompleted>(sr::Ref<System::Object>(this));
    EventBus::Unlisten<Events::ItemAwarded>(sr::Ref<System::Object>(this));
}

sr::Coro SpecialOfferScreen::RefreshLater() {
    co_yield nullptr;
    Refresh();
}

sr::Ref<System::String> SpecialOfferScreen::PriceText(const ItemRef& item) {
    if (item.get() == nullptr) return sr::Str("");
    return NumberFormatter::Format(StoreHelper::GetPrice(item, 1));
}

void SpecialOfferScreen::Refresh() {
    MenuRows::SetActive(buyGroup, true);
    MenuRows::SetActive(waitGroup, false);
    if (buyGroup != nullptr)
        if (const auto buttons = buyGroup->GetComponentsInChildren<Panelkit::UIButton>(true); buttons->Length() > 0)
            (*buttons)[0]->set_isEnabled(true);
    const ItemRef item = OfferItem(offer);
    const ItemRef reference = OfferItem(referenceOffer);
    MenuRows::SetText(titleLabel, MenuRows::Text(R::SpecialOfferTitleKey));
    if (referenceOffer.get() != nullptr) MenuRows::SetText(nameLabel, MenuRows::Text(referenceOffer->displayName));
    MenuRows::SetText(priceLabel, PriceText(item));
    // Without a reference offer there is no regular price to tell.
    MenuRows::SetText(regularPriceLabel, reference.get() != nullptr
                                             ? MenuRows::Format(R::SpecialOfferRegularPriceKey, {PriceText(reference)})
                                             : sr::Str(""));
    if (item.get() == nullptr) return;
    if (item->bundleStyle < 1) {
        ShowLayout(false);
        FillAmount(singleAmountLabel, singleImage, item);
        return;
    }
    ShowLayout(true);
    const auto content = [&](int32_t index) -> ItemRef {
        if (item->contents.get() == nullptr || index >= item->contents->get_Count()) return nullptr;
        return Store::GetItemEntry((*item->contents)[index], true);
    };
    FillAmount(firstAmountLabel, firstImage, content(0));
    FillAmount(secondAmountLabel, secondImage, content(1));
}

void SpecialOfferScreen::ShowLayout(bool bundle) {
    const auto activate = [](const auto& widget, bool on) {
        if (widget != nullptr) MenuRows::SetActive(widget->get_gameObject(), on);
    };
    const auto activateAll = [](const sr::Ref<sr::Array<GameObjectRef>>& objects, bool on) {
        if (objects.get() == nullptr) return;
        for (const GameObjectRef& object : *objects) MenuRows::SetActive(object, on);
    };
    activate(singleAmountLabel, !bundle);
    activate(singleImage, !bundle);
    activateAll(singleLayout, !bundle);
    activate(firstAmountLabel, bundle);
    activate(firstImage, bundle);
    activate(secondAmountLabel, bundle);
    activate(secondImage, bundle);
    activateAll(bundleLayout, bundle);
}

void SpecialOfferScreen::FillAmount(const LabelRef& label, const TextureRef& image, const ItemRef& item) {
    if (item.get() == nullptr) return;
    if (!System::String::IsNullOrEmpty(item->amountTextKey)) {
        MenuRows::SetText(label, MenuRows::Text(item->amountTextKey));
    } else {
        const int32_t a = item->amounts->currentAmount, b = item->amounts->currentBonusAmount;
        const sr::Ref<System::Object> first = NumberFormatter::Format(a), second = NumberFormatter::Format(b);
        if (a > 0 && b == 0)
            MenuRows::SetText(label, MenuRows::Format(R::OfferFirstCurrencyKey, {first}));
        else if (a == 0 && b > 0)
            MenuRows::SetText(label, MenuRows::Format(R::OfferSecondCurrencyKey, {second}));
        else
            MenuRows::SetText(label, MenuRows::Format(R::OfferBothCurrenciesKey, {first, second}));
    }
    MenuRows::ShowPicture(image, item);
}

void SpecialOfferScreen::Buy() {
    OfferScheduler::ReportOffer(offer, R::OfferBuyAction);
    const ItemRef item = OfferItem(offer);
    if (item.get() == nullptr || StoreHelper::GetOfferItem(item->id, 0).get() == nullptr) {
        MenuScreenManager::CloseScreen();
        return;
    }
    MenuRows::SetActive(buyGroup, false);
    MenuRows::SetActive(waitGroup, true);
    EventBus::Listen<Events::ItemAwarded>(sr::Ref<System::Object>(this));
}

void SpecialOfferScreen::Dismiss() { OfferScheduler::ReportOffer(offer, R::OfferDismissAction); }

void SpecialOfferScreen::OnStorePurchaseCompleted(sr::Ref<System::Object> item, sr::Ref<System::Object>) {
    const ItemRef offered = OfferItem(offer);
    if (offered.get() != nullptr && offered.get() == item.get()) MenuScreenManager::CloseScreen();
}

void SpecialOfferScreen::OnItemAwarded() { MenuScreenManager::CloseScreen(); }

}  // namespace Game
