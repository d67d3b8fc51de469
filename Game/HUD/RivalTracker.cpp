#include "Game/HUD/RivalTracker.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameConfig.h"
#include "Game/HUD/InRunHud.h"
#include "Game/Framework/Names.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Time.h"

namespace Game {

RivalTracker::RivalTracker(ObjectRef root, ObjectRef prompt, sr::Ref<SessionState> session,
                           sr::Ref<OrvanEngine::Texture> defaultPicture, CurveRef chooseCurve, CurveRef showCurve,
                           float cooldown)
    : rootObject(std::move(root)),
      promptObject(std::move(prompt)),
      sessionState(std::move(session)),
      defaultPicture(std::move(defaultPicture)),
      chooseCurve(std::move(chooseCurve)),
      showCurve(std::move(showCurve)),
      cooldown(cooldown) {}

void RivalTracker::Build() {
    requestArgs = sr::NewArray<sr::Ref<System::Object>>(1);
    state = kInitial;
    Listen({Events::RivalEntriesDelivered, Events::HudPanelReshown, Events::RunStarted, Events::TutorialStepStarted,
            Events::TutorialSequenceFinished, Events::RivalPromptSuppressed, Events::RivalPromptReleased, Events::RivalPromptHidden});
    const auto labelOf = [this](std::string_view name) -> sr::Ref<Panelkit::UILabel> {
        const ObjectRef child = FindDescendant(name, rootObject);
        return child != nullptr ? child->GetComponent<Panelkit::UILabel>() : nullptr;
    };
    nameLabel = labelOf(Names::RivalNameChild);
    gapLabel = labelOf(Names::RivalGapChild);
    rankLabel = labelOf(Names::RivalRankChild);
    if (const ObjectRef picture = FindDescendant(Names::RivalPictureChild, rootObject); picture != nullptr)
        pictureWidget = picture->GetComponent<Panelkit::UITexture>();
}

int64_t RivalTracker::Score() const {
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    return session != nullptr ? session->GetValueA() : 0;
}

void RivalTracker::Step() {
    const float dt = OrvanEngine::Time::get_deltaTime();
    if (!StepArming(dt)) return;
    if (!Has(kListAvailable)) return;
    // After a pass the next rival is chosen only once the cooldown is over:
    // one chosen meanwhile would lose its choice as the cooldown ends, and
    // it would be passed without ever coming up.
    if (Has(kCooldown)) {
        cooldownTime += dt;
        if (cooldownTime < cooldown) return;
        cooldownTime = 0.f;
        Clear(kChosen | kCooldown);
    }
    if (!Has(kChosen)) {
        ChooseRival();
    } else if (!Has(kClose)) {
        CheckClose();
    } else {
        if (liveGap && gapLabel != nullptr)
            gapLabel->set_text(NumberFormatter::Format(std::max<int64_t>(0, (*entries)[index]->score - Score())));
        CheckPassed();
    }
}

// Armed once half a second of the running state has gathered with the run
// active (the frame after); outside it the close phase is dropped.
bool RivalTracker::StepArming(float dt) {
    if (InRunHud::currentState() != GameFlowState::Playing || !runActive) {
        if (Has(kClose)) Clear(kChosen | kClose);
        Clear(kArmed);
        return false;
    }
    if (Has(kArmed)) return true;
    armDelay += dt;
    if (armDelay > kArmDelay) {
        armDelay = 0.f;
        state |= kArmed;
    }
    return false;
}

void RivalTracker::ChooseRival() {
    if (index < 0) {
        Clear(kListAvailable);
        CurrentRival = nullptr;
        return;
    }
    if (CurrentRival.get() != nullptr && (*entries)[index]->score >= Score()) return;
    if (FindNextRival()) state |= kChosen;
}

bool RivalTracker::FindNextRival() {
    if (lastCandidate.get() != nullptr) --index;
    const int64_t score = Score();
    const float factor = chooseCurve != nullptr ? chooseCurve->Evaluate(static_cast<float>(score)) : 0.f;
    const int64_t threshold = static_cast<int64_t>(static_cast<double>(score) * factor);
    for (; index >= 0; --index) {
        const sr::Ref<RivalEntry>& e = (*entries)[index];
        lastCandidate = e;
        const int64_t gap = e->score - score;
        if (gap < threshold || gap < 0 || e->isLocalPlayer != 0) continue;
        SkipTies();
        CurrentRival = (*entries)[index];  // the best-ranked of its equals
        return true;
    }
    CurrentRival = nullptr;
    index = -1;
    SkipTies();
    return false;
}

// Among equal scores the best-ranked is the candidate, but never the local
// player's own entry.
void RivalTracker::SkipTies() {
    while (index >= 1 && (*entries)[index - 1]->score == (*entries)[index]->score &&
           (*entries)[index - 1]->isLocalPlayer == 0)
        --index;
}

void RivalTracker::CheckClose() {
    const sr::Ref<RivalEntry>& e = (*entries)[index];
    const float factor = showCurve != nullptr ? showCurve->Evaluate(static_cast<float>(e->score)) : 0.f;
    if (static_cast<int64_t>(factor * static_cast<double>(e->score)) < e->score - Score()) return;
    if (!CanShow()) return;
    ShowPrompt(false);
    state |= kClose;
}

bool RivalTracker::CanShow() const { return !TrackTutorial::get_IsInPlay() && !tutorialHold && !suppressed; }

void RivalTracker::ShowPrompt(bool force) {
    if (tutorialHold && !force) return;
    if (GameConfig::get_IsLoaded())
        liveGap = GameConfig::GetBool(liveGap, sr::Str(Names::RivalConfigSection), sr::Str(Names::RivalLiveGapKey));
    const sr::Ref<RivalEntry>& e = (*entries)[index];
    if (nameLabel != nullptr) nameLabel->set_text(e->displayName);
    if (gapLabel != nullptr) gapLabel->set_text(NumberFormatter::Format(e->score));
    if (rankLabel != nullptr) rankLabel->set_text(Decimal(e->rank));
    if (pictureWidget != nullptr) pictureWidget->set_mainTexture(e->picture != nullptr ? e->picture : defaultPicture);
    Toggle(promptObject);
    promptShown = true;
}

void RivalTracker::HidePrompt(bool force) {
    if (tutorialHold && !force) return;
    Toggle(promptObject);
    promptShown = false;
}

void RivalTracker::CheckPassed() {
    if (CurrentRival.get() == nullptr || CurrentRival->score >= Score()) return;
    Clear(kChosen | kClose | kCooldown);
    state |= kCooldown;
    HidePrompt(false);
    if (index <= 0) Clear(kListAvailable);
}

void RivalTracker::ReceiveEntries(const sr::Ref<EntryArray>& delivered) {
    incomingEntries = delivered;
    ApplyEntries();
}

void RivalTracker::ApplyEntries() {
    if (!Has(kAwaitingList)) return;
    if (incomingEntries.get() != nullptr) entries = incomingEntries;
    if (entries.get() == nullptr) {
        Clear(kListAvailable);
        return;
    }
    int32_t valid = 0;
    for (int32_t i = 0; i < entries->Length(); ++i)
        if (IsValidEntry((*entries)[i])) ++valid;
    if (valid == 0) {
        entries = nullptr;
        Clear(kListAvailable);
        return;
    }
    Clear(kAwaitingList);
    TopRival = (*entries)[0];
    index = valid - 1;
    SkipTies();
    state |= kListAvailable;
}

void RivalTracker::ForceHide() {
    if (promptShown) HidePrompt(true);
}

void RivalTracker::Suppress() {
    suppressed = true;
    ForceHide();
}

void RivalTracker::Unsuppress() {
    suppressed = false;
    if (Has(kClose) && CanShow() && !promptShown) ShowPrompt(true);
}

void RivalTracker::OnTutorialStepStarted(int32_t stepIndex) {
    const int32_t kind = TutorialKind(stepIndex);
    if (kind == TutorialStepKind::Release) tutorialHold = false;
    if (kind == TutorialStepKind::Gesture) {
        tutorialHold = true;
        ForceHide();
    }
}

void RivalTracker::Reset() {
    tutorialHold = suppressed = false;
    if (promptShown) HidePrompt(false);
    state = kInitial;
    CurrentRival = TopRival = nullptr;
    lastCandidate = nullptr;
    cooldownTime = 0.f;
    if (localUserAuthenticated()) RequestEntries();
    runActive = false;
    armDelay = 0.f;
}

bool RivalTracker::LocalUserAuthenticated() {
    const sr::Ref<OrvanEngine::SocialPlatforms::LocalUser> user = OrvanEngine::Social::get_localUser();
    return user.get() != nullptr && user->get_authenticated();
}

void RivalTracker::RequestEntries() {
    state |= kAwaitingList;
    if ((*requestArgs)[0].get() == nullptr) (*requestArgs)[0] = sr::Str(Names::RivalScopeAll);
    EventBus::Send<Events::RivalEntriesRequested>((*requestArgs)[0]);
}

}  // namespace Game
