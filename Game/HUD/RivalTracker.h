#pragma once
#include <cstdint>
#include <functional>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudServices.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// One record of the ranked score list.
class RivalEntry : public System::Object {
    SR_CLASS(RivalEntry, System::Object);

public:
    SR_NONSERIALIZED_FIELD(uint8_t, valid) = 1;
    SR_NONSERIALIZED_FIELD(uint8_t, isLocalPlayer) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, rank) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, displayName);
    SR_NONSERIALIZED_FIELD(int64_t, score) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Texture>, picture);
};

// During a run, the next player of the ranked list the player is about to
// overtake: name, rank, score (or the live gap) and picture come up when
// the score is close enough, and the tracker moves on once the rival is
// passed. The list is asked for at every reset while the platform's local
// user is signed in (RivalEntriesRequested) and comes as
// RivalEntriesDelivered.
class RivalTracker : public HudElement {
    SR_CLASS(RivalTracker, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using CurveRef = sr::Ref<OrvanEngine::AnimationCurve>;
    using EntryArray = sr::Array<sr::Ref<RivalEntry>>;
    using ArgumentArray = sr::Array<sr::Ref<System::Object>>;

    static constexpr int32_t kInitial = 1, kArmed = 2, kListAvailable = 4, kChosen = 8, kClose = 0x10,
                             kCooldown = 0x20, kAwaitingList = 0x40;
    static constexpr float kArmDelay = 0.5f;

    RivalTracker() = default;
    RivalTracker(ObjectRef root, ObjectRef prompt, sr::Ref<SessionState> session,
                 sr::Ref<OrvanEngine::Texture> defaultPicture, CurveRef chooseCurve, CurveRef showCurve,
                 float cooldown);

    void Build() override;
    void Step() override;
    void ResetForRun() override { Reset(); }
    void Reset();
    void ReceiveEntries(const sr::Ref<EntryArray>& entries);
    void ApplyEntries();
    void ForceHide();
    void Suppress();
    void Unsuppress();
    bool IsHeld() const { return tutorialHold; }
    int32_t get_State() const { return state; }
    int32_t get_Index() const { return index; }
    bool get_PromptShown() const { return promptShown; }

    static sr::Ref<RivalEntry> get_CurrentRival() { return CurrentRival; }
    static sr::Ref<RivalEntry> get_TopRival() { return TopRival; }
    static bool IsValidEntry(const sr::Ref<RivalEntry>& entry) {
        return entry.get() != nullptr && entry->valid != 0 && entry->score >= 0;
    }
    // Whether the platform's local user is signed in.
    static bool LocalUserAuthenticated();
    static inline std::function<bool()> localUserAuthenticated = [] { return LocalUserAuthenticated(); };
    SR_STATIC_FIELD(sr::Ref<RivalEntry>, CurrentRival);
    SR_STATIC_FIELD(sr::Ref<RivalEntry>, TopRival);

private:
    SR_METHOD(OnRivalEntriesDelivered);
    SR_METHOD(OnHudPanelReshown);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTutorialSequenceFinished);
    SR_METHOD(OnRivalPromptSuppressed);
    SR_METHOD(OnRivalPromptReleased);
    SR_METHOD(OnRivalPromptHidden);
    void OnRivalPromptSuppressed() { Suppress(); }
    void OnRivalPromptReleased() { Unsuppress(); }
    void OnRivalPromptHidden() { ForceHide(); }
    void OnRivalEntriesDelivered(sr::Ref<EntryArray> entries) { ReceiveEntries(entries); }
    void OnHudPanelReshown() { ApplyEntries(); }
    void OnRunStarted() { runActive = true; }
    void OnTutorialStepStarted(int32_t stepIndex);
    // The boss's steps of a later run hold the prompt and have no releasing
    // step: their end lets it go for the rest of the run.
    void OnTutorialSequenceFinished() { tutorialHold = false; }

    int64_t Score() const;
    bool StepArming(float dt);
    void ChooseRival();
    bool FindNextRival();
    void SkipTies();
    void CheckClose();
    void CheckPassed();
    bool CanShow() const;
    void ShowPrompt(bool force);
    void HidePrompt(bool force);
    void RequestEntries();
    void Clear(int32_t bits) { state &= ~bits; }
    bool Has(int32_t bit) const { return (state & bit) != 0; }

    SR_NONSERIALIZED_FIELD(sr::Ref<EntryArray>, entries);
    SR_NONSERIALIZED_FIELD(sr::Ref<EntryArray>, incomingEntries);
    SR_NONSERIALIZED_FIELD(sr::Ref<ArgumentArray>, requestArgs);
    SR_NONSERIALIZED_FIELD(int32_t, state) = kInitial;
    SR_NONSERIALIZED_FIELD(int32_t, index) = -1;
    SR_NONSERIALIZED_FIELD(ObjectRef, rootObject);
    SR_NONSERIALIZED_FIELD(ObjectRef, promptObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<SessionState>, sessionState);
    SR_NONSERIALIZED_FIELD(bool, liveGap) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Texture>, defaultPicture);
    SR_NONSERIALIZED_FIELD(CurveRef, chooseCurve);
    SR_NONSERIALIZED_FIELD(CurveRef, showCurve);
    SR_NONSERIALIZED_FIELD(bool, tutorialHold) = false;
    SR_NONSERIALIZED_FIELD(bool, suppressed) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, gapLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, nameLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, rankLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UITexture>, pictureWidget);
    SR_NONSERIALIZED_FIELD(sr::Ref<RivalEntry>, lastCandidate);
    SR_NONSERIALIZED_FIELD(float, cooldownTime) = 0.f;
    SR_NONSERIALIZED_FIELD(float, cooldown) = 0.5f;
    SR_NONSERIALIZED_FIELD(bool, runActive) = false;
    SR_NONSERIALIZED_FIELD(float, armDelay) = 0.f;
    SR_NONSERIALIZED_FIELD(bool, promptShown) = false;
};

}  // namespace Game
