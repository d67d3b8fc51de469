#include "Game/Utilities/DeviceUtilities.h"

#include "ScriptAPI/Object.h"

namespace Game {

sr::Ref<sr::Array<SceneNames::StringRef>> SceneNames::get_Names() {
    if (names.get() != nullptr) return names;
    // Each entry's text is its member's name, in value order.
    names = sr::EnumGetNames<SceneId>();
    return names;
}

}  // namespace Game
