#include "Game/Menus/CloudReminderScreen.h"

#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/ScreenObjects.h"
#include "Game/Online/Cloud/CloudAccountReminder.h"
#include "Game/Popups/PopupTriggers.h"

namespace Game {

using ScreenObjects::SetActive;

bool CloudReminderScreen::Open() {
    MenuScreenManager::FindScreen(sr::Str(MenuNames::CloudReminderScreenName));
    return true;
}

void CloudReminderScreen::OnEnable() {
    ShowFirstPage();
    SetActive(answeredMarker, CloudAccountReminder::GetAnswerCount() != 0);
}

void CloudReminderScreen::ShowPage(bool first, bool shared, bool secondA, bool secondB, bool third) {
    SetActive(firstPageItem, first);
    SetActive(sharedItem, shared);
    SetActive(secondPageItemA, secondA);
    SetActive(secondPageItemB, secondB);
    SetActive(thirdPageItem, third);
}

void CloudReminderScreen::AnswerFirst() { CloudAccountReminder::get_Instance()->AnswerFirst(); }

void CloudReminderScreen::AnswerSecond() { CloudAccountReminder::get_Instance()->AnswerSecond(); }

void CloudReminderScreen::AnswerThird() { CloudAccountReminder::get_Instance()->AnswerThird(); }

bool CloudReminderTrigger::ReminderDue() {
    const sr::Ref<CloudAccountReminder> reminder = CloudAccountReminder::get_Instance();
    return reminder != nullptr && reminder->ShouldShow();
}

void CloudReminderTrigger::Start() {
    PopupCallbacks::Register(get_gameObject(), MenuNames::CloudReminderDueCall, &CloudReminderTrigger::ReminderDue);
    PopupCallbacks::Register(get_gameObject(), MenuNames::OpenCloudReminderCall, &CloudReminderScreen::Open);
}

void CloudReminderTrigger::OnDestroy() { PopupCallbacks::Unregister(get_gameObject()); }

}  // namespace Game
