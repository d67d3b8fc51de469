#include "Game/Online/Cloud/CloudAccountReminder.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuServices.h"

namespace Game {

namespace {

constexpr EventId kEvents[] = {Events::SaveRequested, Events::ConfigLoaded, Events::StateFlushed};

}  // namespace

void CloudAccountReminder::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, 0, nullptr);
    for (EventId event : kEvents) EventBus::Listen(event, self);
}

void CloudAccountReminder::OnDestroy() {
    for (EventId event : kEvents) EventBus::Unlisten(event, sr::Ref<System::Object>(this));
}

bool CloudAccountReminder::ShouldShow() {
    if (++checkCount < minChecks) return false;
    if (!askAgain || CloudAccount::IsAccountAvailable()) return false;
    return flushCount > minFlushes;
}

void CloudAccountReminder::AnswerFirst() {
    ++answerCount;
    askAgain = !stopOnFirstAnswer;
}

void CloudAccountReminder::OnStateFlushed() {
    if (!stopOnFirstAnswer && !askAgain) askAgain = true;
    ++flushCount;
}

void CloudAccountReminder::OnConfigLoaded() {
    stopOnFirstAnswer = GameConfig::GetBool(false, sr::Str(MenuNames::CloudReminderConfigSection),
                                            sr::Str(MenuNames::CloudReminderSwitchKey));
}

void CloudAccountReminder::OnSaveRequested() {
    SaveData::SetInt(sr::Str(SaveKeys::CloudReminderAskKey), askAgain ? 1 : 0);
    SaveData::SetInt(sr::Str(SaveKeys::CloudReminderAnswersKey), answerCount);
}

void CloudAccountReminder::LoadState(const sr::Ref<SaveDataSection>& section) {
    askAgain = true;
    if (section.get() == nullptr) return;
    const sr::Ref<System::String> askKey = sr::Str(SaveKeys::CloudReminderAskKey);
    const sr::Ref<System::String> answersKey = sr::Str(SaveKeys::CloudReminderAnswersKey);
    if (section->HasKey(askKey)) askAgain = section->GetInt(askKey) > 0;
    if (section->HasKey(answersKey)) answerCount = section->GetInt(answersKey);
}

}  // namespace Game
