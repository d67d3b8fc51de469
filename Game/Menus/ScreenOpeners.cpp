#include "Game/Menus/ScreenOpeners.h"

#include "Game/Progress/MissionManager.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Popups/NoticeService.h"
#include "Game/Online/SessionInfo.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace Game {

bool OpenNamedScreen(std::string_view name) {
    if (!MenuScreenManager::get_Exists()) return false;
    MenuScreenManager::FindScreen(sr::Str(name));
    return true;
}

bool OfferScreenOpener::TryOpen() { return OpenNamedScreen(ScreenOpenerNames::OfferScreen); }

void OfferScreenOpener::RefreshCountdowns() {
    if (countdownObjects == nullptr) return;
    for (const auto& object : *countdownObjects)
        if (object != nullptr)
            object->SendMessage(sr::Str(ScreenOpenerNames::CountdownRefreshMessage),
                                OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void OfferTimer::Update() {
    if (screenRequested && OfferScreenOpener::TryOpen()) screenRequested = false;
}

void GrantedItemScreen::Open(const sr::Ref<StoreItem>& item) {
    pendingItem = item;
    OpenNamedScreen(ScreenOpenerNames::GrantedItemScreenName);
}

void GrantedItemScreen::Continue() {
    if (MenuScreenManager::get_Exists()) MenuScreenManager::CloseScreen();
    if (pendingItem == nullptr) return;
    const sr::Ref<StoreItem> item = pendingItem;
    pendingItem = nullptr;
    NoticeService::Show(ScreenOpenerNames::GrantedItemNoticeKind, item, 1, 0);
}

void NextRewardScreen::ShowNextReward() {
    if (instance == nullptr || instance->rewardLabel == nullptr || MissionManager::get_Instance() == nullptr) return;
    const sr::Ref<StoreItem> item = Store::GetItem(MissionManager::GetRewardItemId());
    if (item == nullptr) return;
    const sr::Ref<Panelkit::UILabel> label = instance->rewardLabel;
    const auto key = sr::Str(ScreenOpenerNames::GrantSecondCurrencyKey);
    // The label's own localized label keeps the key, so a language change
    // shows the sentence again.
    const sr::Ref<LocalizedLabel> localized = label->get_gameObject()->GetComponent<LocalizedLabel>();
    const sr::Ref<System::String> format = localized != nullptr ? localized->SetKey(key) : MenuRows::Text(key);
    const int32_t amount = item->amounts != nullptr ? item->amounts->amount : 0;
    MenuRows::SetText(label, MenuRows::FormatText(format, {sr::Box(amount)}));
    OpenNamedScreen(ScreenOpenerNames::NextRewardScreenName);
}

bool PlainScreenOpener::OpenPlainScreen() {
    OpenNamedScreen(ScreenOpenerNames::PlainScreen);
    return true;
}

bool LinkCardButtons::OpenCardScreen() {
    OpenNamedScreen(ScreenOpenerNames::LinkCardScreen);
    return true;
}

void LinkCardButtons::FollowCardLink() {
    if (const auto card = LinkCard::get_Instance(); card != nullptr) card->OpenLink(0);
}

void LinkCardButtons::DeclineCard() {
    if (const auto card = LinkCard::get_Instance(); card != nullptr) card->ReportDeclined(0);
}

void LinkCardButtons::Start() {
    PopupCallbacks::Register(get_gameObject(), ScreenOpenerNames::LinkDueCall,
                             [] { return LinkCard::get_Instance() != nullptr && LinkCard::CanShow(); });
    PopupCallbacks::Register(get_gameObject(), ScreenOpenerNames::OpenCardScreenCall,
                             [this] { return OpenCardScreen(); });
}

void LinkCardButtons::OnDestroy() { PopupCallbacks::Unregister(get_gameObject()); }

void DeviceIdScreen::OpenDeviceIdScreen() { OpenNamedScreen(ScreenOpenerNames::DeviceIdScreenName); }

void DeviceIdScreen::ShowDeviceId() {
    if (deviceIdLabel != nullptr) deviceIdLabel->set_text(SessionInfo::GetDeviceId());
}

void DeviceIdScreen::CopyDeviceId() { NativeUtils::SetPasteboardString(SessionInfo::GetDeviceId()); }

}  // namespace Game
