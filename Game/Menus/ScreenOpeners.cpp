#include "Game/Menus/ScreenOpeners.h"

#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/RewardNotices.h"
#include "Game/Utilities/SessionInfo.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace Game {

namespace {

bool Open(std::string_view name) {
    if (!MenuScreenManager::get_Exists()) return false;
    MenuScreenManager::FindScreen(sr::Str(name));
    return true;
}

}  // namespace

bool OfferScreenOpener::TryOpen() { return Open(ScreenOpenerNames::OfferScreen); }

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
    ::Game::Open(ScreenOpenerNames::GrantedItemScreenName);
}

void GrantedItemScreen::Continue() {
    if (MenuScreenManager::get_Exists()) MenuScreenManager::CloseScreen();
    if (pendingItem == nullptr) return;
    const sr::Ref<StoreItem> item = pendingItem;
    pendingItem = nullptr;
    NoticeService::Show(ScreenOpenerNames::GrantedItemNoticeKind, item, 1, 0);
}

bool PlainScreenOpener::OpenPlainScreen() {
    Open(ScreenOpenerNames::PlainScreen);
    return true;
}

void DeviceIdScreen::OpenDeviceIdScreen() { Open(ScreenOpenerNames::DeviceIdScreenName); }

void DeviceIdScreen::ShowDeviceId() {
    if (deviceIdLabel != nullptr) deviceIdLabel->set_text(SessionInfo::GetDeviceId());
}

void DeviceIdScreen::CopyDeviceId() { OrvanEngine::GUIUtility::set_systemCopyBuffer(SessionInfo::GetDeviceId()); }

}  // namespace Game
