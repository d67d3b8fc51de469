#include "Game/Cameras/GameCamera.h"

namespace Game {

std::string GameCamera::Name() const { return cameraName != nullptr ? cameraName->ToUtf8() : std::string(); }

}  // namespace Game
