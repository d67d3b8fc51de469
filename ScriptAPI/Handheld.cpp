#include "ScriptAPI/Handheld.h"

#include "ScriptAPI/ApplicationInternalCalls.h"

namespace OrvanEngine {

void Handheld::PlayFullScreenMovie(const sr::Ref<System::String>& path, Color bgColor, int32_t controlMode,
                                   int32_t scalingMode, bool cancelOnTouch) {
    ApplicationInternalCalls::Handheld_PlayFullScreenMovie(path.get(), &bgColor, controlMode, scalingMode,
                                                           cancelOnTouch);
}

}  // namespace OrvanEngine
