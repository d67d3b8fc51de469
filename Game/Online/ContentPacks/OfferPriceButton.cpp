#include "Game/Online/ContentPacks/OfferPriceButton.h"

#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Store/StoreHelper.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

void PriceSetActive(const OfferPriceButton::ObjectRef& object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

int32_t OfferPriceButton::SaleState(const sr::Ref<StoreItem>& item) {
    if (item->Has(StoreItemFlags::Hidden)) return kHidden;
    if (StoreHelper::IsOfferSuppressed()) return kSuppressed;
    if (StoreHelper::RefreshOwned(item, SaveData::get_Root()) || !Store::CanBePurchased(item)) return kNotBuyable;
    return kForSale;
}

void OfferPriceButton::SetBackground(std::string_view sprite) {
    if (Background != nullptr) Background->set_spriteName(sr::Str(sprite));
}

void OfferPriceButton::Setup(const PlayerRecord* pack, sr::Ref<StoreItem> item) {
    SetBackground(Names::OfferButtonSprite);
    if (pack == nullptr) return;
    if (item.get() == nullptr) item = PlayerRecord::GetListItem(pack, UseVariant);
    if (!SizeSaved && ClickArea != nullptr) {
        SavedSize = ClickArea->get_size();
        SizeSaved = true;
    }
    if (item.get() == nullptr) return;
    if (ExtraA != nullptr && ExtraB != nullptr) {
        ExtraA->SetActive(false);
        ExtraB->SetActive(false);
    }
    switch (SaleState(item)) {
        case kForSale:
            ShowForSale(item);
            break;
        case kNotBuyable:
        case kSuppressed:
        case kHidden:
            ShowNotForSale();
            break;
        default:
            break;
    }
}

void OfferPriceButton::ShowForSale(const sr::Ref<StoreItem>& item) {
    PriceSetActive(BuyMarker, true);
    PriceSetActive(SoldMarker, false);
    if (ClickArea != nullptr) ClickArea->set_size(SavedSize);
    sr::Ref<System::String> text;
    float x = LabelOffsetX;
    switch (int32_t(item->currency)) {
        case 0:
            PriceSetActive(IconB, true);
            PriceSetActive(IconA, false);
            text = NumberFormatter::Format(StoreHelper::GetPrice(item, 1));
            break;
        case 1:
            SetBackground(Names::OfferButtonPremiumSprite);
            PriceSetActive(IconA, true);
            PriceSetActive(IconB, false);
            text = NumberFormatter::Format(StoreHelper::GetPrice(item, 1));
            break;
        case kPlatformPriced:
            SetBackground(Names::OfferButtonPremiumSprite);
            PriceSetActive(IconA, false);
            PriceSetActive(IconB, false);
            text = PlatformPrices::GetPriceText(item);
            x = 0.f;
            break;
        default:
            PriceLabel->set_text(System::String::Empty());
            return;
    }
    const sr::Ref<OrvanEngine::Transform> label = PriceLabel->get_transform();
    label->set_localPosition(OrvanEngine::Vector3(x, label->get_localPosition().y, 0.f));
    if (ExtraB != nullptr && !UseVariant) ExtraB->SetActive(true);
    PriceLabel->set_text(text.get() != nullptr ? text : System::String::Empty());
}

void OfferPriceButton::ShowNotForSale() {
    PriceLabel->set_text(System::String::Empty());
    PriceSetActive(IconA, false);
    PriceSetActive(IconB, false);
    if (ClickArea != nullptr) ClickArea->set_size(OrvanEngine::Vector3(0, 0, 0));
    PriceSetActive(SoldMarker, true);
    PriceSetActive(BuyMarker, false);
    if (ExtraA != nullptr && ExtraB != nullptr) {
        ExtraA->SetActive(false);
        ExtraB->SetActive(false);
    }
}

}  // namespace Game
