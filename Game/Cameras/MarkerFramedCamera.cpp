#include "Game/Cameras/MarkerFramedCamera.h"

#include "ScriptAPI/Graphics.h"

namespace Game {

using OrvanEngine::Rect;
using OrvanEngine::Vector3;

Rect MarkerFramedCamera::FramedRect(Vector3 topLeft, Vector3 bottomRight, float width, float height) {
    return Rect(topLeft.x / width, bottomRight.y / height, (bottomRight.x - topLeft.x) / width,
                (topLeft.y - bottomRight.y) / height);
}

void MarkerFramedCamera::Start() {
    ownCamera = get_camera();
    if (referenceCamera == nullptr) referenceCamera = OrvanEngine::Camera::get_main();
}

void MarkerFramedCamera::LateUpdate() {
    if (topLeftMarker == nullptr || bottomRightMarker == nullptr) return;
    const Vector3 a = referenceCamera->WorldToScreenPoint(topLeftMarker->get_position());
    const Vector3 b = referenceCamera->WorldToScreenPoint(bottomRightMarker->get_position());
    const Rect framed = FramedRect(a, b, static_cast<float>(OrvanEngine::Screen::get_width()),
                                   static_cast<float>(OrvanEngine::Screen::get_height()));
    const Rect current = ownCamera->get_rect();
    if (current.x != framed.x || current.y != framed.y || current.width != framed.width ||
        current.height != framed.height)
        ownCamera->set_rect(framed);
    const float size = sizeFactor * framed.height;
    if (ownCamera->get_orthographicSize() != size) ownCamera->set_orthographicSize(size);
}

}  // namespace Game
