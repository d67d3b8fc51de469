#include "Game/HUD/InfoPanelCycler.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/HUD/ChallengesPage.h"
#include "Game/HUD/HudElement.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/HUD/InfoPanel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

InfoPanelCycler::InfoPanelCycler(sr::Ref<OrvanEngine::GameObject> missionPageObject,
                                 sr::Ref<OrvanEngine::GameObject> challengesPageObject,
                                 sr::Ref<OrvanEngine::AudioClip> panelClip, const MissionRows& rows, float showTime,
                                 const ChallengesWidgets& challenges)
    : panelClip(std::move(panelClip)), showTime(showTime) {
    const sr::Ref<ChallengesPage> second = sr::New<ChallengesPage>(
        challenges.timeLabel, challenges.countLabel, challenges.pendingWidget, challenges.completeWidget, challenges.ticks);
    const sr::Ref<MissionListPage> missions =
        sr::New<MissionListPage>(rows.labels, rows.bars, rows.completeObjects, rows.flagObjects, rows.completeColour);
    Entries = sr::NewArray<sr::Ref<InfoPanelEntry>>(2);
    (*Entries)[0] = sr::New<InfoPanelEntry>(second, challengesPageObject, 2);
    (*Entries)[1] = sr::New<InfoPanelEntry>(missions, missionPageObject, 1);
}

bool InfoPanelCycler::AnyContent() {
    for (int32_t i = 0; Entries.get() != nullptr && i < Entries->Length(); ++i)
        if ((*Entries)[i]->HasContent()) return true;
    return false;
}

bool InfoPanelCycler::CanShow() {
    return HudElement::GameSetting(Setting::GestureGuideOn) != 0 && !TrackTutorial::get_IsInPlay() && AnyContent();
}

void InfoPanelCycler::RequestShow() {
    if (CanShow() && InRunHudPanel::get_HudEnabled()) Show();
}

void InfoPanelCycler::Step() {
    if ((state & kShown) == 0) return;
    currentEntry->Update();
    elapsed += OrvanEngine::Time::get_deltaTime();
    if (elapsed > showTime) Hide();
}

void InfoPanelCycler::Show() {
    if ((state & kShown) != 0) return;
    GameAudioManager::PlaySfx(panelClip, false);
    state |= kShown;
    elapsed = 0.f;
    std::stable_sort(Entries->begin(), Entries->end(),
                     [](const sr::Ref<InfoPanelEntry>& a, const sr::Ref<InfoPanelEntry>& b) {
                         return a->priority < b->priority;
                     });
    const int32_t last = Entries->Length() - 1;
    for (int32_t i = 0; i <= last; ++i) {
        if (!(*Entries)[i]->HasContent()) continue;
        currentEntry = (*Entries)[i];
        if (i != last) currentEntry->priority = (*Entries)[last]->priority + 1;
        break;
    }
    if (currentEntry.get() != nullptr) currentEntry->Show();
}

void InfoPanelCycler::Hide() {
    if ((state & kShown) == 0) return;
    GameAudioManager::PlaySfx(panelClip, false);
    if (currentEntry.get() != nullptr) currentEntry->Hide();
    state &= ~kShown;
    elapsed = 0.f;
}

}  // namespace Game
