// The tutorial's guidance along the run: markers and their hints, gates and
// their conditions, the slowdown in front of a gate and the factor the
// flow asks for.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterMotionStates.h"
#include "Game/Hero/LaneChangeState.h"
#include "Game/Hero/JumpState.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Boosts/TimedPowerupStates.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Settings/TimeScaleControl.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;
using OrvanEngine::SendMessageOptions;

// A piece name's keywords in the order markers test them, with the marker
// kind each gives (0: the event gate's keyword, which gives none).
struct MarkerKeyword {
    std::string_view keyword;
    int32_t kind;
};
constexpr MarkerKeyword kMarkerKeywords[] = {
    {PromptNames::TutorialKeyword1, 1},  {PromptNames::TutorialKeyword2, 2},   {PromptNames::TutorialKeyword3, 3},
    {PromptNames::TutorialKeyword4, 4},  {PromptNames::TutorialKeyword5, 5},   {PromptNames::TutorialKeyword6, 6},
    {PromptNames::TutorialKeyword7, 7},  {PromptNames::TutorialKeyword8, 8},   {PromptNames::TutorialKeyword9, 9},
    {PromptNames::TutorialKeyword10, 10}, {PromptNames::TutorialKeyword11, 11}, {PromptNames::TutorialKeyword12, 12},
    {PromptNames::TutorialKeyword20, 20}, {PromptNames::TutorialKeyword14, 14}, {PromptNames::TutorialKeyword15, 15},
    {PromptNames::TutorialKeywordEventGate, 0}, {PromptNames::TutorialKeyword17, 17},
    {PromptNames::TutorialKeyword18, 18}, {PromptNames::TutorialKeyword13, 13}};

// The order every hint set is hidden in, and the late hint's shorter one.
constexpr int32_t kHideOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 8, 9, 10, 12};
constexpr int32_t kLateHideOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12};

std::string Lowered(const StringRef& name) {
    return name.get() == nullptr ? std::string() : sr::ToLower(name.get())->ToUtf8();
}

bool Holds(const std::string& text, std::string_view keyword) { return text.find(keyword) != std::string::npos; }

StringRef ActivateMessage() { return sr::Str(Names::PanelPlayMessage); }

sr::Ref<CharacterMotionState> HeroState() {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    const sr::Ref<CharacterMotionStateMachine> machine = tracking != nullptr ? tracking->get_StateMachine() : nullptr;
    return machine != nullptr ? machine->Peek() : nullptr;
}

// The hero's two movement states a gate may wait for: a lane change (A) and
// a jump (B).
bool InMovementState() {
    const sr::Ref<CharacterMotionState> state = HeroState();
    return dynamic_cast<LaneChangeState*>(state.get()) != nullptr || dynamic_cast<JumpState*>(state.get()) != nullptr;
}

bool OnActiveSegment() {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    return tracking != nullptr && tracking->get_HasActiveSegment();
}

}  // namespace

// Hint slots.

TrackTutorial::ObjectRef TrackTutorial::RootOf(int32_t slot) const {
    return hintRoots != nullptr && slot < hintRoots->Length() ? (*hintRoots)[slot] : nullptr;
}

TrackTutorial::ObjectRef TrackTutorial::SecondaryOf(int32_t slot) const {
    return hintSecondaries != nullptr && slot < hintSecondaries->Length() ? (*hintSecondaries)[slot] : nullptr;
}

sr::Ref<TrackTutorial::ObjectArray> TrackTutorial::SiblingsOf(int32_t slot) const {
    return hintSiblings != nullptr && slot < hintSiblings->Length() ? (*hintSiblings)[slot] : nullptr;
}

sr::Ref<TrackTutorial::ObjectArray> TrackTutorial::BuildSiblingSet(const ObjectRef& root) {
    if (root == nullptr) return nullptr;
    const sr::Ref<OrvanEngine::Transform> parent = root->get_transform()->get_parent();
    if (parent == nullptr || parent->get_childCount() < 2) return nullptr;
    auto set = ObjectArray::New(parent->get_childCount() - 1);
    int32_t at = 0;
    for (int32_t i = 0; i < parent->get_childCount(); ++i) {
        const ObjectRef child = parent->GetChild(i)->get_gameObject();
        if (child != root) (*set)[at++] = child;
    }
    return set;
}

void TrackTutorial::ShowSet(const sr::Ref<ObjectArray>& set, bool shown) {
    if (set == nullptr) return;
    for (const ObjectRef& object : *set)
        if (object != nullptr) object->SetActive(shown);
}

void TrackTutorial::HideAllSets() {
    for (int32_t slot : kHideOrder) ShowSet(SiblingsOf(slot), false);
}

void TrackTutorial::ShowSlot(int32_t slot) {
    currentRoot = RootOf(slot);
    currentSecondary = SecondaryOf(slot);
    HideAllSets();
    ShowSet(SiblingsOf(slot), true);
}

void TrackTutorial::ActivateRoot(const ObjectRef& root) {
    if (root == nullptr) return;
    if (!root->get_activeSelf()) root->SetActive(true);
    root->SendMessage(ActivateMessage(), SendMessageOptions::RequireReceiver);
}

void TrackTutorial::HideCurrentHint() {
    if (currentSecondary != nullptr) currentSecondary->SendMessage(ActivateMessage(), SendMessageOptions::NoReceiverRequired);
    if (extraSecondary != nullptr) extraSecondary->SendMessage(ActivateMessage(), SendMessageOptions::NoReceiverRequired);
    currentRoot = nullptr;
    extraRoot = nullptr;
}

void TrackTutorial::DismissHint() {
    if (!enabled || stopped) return;
    for (const ObjectRef& object : {currentSecondary, extraSecondary, currentTarget})
        if (object != nullptr) object->SendMessage(ActivateMessage(), SendMessageOptions::NoReceiverRequired);
}

void TrackTutorial::ReshowHint() {
    if (!enabled || stopped) return;
    ActivateRoot(currentRoot);
    ActivateRoot(extraRoot);
}

void TrackTutorial::ShowLateHint() {
    if (!enabled || stopped) return;
    for (int32_t slot : kLateHideOrder) ShowSet(SiblingsOf(slot), false);
    const ObjectRef root = RootOf(10);
    if (root == nullptr) return;
    ShowSet(SiblingsOf(10), true);
    currentRoot = root;
    root->SendMessage(ActivateMessage(), SendMessageOptions::RequireReceiver);
    currentTarget = SecondaryOf(10);
}

void TrackTutorial::StartTimedHint() {
    if (!timedHintArmed && !timedHintRepeat) return;
    timedHintTimer = timedHintDelay;
    timedHintArmed = false;
}

// Markers.

void TrackTutorial::AddMarker(const StringRef& pieceName, float distance) {
    if (markerCount >= markerCapacity) return;
    const std::string name = Lowered(pieceName);
    for (const MarkerKeyword& entry : kMarkerKeywords) {
        if (!Holds(name, entry.keyword)) continue;
        if (entry.kind == 0) return;
        float extra = 0;
        switch (entry.kind) {
            case 1: extra = offsetKind1; break;
            case 4: extra = offsetKind4; break;
            case 7: extra = offsetKind7; break;
            case 10: extra = offsetKind10; break;
            case 15: extra = offsetKind15; break;
            case 18: extra = offsetKind18; break;
            default: break;
        }
        TutorialMarker& marker = (*markers)[markerCount++];
        marker.kind = entry.kind;
        marker.distance = distance + extra;
        return;
    }
}

void TrackTutorial::SetLastMarkerDistance(float distance) {
    if (markerCount == 0 || (*markers)[markerCount - 1].kind != 18) return;
    (*markers)[markerCount - 1].distance = distance - markerBackOffset;
}

void TrackTutorial::UpdateDistance(float x) {
    if (!runActive) return;
    // A marker is passed running forward: the rewind's way back over one
    // it stepped back from does not pass it again before the run resumes.
    const bool forward = x >= runDistance;
    runDistance = x;
    if (forward && nextMarker < markerCount && x > (*markers)[nextMarker].distance) {
        if ((*markers)[nextMarker].kind == 18 && (MarkerEventState::get_IsActive() || TimedEffectState::get_IsActive())) {
            ++nextMarker;
        } else {
            pendingKind = (*markers)[nextMarker].kind;
            ++(*passCountsTotal)[nextMarker];
            ++(*passCountsRun)[nextMarker];
            if (enabled) ReportStep();
            lastPassedMarker = nextMarker;
            slowValue = 0;
            ++nextMarker;
        }
    }
    UpdateGate(x);
}

float TrackTutorial::GetPreviousMarkerDistance() {
    if (Instance == nullptr || Instance->nextMarker == 0) return 0;
    return (*Instance->markers)[Instance->nextMarker - 1].distance - 5.f;
}

void TrackTutorial::StepBackMarker() {
    if (Instance != nullptr && Instance->nextMarker > 0) --Instance->nextMarker;
}

sr::Coro TrackTutorial::SendAtDistance(sr::Ref<System::String> message, float distance) {
    while (runDistance < distance) co_yield nullptr;
    get_gameObject()->SendMessage(message, SendMessageOptions::RequireReceiver);
}

void TrackTutorial::ProcessPendingKind() {
    if (failurePending) {
        slowdownElapsed = 0;
        CharacterMotion::SlowTime(0.7f);
        failurePending = false;
        slowdownHolding = true;
    }
    if (pendingKind == 0) return;
    // Guidance over for the run (its stage done): a marker passed since, or
    // the rewind the stage's spring cut short, shows nothing over its end.
    if (stopped) {
        pendingKind = 0;
        return;
    }
    currentRoot = currentSecondary = nullptr;
    const auto later = [this](std::string_view message, float distance) {
        StartCoroutine(SendAtDistance(sr::Str(message), distance));
    };
    switch (pendingKind) {
        case 1:
            ShowSlot(0);
            later(PromptNames::HintMessageA, distanceKind1);
            later(PromptNames::HintMessageB, distanceKind1);
            break;
        case 4:
            ShowSlot(1);
            later(PromptNames::HintMessageC, distanceKind4);
            later(PromptNames::HintMessageB, distanceKind4);
            break;
        case 7:
            ShowSlot(2);
            later(PromptNames::HintMessageD, distanceKind7);
            break;
        case 10:
            ShowSlot(3);
            later(PromptNames::HintMessageC, distanceKind10);
            later(PromptNames::HintMessageB, distanceKind10);
            break;
        case 14:
        case 15:
            ShowSlot(pendingKind == 14 ? 6 : 7);
            SetJumpAndRollAllowed(false);
            EventBus::Send<Events::TutorialCueA>();
            break;
        case 16:
            if (!MarkerEventState::get_IsActive()) EventBus::Send<Events::TutorialCueC>();
            SetJumpAndRollAllowed(false);
            break;
        case 17:
            EventBus::Send<Events::TutorialCueB>();
            EventBus::Send<Events::TutorialCueD>();
            SetJumpAndRollAllowed(false);
            break;
        case 18:
            ShowSlot(8);
            extraRoot = RootOf(9);
            extraSecondary = SecondaryOf(9);
            extraSiblings = SiblingsOf(9);
            later(PromptNames::HintMessageA, distanceKind18);
            later(PromptNames::HintMessageB, distanceKind18);
            break;
        case 20:
            ShowSlot(5);
            timedHintArmed = true;
            SetJumpAndRollAllowed(false);
            break;
        case kRewindKind:
            // The rewind's hint: slot 12's root and set, slot 7's secondary.
            ShowSlot(12);
            currentSecondary = SecondaryOf(7);
            break;
        default: break;
    }
    if (currentRoot != nullptr) ActivateRoot(currentRoot);
    if (extraRoot != nullptr) {
        ShowSet(extraSiblings, true);
        ActivateRoot(extraRoot);
    }
    pendingKind = 0;
}

// Gates.

sr::Ref<TutorialGate> TrackTutorial::AddGate(const sr::Ref<GateRequirement>& requirement, const StringRef& pieceName,
                                             const sr::Ref<TutorialGate>& linked, float distance) {
    if (!runActive) return nullptr;
    for (const sr::Ref<TutorialGate>& gate : *gates) {
        if (gate->distance != distance) continue;
        gate->AddRequirement(requirement);
        return nullptr;
    }
    auto gate = sr::New<TutorialGate>(requirement, pieceName, distance);
    if (linked != nullptr) gate->SetLinkedGate(linked);
    gates->Add(gate);
    return gate;
}

sr::Ref<TutorialGate> TrackTutorial::FindNextGate() {
    const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
    const float tracked = tracking != nullptr ? tracking->get_TrackDistance() : runDistance;
    sr::Ref<TutorialGate> lastPassed;
    for (const sr::Ref<TutorialGate>& gate : *gates) {
        if (gate->passed) {
            lastPassed = gate;
            continue;
        }
        if (lastPassed != nullptr && tracked < lastPassed->distance) {
            lastPassed->passed = false;
            return lastPassed;
        }
        return gate;
    }
    return nullptr;
}

int32_t TrackTutorial::FirstRequirementKind() const {
    if (currentGate == nullptr || currentGate->requirements->get_Count() == 0) return 0;
    return (*currentGate->requirements)[0]->Kind;
}

sr::Ref<GateCondition> TrackTutorial::LaneCondition() {
    const sr::Ref<TutorialGate> gate = currentGate;
    return GateCondition::FromCallable([gate]() {
        const sr::Ref<CharacterSplineTracker> tracking = PlayerCharacter::get_SplineTracker();
        const int32_t lane = tracking != nullptr ? tracking->get_Lane() : 1;
        for (const sr::Ref<GateRequirement>& requirement : *gate->requirements)
            if (static_cast<int32_t>(requirement->Value) == lane) return false;
        return true;
    });
}

sr::Ref<GateCondition> TrackTutorial::TargetCondition() {
    const sr::Ref<TrackTutorial> self(this);
    if (FirstRequirementKind() == kTargetKind)
        return GateCondition::FromCallable([self]() {
            if (!OnActiveSegment()) return false;
            CharacterMotion::RestoreTime(1.f);
            // On the target's segment the hero's jump waits at its apex for
            // the tap on the target.
            CharacterMotion::SetCurrentStateHold(true);
            self->targetLogged = false;
            self->extraRoot = nullptr;
            return true;
        });
    return GateCondition::FromCallable([self]() {
        if (!self->targetLogged) {
            AnalyticsManager::LogTutorialStart(self->slowValue);
            self->targetLogged = true;
        }
        if (self->targetPending) {
            self->SubscribeTarget(false);
            return false;
        }
        CharacterMotion::SetCurrentStateHold(false);
        SetSideSwipesAllowed(true, true);
        if (self->currentTarget != nullptr) {
            self->currentTarget->SendMessage(ActivateMessage(), SendMessageOptions::RequireReceiver);
            self->currentTarget = nullptr;
        }
        return true;
    });
}

void TrackTutorial::SubscribeTarget(bool on) {
    const sr::Ref<System::Object> self(this);
    if (on)
        EventBus::Listen<Events::TargetAvailable>(self);
    else
        EventBus::Unlisten<Events::TargetAvailable>(self);
}

void TrackTutorial::SetUpGateCondition() {
    if (!runActive) return;
    if (currentGate == nullptr) {
        currentCondition = nullptr;
        return;
    }
    const std::string name = Lowered(currentGate->name);
    if (Holds(name, PromptNames::TutorialKeyword7)) {
        SetGesturesAllowed(false);
        currentCondition = LaneCondition();
    } else if (Holds(name, PromptNames::TutorialKeyword1)) {
        SetJumpAndRollAllowed(false);
        if (segmentCondition == nullptr) segmentCondition = GateCondition::FromFunction(&OnActiveSegment);
        currentCondition = segmentCondition;
    } else if (Holds(name, PromptNames::TutorialKeyword4)) {
        SetJumpAndRollAllowed(false);
        if (movementCondition == nullptr) movementCondition = GateCondition::FromFunction(&InMovementState);
        currentCondition = movementCondition;
    } else if (Holds(name, PromptNames::TutorialKeyword10)) {
        SetJumpAndRollAllowed(false);
        if (secondMovementCondition == nullptr) secondMovementCondition = GateCondition::FromFunction(&InMovementState);
        currentCondition = secondMovementCondition;
    } else if (Holds(name, PromptNames::TutorialKeywordEventGate)) {
        SetJumpAndRollAllowed(false);
        if (eventCondition == nullptr)
            eventCondition = GateCondition::FromFunction(+[]() { return MarkerEventState::get_IsActive(); });
        currentCondition = eventCondition;
    } else if (Holds(name, PromptNames::TutorialKeywordTargetGate)) {
        SubscribeTarget(true);
        SetJumpAndRollAllowed(false);
        currentCondition = TargetCondition();
    } else {
        currentCondition = nullptr;
    }
}

void TrackTutorial::ArmNextGate() {
    SetGesturesAllowed(true);
    // Guidance that is off or has stopped arms nothing, and says nothing.
    const bool arming = enabled && !stopped;
    if (arming) {
        if (!stopPending) HideCurrentHint();
        currentGate = FindNextGate();
        SetUpGateCondition();
        extraRoot = extraSecondary = nullptr;
    }
    if (stopPending) {
        stopPending = false;
        stopped = true;
    }
    if (arming) EventBus::Send<Events::TutorialGateArmed>();
}

void TrackTutorial::RestartGates() {
    if (enabled && !stopped)
        for (const sr::Ref<TutorialGate>& gate : *gates) gate->passed = false;
    ArmNextGate();
}

void TrackTutorial::ReleaseGestures() {
    stopPending = true;
    if (enabled && !stopped) SetGesturesAllowed(true);
}

void TrackTutorial::RewindToLinkedGate() {
    if (Instance == nullptr) return;
    TrackTutorial& self = *Instance;
    self.pendingKind = kRewindKind;
    self.targetPending = false;
    if (self.currentGate != nullptr && self.currentGate->linkedGate != nullptr) {
        const sr::Ref<TutorialGate> linked = self.currentGate->linkedGate;
        for (int32_t i = self.gates->IndexOf(self.currentGate); i >= 0; --i) {
            const sr::Ref<TutorialGate> gate = (*self.gates)[i];
            if (gate == linked) {
                self.currentGate = gate;
                break;
            }
            gate->passed = false;
        }
    }
    self.SetUpGateCondition();
}

bool TrackTutorial::ConditionUnmet() { return currentCondition != nullptr && !currentCondition->Invoke(); }

float TrackTutorial::Approach(float t) { return approachCurve != nullptr ? approachCurve->Evaluate(t) : 0.f; }

void TrackTutorial::UpdateGate(float x) {
    if (!runActive || currentGate == nullptr) return;
    const float g = currentGate->distance, a = gateApproachDistance, s = g - gateCurveSpan;
    if (x <= g - a) return;
    if (x < g && ConditionUnmet()) {
        if (!Holds(Lowered(currentGate->name), PromptNames::TutorialKeyword7)) SetSideSwipesAllowed(false, false);
        slowValue = FirstRequirementKind() == kStopKind ? 1.f : Approach(1.f - (s - x) / (s - (g - a)));
        CharacterMotion::SlowTime(slowValue);
        return;
    }
    HideCurrentHint();
    // Eased back along the curve over the last span before the gate: the
    // curve takes the span's share still to go (0 at the gate, 1 at its start).
    if (FirstRequirementKind() != kTargetKind) CharacterMotion::RestoreTime(1.f - Approach((g - x) / (g - s)));
    if (x > g + gatePassMargin) {
        SetGesturesAllowed(true);
        currentGate->passed = true;
        currentGate = FindNextGate();
        SetUpGateCondition();
    }
}

float TrackTutorial::GetTimeScaleFactor() {
    if (!runActive || currentGate == nullptr) return 1.f;
    const float r = runDistance, g = currentGate->distance, a = gateApproachDistance, s = g - gateCurveSpan;
    if (r <= g - a) return 1.f;
    if (r < g && ConditionUnmet()) {
        if (FirstRequirementKind() == kStopKind) return 0.f;
        const float c = Approach(1.f - (s - r) / (s - (g - a)));
        return c < 1.f ? 1.f - c : 0.f;
    }
    if (FirstRequirementKind() != kTargetKind) {
        const float b = 1.f - Approach((g - r) / (g - s));
        if (b < 1.f) return std::max(TimeScaleControl::GetFactor1(), b);
    }
    return 1.f;
}

bool TrackTutorial::get_AllowsFarLocks() { return Instance != nullptr && Instance->get_IsTargetPending(); }

// The prompt texts up: those a hint's dismissal would take down (each
// prompt's text has one) that are on the screen.
void FirstRunReport::ReportPrompts() {
    std::string shown;
    for (const sr::Ref<TutorialHint>& hint : *OrvanEngine::Object::FindObjectsOfType<TutorialHint>()) {
        if (hint->hides == nullptr || !hint->hides->get_activeInHierarchy()) continue;
        const sr::Ref<Panelkit::UILabel> label = hint->hides->GetComponent<Panelkit::UILabel>();
        if (label == nullptr || !label->get_enabled() || label->get_text().get() == nullptr) continue;
        shown += (shown.empty() ? "" : " + ") + label->get_text()->ToUtf8();
    }
    if (shown.empty()) shown = "-";
    if (shown == lastPrompts) return;
    lastPrompts = shown;
    OrvanEngine::RunSummary::Append(sr::Str("tutorial prompts"),
                                    sr::Str("frame=" + std::to_string(OrvanEngine::Time::get_frameCount()) + " " + shown));
}

void FirstRunReport::LateUpdate() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    const sr::Ref<TrackTutorial> tutorial = TrackTutorial::get_Instance();
    if (tutorial == nullptr) return;
    ReportPrompts();
    const auto number = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", double(value));
        return std::string(text);
    };
    const sr::Ref<TutorialGate> current = tutorial->currentGate;
    if (current.get() != gate.get()) {
        if (gate != nullptr && gate->passed)
            OrvanEngine::RunSummary::Append(sr::Str("tutorial gates passed"),
                                            sr::Str(number(gate->distance) + " lowest " + number(lowest)));
        gate = current;
        lowest = 1.f;
        if (current != nullptr)
            OrvanEngine::RunSummary::Append(sr::Str("tutorial gates"),
                                            sr::Str(current->name->ToUtf8() + " at " + number(current->distance)));
    }
    // Time is the tutorial's while it is in play (a crash's pause after it
    // is the revive's).
    const float factor = tutorial->IsInPlay() ? TimeScaleControl::GetFactor1() : 1.f;
    if (gate != nullptr) lowest = std::min(lowest, factor);
    if ((factor < 1.f) == slowed) return;
    slowed = factor < 1.f;
    char text[48];
    std::snprintf(text, sizeof text, "%d %.3g", OrvanEngine::Time::get_frameCount(), double(factor));
    OrvanEngine::RunSummary::Append(sr::Str("tutorial time"), sr::Str(text));
}

}  // namespace Game
