#include "Game/Menus/Prompts/PromptServices.h"


namespace Game {

void CameraEffect::StartEffect(float value) {
    if (instance == nullptr) return;
    instance->set_enabled(true);
    instance->duration = value;
    instance->elapsed = 0;
}

}  // namespace Game
