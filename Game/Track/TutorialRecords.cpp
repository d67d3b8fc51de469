#include "Game/Track/TutorialRecords.h"

#include "Game/Track/TemplateDatabase.h"

namespace Game {

TutorialGate::TutorialGate(const sr::Ref<TrackTrigger>& requirement, const sr::Ref<System::String>& pieceName,
                           float at)
    : requirements(RequirementList::New()), distance(at), name(pieceName) {
    requirements->Add(requirement);
}

sr::Ref<TutorialGate> TutorialLog::AddGate(const sr::Ref<TrackTrigger>& requirement,
                                           const sr::Ref<System::String>& pieceName,
                                           const sr::Ref<TutorialGate>& linked, float distance) {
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

int32_t TutorialLog::GetStageFirst(int32_t stage) const {
    return stage >= get_StageCount() ? -1 : (*stages)[stage]->first;
}

int32_t TutorialLog::GetStageCount(int32_t stage) const {
    return stage >= get_StageCount() ? 0 : (*stages)[stage]->count;
}

sr::Coro TutorialLog::SetUpStages() {
    while (TemplateDatabase::get_Instance() == nullptr) co_yield nullptr;
    auto stage = sr::New<TutorialStage>();
    stage->first = 0;
    stage->count = TemplateDatabase::get_Instance()->CountWithTag(TemplateTag::Stage);
    stage->kind = 1;
    stages = StageArray::New(1);
    (*stages)[0] = stage;
}

sr::Coro TutorialLog::SendWhenProgressed(sr::Ref<OrvanEngine::Component> target, sr::Ref<System::String> method,
                                         float threshold, std::function<float()> progress) {
    while (progress() < threshold) co_yield nullptr;
    if (target != nullptr) target->SendMessage(method, nullptr);
}

}  // namespace Game
