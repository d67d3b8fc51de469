#include "ScriptAPI/SpriteInternalCalls.h"

#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

namespace SpriteInternalCalls {
ORVAN_SCRIPT_API_SPRITE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace SpriteInternalCalls

std::vector<std::string> SpriteInternalCallNames() {
    return {ORVAN_SCRIPT_API_SPRITE_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

}  // namespace OrvanEngine
