#include "Game/Gestures/Library/ShapeDefinition.h"

#include <algorithm>

#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Debug.h"

namespace Game {

ShapeDefinition::ShapeDefinition(ShapeCode code) : ShapeElement(code), alternatives(Elements::New()) {}

void ShapeDefinition::AddAlternative(const sr::Ref<ShapeElement>& element) {
    alternatives->Add(element);
    maxPartCount = std::max(maxPartCount, element->get_PartCount());
    anyMultiStroke = anyMultiStroke || element->get_IsMultiStroke();
}

sr::Ref<ShapeElement> ShapeDefinition::GetAlternative(int32_t i) const {
    return i < 0 || i >= alternatives->get_Count() ? nullptr : (*alternatives)[i];
}

sr::Ref<ShapeElement> ShapeDefinition::get_MatchedElement() {
    return matchedIndex < 0 ? nullptr : (*alternatives)[matchedIndex];
}

bool ShapeDefinition::Match(const sr::Ref<Strokes>& strokes, int32_t traversal_, int32_t pass, float tolerance_,
                            float lengthTolerance_) {
    matchedIndex = -1;
    for (int32_t i = 0; i < alternatives->get_Count(); ++i) {
        if (!(*alternatives)[i]->Match(strokes, traversal_, pass, tolerance_, lengthTolerance_)) continue;
        matchedIndex = i;
        lastPass = pass;
        traversal = traversal_;
        return true;
    }
    return false;
}

}  // namespace Game
