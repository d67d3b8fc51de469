#include "Game/Store/StoreItemPresenter.h"
#include "Game/Store/StoreItemWidgets.h"

#include <string>

#include "Game/Hero/CharacterServices.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;
using Slot = StoreItemWidgetSlot;

// The string table's text of a key; the key itself while no table is loaded.
StringRef PresenterTextOf(std::string_view key) { return Localization::TextOf(sr::Str(key)); }

// A pair of quantities as one text: either alone, or both.
StringRef QuantityText(int32_t a, int32_t b, std::string_view one, std::string_view bonus, std::string_view both) {
    if (a >= 1 && b == 0) return System::String::Format(PresenterTextOf(one), NumberFormatter::Format(a));
    if (a == 0 && b >= 1) return System::String::Format(PresenterTextOf(bonus), NumberFormatter::Format(b));
    return System::String::Format(PresenterTextOf(both), NumberFormatter::Format(a), NumberFormatter::Format(b));
}

// The first T in the object's hierarchy, inactive ones included.
template<class T>
sr::Ref<T> FirstIn(const sr::Ref<OrvanEngine::GameObject>& object) {
    const auto found = object->GetComponentsInChildren<T>(true);
    return found.get() != nullptr && found->Length() > 0 ? (*found)[0] : nullptr;
}

// The kit's centred line alignment, for a buy button that shows a text.
constexpr int32_t kCentredAlignment = 1;

bool Contains(const StringRef& text, std::string_view part) {
    return text.get() != nullptr && text->Contains(sr::Str(part));
}

}  // namespace

// --- Widgets --------------------------------------------------------------

// --- Show operations ------------------------------------------------------

void StoreItemPresenter::ShowAll(const WidgetsRef& widgets, const ItemRef& item, bool ignoreSuspension) {
    Bind(widgets, item, true);
    ShowTitle();
    ShowAmounts();
    ShowCount();
    ShowLevel();
    ShowProgress();
    ShowIcon();
    ShowSaleBadge();
    ShowRibbon(ignoreSuspension);
    ShowButton(ignoreSuspension);
    current = nullptr;
}

void StoreItemPresenter::ShowPartial(const WidgetsRef& widgets, const ItemRef& item, int32_t parts) {
    Bind(widgets, item, false);
    ShowTitle();
    if ((parts & 2) != 0) ShowProgress();
    current = nullptr;
}

void StoreItemPresenter::ClearIcon(const WidgetsRef& widgets, const ItemRef& item) {
    Bind(widgets, item, false);
    ClearIconTexture();
}

void StoreItemPresenter::Bind(const WidgetsRef& widgets, const ItemRef& item, bool hideAll) {
    if (slots.get() == nullptr) slots = sr::Array<ObjectRef>::New(StoreItemWidgets::kSlotCount);
    for (int32_t i = 0; i < StoreItemWidgets::kSlotCount; ++i) {
        (*slots)[i] = widgets.get() != nullptr ? widgets->Get(static_cast<Slot>(i)) : nullptr;
        if (hideAll && (*slots)[i] != nullptr) (*slots)[i]->SetActive(false);
    }
    current = item;
}

void StoreItemPresenter::Activate(StoreItemWidgetSlot slot, bool on) {
    if (const ObjectRef object = At(slot); object != nullptr) object->SetActive(on);
}

// --- Steps ----------------------------------------------------------------

void StoreItemPresenter::ShowTitle() {
    if (At(Slot::Title) == nullptr) return;
    LocalizedLabel::SetKeyOn(At(Slot::Title), current->titleKey);
    Activate(Slot::Title, true);
}

void StoreItemPresenter::ShowAmounts() {
    if (At(Slot::Amount) == nullptr || At(Slot::AmountBefore) == nullptr || At(Slot::AmountAfter) == nullptr)
        return;
    if (!System::String::IsNullOrEmpty(current->amountTextKey)) {
        LocalizedLabel::SetKeyOn(At(Slot::Amount), current->amountTextKey);
        Activate(Slot::Amount, true);
        return;
    }
    const StoreItemAmounts& amounts = *current->amounts;
    if (amounts.amount < amounts.currentAmount || amounts.bonusAmount < amounts.currentBonusAmount) {
        SetLabelText(At(Slot::AmountBefore),
                     QuantityText(amounts.amount, amounts.bonusAmount, StoreNames::AmountBeforeOne,
                                  StoreNames::AmountBeforeBonus, StoreNames::AmountBeforeBoth));
        SetLabelText(At(Slot::AmountAfter),
                     QuantityText(amounts.currentAmount, amounts.currentBonusAmount, StoreNames::AmountAfterOne,
                                  StoreNames::AmountAfterBonus, StoreNames::AmountAfterBoth));
        Activate(Slot::AmountBefore, true);
        Activate(Slot::AmountAfter, true);
        return;
    }
    SetLabelText(At(Slot::Amount), QuantityText(amounts.currentAmount, amounts.currentBonusAmount,
                                                  StoreNames::AmountTextOne, StoreNames::AmountTextBonus,
                                                  StoreNames::AmountTextBoth));
    Activate(Slot::Amount, true);
}

void StoreItemPresenter::ShowCount() {
    if (current->kind != StoreItemKind::Counted || current->Has(StoreItemFlags::OwnedListed)) return;
    if (At(Slot::Count) == nullptr) return;
    SetLabelText(At(Slot::Count), sr::Str(std::to_string(StoreHelper::UpgradeLevel(*current))));
    Activate(Slot::Count, true);
}

void StoreItemPresenter::ShowLevel() {
    if (current->kind != StoreItemKind::Upgrade || At(Slot::LevelBar) == nullptr) return;
    const int32_t levels = StoreHelper::UpgradeLevelCount(*current);
    // A single-level upgrade has nothing to climb: its bar shows full.
    if (levels <= 1)
        SetBarFraction(At(Slot::LevelBar), 1.f, 1.f);
    else
        SetBarFraction(At(Slot::LevelBar), float(levels - 1), float(StoreHelper::UpgradeLevel(*current)));
    Activate(Slot::LevelBar, true);
    Activate(Slot::LevelBarFrame, true);
}

void StoreItemPresenter::ShowProgress() {
    if (!current->Has(StoreItemFlags::ProgressVisible) || At(Slot::LevelBar) == nullptr) return;
    Activate(Slot::LevelBar, true);
    if (const auto bar = FirstIn<Panelkit::UIProgressBar>(At(Slot::LevelBar)); bar != nullptr)
        bar->set_value(current->downloadProgress);
    Activate(Slot::LevelBarFrame, true);
}

void StoreItemPresenter::ShowIcon() {
    if (At(Slot::Icon) == nullptr) return;
    const auto textures = At(Slot::Icon)->GetComponentsInChildren<Panelkit::UITexture>(true);
    if (textures.get() == nullptr || textures->Length() == 0) return;
    (*textures)[0]->set_mainTexture(Store::FindResourceForItem(current));
    Activate(Slot::Icon, true);
}

void StoreItemPresenter::ClearIconTexture() {
    if (At(Slot::Icon) == nullptr) return;
    const auto textures = At(Slot::Icon)->GetComponentsInChildren<Panelkit::UITexture>(true);
    if (textures.get() != nullptr && textures->Length() > 0) (*textures)[0]->set_mainTexture(nullptr);
}

void StoreItemPresenter::ShowSaleBadge() {
    if (current->Has(StoreItemFlags::OnSale)) Activate(Slot::SaleBadge, true);
}

void StoreItemPresenter::ShowRibbon(bool ignoreSuspension) {
    if (GetButtonMode(ignoreSuspension) != StoreItemButtonMode::Buy) {
        Activate(Slot::Ribbon, false);
        Activate(Slot::RibbonLabel, false);
        return;
    }
    if (System::String::IsNullOrEmpty(current->ribbonKey)) return;
    Activate(Slot::Ribbon, true);
    if (At(Slot::RibbonLabel) == nullptr) return;
    LocalizedLabel::SetKeyOn(At(Slot::RibbonLabel), current->ribbonKey);
    Activate(Slot::RibbonLabel, true);
}

bool StoreItemPresenter::IsLastLevel(const StoreItem& item) {
    return StoreHelper::UpgradeLevelCount(item) == StoreHelper::UpgradeLevel(item) + 1;
}

StoreItemButtonMode StoreItemPresenter::GetButtonMode(bool ignoreSuspension) {
    if (current->Has(StoreItemFlags::Downloading)) return StoreItemButtonMode::Downloading;
    if (!ignoreSuspension && StoreHelper::IsOfferSuppressed()) return StoreItemButtonMode::Suspended;
    if (current->Has(StoreItemFlags::Owned)) return StoreItemButtonMode::Done;
    if (current->kind != StoreItemKind::Upgrade) return StoreItemButtonMode::Buy;
    return IsLastLevel(*current) ? StoreItemButtonMode::Done : StoreItemButtonMode::Buy;
}

StoreItemStatus StoreItemPresenter::GetItemStatus(const ItemRef& item) {
    if (item.get() == nullptr || item->Has(StoreItemFlags::Hidden)) return StoreItemStatus::NotAvailable;
    if (item->Has(StoreItemFlags::Downloading)) return StoreItemStatus::Downloading;
    if (StoreHelper::IsOfferSuppressed()) return StoreItemStatus::Suspended;
    if (item->Has(StoreItemFlags::Owned)) return StoreItemStatus::Done;
    if (item->kind == StoreItemKind::Upgrade && IsLastLevel(*item)) return StoreItemStatus::Done;
    return item->currency == StoreCurrency::Unavailable ? StoreItemStatus::NotAvailable : StoreItemStatus::Available;
}

void StoreItemPresenter::ShowButton(bool ignoreSuspension) {
    switch (GetButtonMode(ignoreSuspension)) {
        case StoreItemButtonMode::Buy: ShowBuyPrice(); break;
        case StoreItemButtonMode::Done: ShowOwned(); break;
        case StoreItemButtonMode::Suspended: ShowSuspended(); break;
        case StoreItemButtonMode::Downloading: ShowDownloading(); break;
    }
}

void StoreItemPresenter::ShowBuyPrice() {
    const ObjectRef label = At(Slot::BuyLabel);
    if (label == nullptr) return;
    sr::Ref<Panelkit::UISprite> icon;
    if (const ObjectRef iconObject = At(Slot::CurrencyIcon); iconObject != nullptr) {
        RestartDecor(iconObject);
        icon = iconObject->GetComponent<Panelkit::UISprite>();
        if (icon != nullptr) icon->set_spriteName(sr::Str(StoreNames::StandardCurrencySprite));
    }
    if (!System::String::IsNullOrEmpty(current->buyLabelKey)) {
        LocalizedLabel::SetKeyOn(label, current->buyLabelKey);
        if (const auto text = FirstIn<Panelkit::UILabel>(label); text != nullptr) text->alignment = kCentredAlignment;
        Activate(Slot::BuyLabel, true);
        return;
    }
    const StoreCurrency currency = StoreHelper::GetLevelValue(current, 1);
    if (currency == StoreCurrency::Free) {
        LocalizedLabel::SetKeyOn(label, sr::Str(StoreNames::BuyLabelDoneKey));
        Activate(Slot::BuyLabel, true);
        return;
    }
    if (currency != StoreCurrency::Standard && currency != StoreCurrency::Premium) return;
    if (currency == StoreCurrency::Premium && icon != nullptr)
        icon->set_spriteName(sr::Str(StoreNames::PremiumCurrencySprite));
    const int32_t authored = StoreHelper::GetPrice(current, 0), now = StoreHelper::GetPrice(current, 1);
    Activate(currency == StoreCurrency::Premium ? Slot::PremiumFrame : Slot::StandardFrame, true);
    if (now == 0) {
        Activate(Slot::FreeMarker, true);
        Activate(Slot::StandardFrame, false);
        Activate(Slot::PremiumFrame, false);
        return;
    }
    const StringRef nowText = NumberFormatter::Format(now);
    if (current->Has(StoreItemFlags::OnSale) && At(Slot::WasPrice) != nullptr && At(Slot::NowPrice) != nullptr) {
        SetLabelText(At(Slot::NowPrice), System::String::Format(PresenterTextOf(StoreNames::NowPriceFormat), nowText));
        SetLabelText(At(Slot::WasPrice), System::String::Format(PresenterTextOf(StoreNames::WasPriceFormat),
                                                                  NumberFormatter::Format(authored)));
        Activate(Slot::NowPrice, true);
        Activate(Slot::WasPrice, true);
        return;
    }
    SetLabelText(label, nowText);
    Activate(Slot::BuyLabel, true);
}

void StoreItemPresenter::ShowOwned() {
    const ObjectRef label = At(Slot::OwnedLabel);
    if (label == nullptr || System::String::IsNullOrEmpty(current->linkText)) return;
    LocalizedLabel::SetKeyOn(label, current->linkText);
    if ((current->linkText == StoreNames::OwnedLinkText || Contains(current->linkText, StoreNames::AppLinkMarker) ||
         Contains(current->linkText, StoreNames::StoreLinkMarker)) &&
        At(Slot::CurrencyIcon) != nullptr)
        RestartDecor(At(Slot::CurrencyIcon));
    Activate(Slot::OwnedLabel, true);
}

void StoreItemPresenter::ShowSuspended() {
    const ObjectRef decor = At(Slot::ButtonDecor);
    if (decor == nullptr) return;
    decor->SetActive(true);
    const auto transform = decor->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i) transform->GetChild(i)->get_gameObject()->SetActive(true);
}

void StoreItemPresenter::ShowDownloading() { Activate(Slot::DownloadingMarker, true); }

void StoreItemPresenter::RestartDecor(const ObjectRef& object) {
    object->SetActive(true);
    for (Slot group : {Slot::PriceDecor, Slot::ButtonDecor}) {
        const ObjectRef decor = At(group);
        if (decor == nullptr) continue;
        const auto markers = decor->GetComponentsInChildren<StoreDecorMarker>(true);
        for (const auto& marker : *markers) marker->get_gameObject()->SetActive(false);
        decor->SetActive(true);
    }
}

void StoreItemPresenter::SetLabelText(const ObjectRef& object, const StringRef& text) {
    const auto label = FirstIn<Panelkit::UILabel>(object);
    if (label == nullptr) return;
    label->set_text(text);
    // Keep the localisation layer from writing over the text.
    if (const auto localized = FirstIn<LocalizedLabel>(object); localized != nullptr)
        localized->SetKey(nullptr);
}

void StoreItemPresenter::SetBarFraction(const ObjectRef& object, float count, float value) {
    if (const auto bar = FirstIn<Panelkit::UIProgressBar>(object); bar != nullptr)
        bar->set_value(value / count);
}

}  // namespace Game
