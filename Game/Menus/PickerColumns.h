#pragma once
// The number selected in a picker column (a wheel of text items that snaps
// one item to the middle).
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "Game/Menus/PickerColumn.h"

namespace Game {

// Reads the number selected in one column.
class ColumnNumber : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ColumnNumber, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<PickerColumn>, column);

    // False (and -1) without a column or a number selected.
    bool TryGetNumber(int32_t& number) const;
    int32_t GetNumber() const {
        int32_t number = -1;
        return TryGetNumber(number) ? number : -1;
    }
};

}  // namespace Game
