#include "Game/Menus/InfoPageScreen.h"

#include "Game/Menus/MenuNames.h"
#include "Game/Menus/ScreenObjects.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Utilities/GameUtil.h"

namespace Game {

using ScreenObjects::GameObjectRef;

namespace {

// Keys the first label under the object and shows its text again.
void KeyLabel(const GameObjectRef& target, const sr::Ref<System::String>& key) {
    LocalizedLabel::SetKeyOn(target, key);
    if (const auto refresher = target->GetComponent<LocalizedLabelRefresher>(); refresher != nullptr)
        refresher->Refresh();
}

}  // namespace

void InfoPageScreen::PushPage(int32_t index) {
    const sr::Ref<ScreenPage> page = ScreenShortcuts::GetPage(index);
    if (pages.get() == nullptr) pages = PageStack::New();
    pages->Push(page);
}

void InfoPageScreen::OnDisable() {
    if (pages.get() != nullptr && pages->get_Count() > 0) pages->Pop();
}

sr::Coro InfoPageScreen::ShowDelayed() {
    co_yield nullptr;
    FindObjects();
    ShowTopPage();
}

void InfoPageScreen::FindObjects() {
    if (titleObject != nullptr && textObject != nullptr) return;
    titleObject = GameUtil::FindChildByTag(get_gameObject(), sr::Str(MenuNames::InfoTitleTag));
    textObject = GameUtil::FindChildByTag(get_gameObject(), sr::Str(MenuNames::InfoTextTag));
}

void InfoPageScreen::ShowTopPage() {
    if (!get_gameObject()->get_activeInHierarchy() || titleObject == nullptr || textObject == nullptr) return;
    if (pages.get() == nullptr || pages->get_Count() == 0) return;
    const sr::Ref<ScreenPage> page = pages->Peek();
    KeyLabel(titleObject, page->titleKey);
    KeyLabel(textObject, page->textKey);
}

}  // namespace Game
