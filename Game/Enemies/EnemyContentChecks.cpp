#include "Game/Enemies/EnemyContentChecks.h"

#include <set>
#include <string>

#include "Game/Boss/BossAimingAttack.h"
#include "Game/Boss/BossCameraRig.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Progress/Missions.h"
#include "Game/Progress/MissionManager.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
#include "Game/Enemies/EnemyBeatClock.h"
#include "Game/Tutorial/GesturePrompt.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

// The first fault of an enemy component, or "".
std::string EnemyFault(OrvanEngine::Object* object) {
    if (auto* clock = dynamic_cast<EnemyBeatClock*>(object)) {
        if (!(clock->period > 0)) return "the EnemyBeatClock's period is not positive";
        if (clock->leadTime < 0 || clock->leadTime >= clock->period)
            return "the EnemyBeatClock's leadTime is outside its period";
        return "";
    }
    if (auto* prompt = dynamic_cast<GesturePrompt*>(object)) {
        return prompt->springsForFullSpeed < 1 ? "the GesturePrompt's springsForFullSpeed is below 1" : "";
    }
    if (auto* aim = dynamic_cast<BossAimingAttack*>(object)) {
        return aim->springsForFullChance < 1 ? "the BossAimingAttack's springsForFullChance is below 1" : "";
    }
    auto* enemy = dynamic_cast<Enemy*>(object);
    if (!enemy) return "";
    const std::string name = enemy->GetClass()->Name();
    if (enemy->GetComponentsInChildren<OrvanEngine::Collider>(true)->Length() == 0)
        return "the " + name + " has no collider on its object or under it";
    if (auto* leaping = dynamic_cast<LeapingEnemy*>(object); leaping && !(leaping->leapDuration > 0))
        return "the LeapingEnemy's leapDuration is not positive";
    if (auto* stepping = dynamic_cast<LaneSteppingEnemy*>(object); stepping && !(stepping->moveDuration > 0))
        return "the " + name + "'s moveDuration is not positive";
    return "";
}

// The first fault of a sequencer's steps, or "": a group kind whose
// alternatives do not stand together (each completed tutorial rotates
// through the run of them that follows the step before), a barrage with no
// boss camera rig in the scene to focus on the boss.
std::string SequenceFault(const TutorialSequencer& sequencer, bool sceneHasCameraRig) {
    std::set<StepKind> groupsSeen;
    StepKind previous = StepKind(-1);
    for (const sr::Ref<SequenceStep>& step : *sequencer.steps) {
        if (step == nullptr) continue;
        const bool group = step->kind == StepKind::OneArmAiming || step->kind == StepKind::Barrage;
        if (group && step->kind != previous && !groupsSeen.insert(step->kind).second)
            return "the TutorialSequencer's steps of kind " + std::to_string(int32_t(step->kind)) +
                   " are alternatives of one group and must stand together";
        if (step->kind == StepKind::BarrageMove && !sceneHasCameraRig)
            return "the TutorialSequencer has a step of kind 5 but its scene has no BossCameraRig";
        previous = step->kind;
    }
    return "";
}

// The first fault of the mission templates, or "": a generated mission
// needs a type free of the three active ones among the templates drawn
// (all but the last), and a target rounded to a positive step.
std::string MissionFault(const MissionManager& manager) {
    const auto& templates = manager.missionTemplates;
    if (templates.get() == nullptr || templates->Length() == 0) return "";
    std::set<int32_t> drawnTypes;
    for (int32_t i = 0; i < templates->Length(); ++i) {
        const sr::Ref<MissionTemplate>& row = (*templates)[i];
        if (row == nullptr) return "the MissionManager's template " + std::to_string(i) + " is empty";
        if (row->roundTo < 1) return "the MissionManager's template " + std::to_string(i) + " has a roundTo below 1";
        if (i < templates->Length() - 1) drawnTypes.insert(int32_t(row->type));
    }
    if (drawnTypes.size() < 4)
        return "the MissionManager's templates but the last cover " + std::to_string(drawnTypes.size()) +
               " types; four are needed";
    return "";
}

}  // namespace

void CheckEnemyContent(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    std::set<std::string> filesWithRig;
    for (const BuiltObjectView& built : objects)
        if (dynamic_cast<BossCameraRig*>(built.object.get()) != nullptr) filesWithRig.insert(built.file);
    for (const BuiltObjectView& built : objects) {
        std::string fault = EnemyFault(built.object.get());
        if (auto* sequencer = dynamic_cast<TutorialSequencer*>(built.object.get()); sequencer != nullptr)
            fault = SequenceFault(*sequencer, filesWithRig.count(built.file) != 0);
        if (auto* missions = dynamic_cast<MissionManager*>(built.object.get()); missions != nullptr)
            fault = MissionFault(*missions);
        if (!fault.empty()) faults.push_back(DataBuildFault{built.file, built.name, built.line, fault});
    }
}

void AddEnemyContentChecks() { GetDataBuildHooks().AddCheck("enemy content", &CheckEnemyContent); }

}  // namespace Game
