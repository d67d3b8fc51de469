#include "Game/Cameras/PixelWidthOrthoCamera.h"

#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

int32_t PixelWidthOrthoCamera::ReferenceHeight(int32_t reference, int32_t screenWidth, int32_t screenHeight) {
    return OrvanEngine::Mathf::RoundToInt(static_cast<float>(reference) / static_cast<float>(screenWidth) *
                                          static_cast<float>(screenHeight));
}

float PixelWidthOrthoCamera::OrthographicSize(int32_t referenceHeight, float perUnit) {
    return static_cast<float>(referenceHeight) / perUnit * 0.5f;
}

void PixelWidthOrthoCamera::Start() {
    if (targetCamera == nullptr) targetCamera = get_camera();
}

void PixelWidthOrthoCamera::LateUpdate() {
    if (targetCamera == nullptr) return;
    const int32_t height = ReferenceHeight(referenceWidth, OrvanEngine::Screen::get_width(),
                                           OrvanEngine::Screen::get_height());
    targetCamera->set_orthographicSize(OrthographicSize(height, pixelsPerUnit));
}

}  // namespace Game
