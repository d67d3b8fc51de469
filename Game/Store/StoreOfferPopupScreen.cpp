#include "Game/Store/StoreOfferPopupScreen.h"

#include <string>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/StoreHelper.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

bool OfferPopupHasText(const StringRef& text) { return !System::String::IsNullOrEmpty(text); }

// The texts one to a line.
StringRef OfferPopupLines(const sr::Ref<StoreOffer::TextArray>& texts) {
    if (texts == nullptr) return sr::Str("");
    return System::String::Join(sr::Str("\n"), texts);
}

}  // namespace

bool StoreOfferPopupScreen::Show(const sr::Ref<StoreOffer>& offer) {
    if (offer == nullptr || (!OfferPopupHasText(offer->ItemId) && offer->Image == nullptr)) return false;
    if (GameFlowManager::get_Exists() && (GameFlowManager::get_CurrentState() != GameFlowState::Menu ||
                                          GameFlowManager::get_RequestedState() != GameFlowState::Menu))
        return false;
    if (!MenuScreenManager::get_Exists() || MenuScreenManager::get_IsScreenOpen()) return false;
    shown = offer;
    if (MenuScreenManager::FindScreen(sr::Str(kScreenName)) == nullptr) {
        shown = nullptr;
        return false;
    }
    OrvanEngine::RunSummary::Append(sr::Str("store offers"),
                                    sr::Str("shown " + (OfferPopupHasText(offer->ItemId) ? offer->ItemId->ToUtf8() : std::string("-"))));
    return true;
}

void StoreOfferPopupScreen::Fill() {
    if (shown == nullptr) return;
    const sr::Ref<StoreOffer::TextArray>& title = shown->TextsA;
    if (titleLabel != nullptr)
        titleLabel->set_text(title != nullptr && title->Length() > 0 ? (*title)[0] : sr::Str(""));
    if (textLabel != nullptr) textLabel->set_text(OfferPopupLines(shown->TextsB));
    if (picture != nullptr) {
        const sr::Ref<OrvanEngine::Texture> image(dynamic_cast<OrvanEngine::Texture*>(shown->Image.get()));
        if (image != nullptr) picture->set_mainTexture(image);
        picture->get_gameObject()->SetActive(image != nullptr);
    }
    if (buyButton != nullptr) buyButton->SetActive(OfferPopupHasText(shown->ItemId));
}

void StoreOfferPopupScreen::Buy() {
    if (shown == nullptr || !OfferPopupHasText(shown->ItemId)) return;
    if (StoreHelper::GetOfferItem(shown->ItemId, 0) != nullptr) MenuScreenManager::CloseScreen();
}

}  // namespace Game
