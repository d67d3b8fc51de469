#include "Game/Menus/PickerColumns.h"

#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Transform.h"

namespace Game {

bool ColumnNumber::TryGetNumber(int32_t& number) const {
    number = -1;
    if (column == nullptr) return false;
    int32_t parsed = 0;
    if (!System::Int32::TryParse(column->GetSelectedText().get(), parsed)) return false;
    number = parsed;
    return true;
}

}  // namespace Game
