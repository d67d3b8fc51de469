#include "Game/Menus/NoticeScreen.h"

#include <cstdint>

#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/ScreenObjects.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Utilities/GameUtil.h"

namespace Game {

using ScreenObjects::SetActive;

sr::Ref<System::String> NoticeScreen::KeyOf(NoticeKind kind) {
    static constexpr std::string_view kKeys[] = {MenuNames::NoticeKey0, MenuNames::NoticeKey1, MenuNames::NoticeKey2,
                                                 MenuNames::GrantOneSecondCurrencyKey};
    return sr::Str(kKeys[static_cast<int32_t>(kind)]);
}

void NoticeScreen::ShowNotice(NoticeKind kind) {
    MenuScreenManager::FindScreen(sr::Str(MenuNames::NoticeScreenName));
    PushNotice(kind);
}

void NoticeScreen::PushNotice(NoticeKind kind) {
    if (pendingKinds.get() == nullptr) pendingKinds = KindStack::New();
    pendingKinds->Push(kind);
}

NoticeKind NoticeScreen::PopNotice() {
    if (pendingKinds.get() == nullptr) pendingKinds = KindStack::New();
    return pendingKinds->Pop();
}

void NoticeScreen::ClearNotices() {
    if (pendingKinds.get() != nullptr) pendingKinds->Clear();
}

sr::Coro NoticeScreen::ShowTopNotice() {
    co_yield nullptr;
    if (messageObject == nullptr)
        messageObject = GameUtil::FindChildByTag(get_gameObject(), sr::Str(MenuNames::NoticeMessageTag));
    if (!get_gameObject()->get_activeInHierarchy() || messageObject == nullptr) co_return;
    if (pendingKinds.get() == nullptr || pendingKinds->get_Count() == 0) co_return;
    messageObject->SetActive(true);
    LocalizedLabel::SetKeyOn(messageObject, KeyOf(pendingKinds->Peek()));
}

}  // namespace Game
