#include "Game/Tutorial/SequenceStep.h"

#include "Game/Tutorial/TutorialSequencer.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

void SequenceStep::StartItems() {
    itemIndex = items->get_Count() == 0 ? -1 : 0;
    itemsFinished = false;
}

int32_t SequenceStep::NextItem() {
    ++itemIndex;
    if (itemIndex < items->get_Count()) return itemIndex;
    itemIndex = -1;
    itemsFinished = true;
    return -1;
}

sr::Ref<DrillItem> SequenceStep::GetItem(int32_t index) const {
    if (index < 0 || index >= items->get_Count()) return nullptr;
    return (*items)[index];
}

sr::Ref<System::String> SequenceStep::ToString() const {
    auto args = sr::Array<sr::Ref<System::Object>>::New(4);
    (*args)[0] = name;
    (*args)[1] = sr::Box(distance);
    (*args)[2] = sr::Box(firstValue);
    (*args)[3] = sr::Box(secondValue);
    return System::String::Format(sr::Str("Step {0} at {1} (first {2}, second {3})"), args);
}

}  // namespace Game
