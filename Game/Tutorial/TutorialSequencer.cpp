#include "Game/Tutorial/TutorialSequencer.h"

#include <limits>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Time.h"
#include "Game/Tutorial/SequenceStep.h"

namespace Game {

namespace {
bool IsGroupKind(StepKind kind) { return kind == StepKind::OneArmAiming || kind == StepKind::Barrage; }
}  // namespace

sr::Ref<SequenceStep> TutorialSequencer::GetStep(int32_t index) const {
    if (index < 0 || index >= steps->get_Count()) return nullptr;
    return (*steps)[index];
}

int32_t TutorialSequencer::GetStepKind(int32_t index) {
    const sr::Ref<SequenceStep> step = Instance != nullptr ? Instance->GetStep(index) : nullptr;
    return step == nullptr ? -1 : int32_t(step->kind);
}

int32_t TutorialSequencer::CurrentKind() const {
    const sr::Ref<SequenceStep> step = CurrentStep();
    return step == nullptr ? -1 : int32_t(step->kind);
}

bool TutorialSequencer::IsInputAllowed(int32_t input) const {
    const sr::Ref<SequenceStep> step = CurrentStep();
    return step == nullptr || step->IsInputAllowed(input);
}

bool TutorialSequencer::CurrentTrackerFlag() const {
    const sr::Ref<SequenceStep> step = CurrentStep();
    return step != nullptr && step->trackerFlag;
}

void TutorialSequencer::Awake() {
    Instance = sr::Ref<TutorialSequencer>(this);
    EventBus::Listen<Events::HeroStateExited>(sr::Ref<System::Object>(this));
}

void TutorialSequencer::Start() {
    CurrentIndex = 0;
    CountTemplates();
}

void TutorialSequencer::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Instance.get() == this) Instance = nullptr;
    if (PlayerStats::get_Instance() != nullptr) {
        PlayerStats::AddToStat(Stats::TutorialCompleted, 1);
        PlayerStats::AddToStat(BossReady ? kCompletedBranch1Stat : kCompletedBranch0Stat, 1);
    }
    EventBus::Send<Events::TutorialCue>(0.5f);
    EventBus::Send<Events::TutorialEndCue>(0.5f);
}

void TutorialSequencer::Begin() {
    CurrentIndex = 0;
    Enabled = false;
    StartDistance = StepDistance = LastDistance = StepTime = TotalTime = CountFromDistance = 0;
    EventBus::Send<Events::TutorialStarted>();
    Running = true;
    EventBus::Send<Events::TutorialStepStarted>(int32_t(0));
}

void TutorialSequencer::Stop() {
    Running = false;
    CurrentIndex = -1;
}

void TutorialSequencer::UpdateDistance(float x) {
    if (!Enabled || CurrentIndex < 0 || x < CountFromDistance) return;
    if (StartDistance == 0) {
        StartDistance = x;
        return;
    }
    sr::Ref<SequenceStep> step = CurrentStep();
    if (step == nullptr) return;
    const float run = x - StartDistance;
    if (!step->IsDistanceStep()) {
        // What the hero runs in a time step is no distance step's.
        LastDistance = run;
        if (step->kind == StepKind::Drills) return;
        const float dt = OrvanEngine::Time::get_deltaTime();
        StepTime += dt;
        TotalTime += dt;
        for (step = CurrentStep(); step != nullptr && !step->IsDistanceStep() && step->kind != StepKind::Drills &&
                                   StepTime >= step->duration;
             step = CurrentStep()) {
            StepTime -= step->duration;
            Advance();
        }
        return;
    }
    StepDistance += run - LastDistance;
    LastDistance = run;
    for (step = CurrentStep(); step != nullptr && step->IsDistanceStep() && StepDistance >= step->distance;
         step = CurrentStep()) {
        StepDistance -= step->distance;
        Advance();
    }
}

void TutorialSequencer::Advance() {
    EventBus::Send<Events::TutorialStepEnded>(CurrentIndex);
    CurrentIndex = NextStepIndex(CurrentIndex);
    if (CurrentIndex >= steps->get_Count()) {
        EventBus::Send<Events::TutorialSequenceFinished>();
        Running = false;
        CurrentIndex = -1;
        // The finished tutorial goes with its object (and its boss); going
        // counts the completed tutorial.
        OrvanEngine::Object::Destroy(get_gameObject());
        return;
    }
    GetStep(CurrentIndex)->itemIndex = -1;
    EventBus::Send<Events::TutorialStepStarted>(CurrentIndex);
}

bool TutorialSequencer::SameGroup(const SequenceStep& step, StepKind kind) const {
    return step.kind == kind && step.enabled && step.bossBranch == (BossReady ? 1 : 0);
}

float TutorialSequencer::DistanceToDrills() const {
    if (!drillsAloft) return std::numeric_limits<float>::max();
    float run = 0;
    int32_t index = 0;
    sr::Ref<SequenceStep> step = GetStep(index);
    for (; step != nullptr && step->IsDistanceStep(); step = GetStep(index)) {
        run += step->distance;
        index = NextStepIndex(index);
    }
    return step != nullptr && step->kind == StepKind::Drills ? run : std::numeric_limits<float>::max();
}

int32_t TutorialSequencer::NextStepIndex(int32_t i) const {
    const int32_t count = steps->get_Count();
    if (i >= count) return count;
    if (i >= 0) {
        const StepKind kind = (*steps)[i]->kind;
        if (IsGroupKind(kind))
            while (i + 1 < count && (*steps)[i + 1]->kind == kind) ++i;
    }
    ++i;
    while (i < count && !(*steps)[i]->enabled) ++i;
    if (i >= count) return count;
    const StepKind kind = (*steps)[i]->kind;
    if (!IsGroupKind(kind)) return i;
    // The alternatives are the steps of this branch in the run of steps of
    // the group's kind; each completed tutorial moves on to the next one.
    int32_t end = i;
    int32_t alternatives = 0;
    while (end < count && (*steps)[end]->kind == kind) {
        if (SameGroup(*(*steps)[end], kind)) ++alternatives;
        ++end;
    }
    if (alternatives == 0) return i;
    const int32_t completed = PlayerStats::GetStat(BossReady ? kCompletedBranch1Stat : kCompletedBranch0Stat);
    int32_t r = completed % alternatives;
    if (r < 0) r += alternatives;
    for (int32_t j = i; j < end; ++j) {
        if (!SameGroup(*(*steps)[j], kind)) continue;
        if (r == 0) return j;
        --r;
    }
    return i;
}

void TutorialSequencer::EvaluateBossReady() {
    sr::Ref<TrackGenerator> generator = OrvanEngine::Object::FindObjectOfType<TrackGenerator>();
    sr::Ref<TrackGenerationParameters> parameters = generator != nullptr ? generator->get_Parameters() : nullptr;
    if (parameters == nullptr) parameters = sr::New<TrackGenerationParameters>();
    const int32_t threshold = parameters->GetTutorialRunThreshold();
    BossReady = PlayerStats::GetStat(Stats::TimeModeEntries) >= threshold;
}

void TutorialSequencer::CountTemplates() {
    int32_t counted = 0;
    if (sr::Ref<TemplateDatabase> database = TemplateDatabase::get_Instance(); database != nullptr) {
        for (const sr::Ref<GameplayTemplate>& entry : *database->Templates) {
            if (entry == nullptr || !entry->HasTag(TemplateTag::Tutorial)) continue;
            if (entry->Name != nullptr && entry->Name == sr::Str(FirstBossTemplate)) break;
            ++counted;
        }
    }
    for (const sr::Ref<SequenceStep>& step : *steps) {
        step->firstValue = counted;
        step->secondValue = 1;
    }
}

}  // namespace Game
