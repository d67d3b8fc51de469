#include "Game/Tutorial/TutorialRecords.h"

namespace Game {

TutorialGate::TutorialGate(const sr::Ref<TrackTrigger>& requirement, const sr::Ref<System::String>& pieceName,
                           float at)
    : requirements(RequirementList::New()), distance(at), name(pieceName) {
    requirements->Add(requirement);
}

}  // namespace Game
