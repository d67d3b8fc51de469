#include "Game/Cameras/GameCamera.h"

namespace Game {

std::string GameCamera::Name() const { return cameraName != nullptr ? cameraName->ToUtf8() : std::string(); }

bool GameCamera::IsNamed(std::string_view name) const {
    return cameraName != nullptr ? cameraName == name : name.empty();
}

}  // namespace Game
