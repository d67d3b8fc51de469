// Path curves: control points, the point at a fraction and the length; and
// the screen-sized texture of one colour.
#include "Game/Tween/TweenEngine.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;

sr::Ref<TweenEngine::Vector3Array> TweenEngine::MakeControlPoints(const sr::Ref<Vector3Array>& path) {
    const int32_t count = path->Length();
    sr::Ref<Vector3Array> control = Vector3Array::New(count + 2);
    Vector3Array& c = *control;
    for (int32_t i = 0; i < count; ++i) c[i + 1] = (*path)[i];
    // The neighbour mirrored about each end; an index failure for no point.
    c[0] = c[1] + (c[1] - c[2]);
    c[count + 1] = c[count] + (c[count] - c[count - 1]);
    // A closed path runs smoothly through its joint.
    if (c[1] == c[count]) {
        c[0] = c[count - 1];
        c[count + 1] = c[2];
    }
    return control;
}

Vector3 TweenEngine::SplinePoint(const sr::Ref<Vector3Array>& controlPoints, float t) {
    return sr::New<PathSpline>(controlPoints)->Interpolate(t);
}

float TweenEngine::MeasurePath(const sr::Ref<Vector3Array>& path) {
    const sr::Ref<PathSpline> curve = sr::New<PathSpline>(MakeControlPoints(path));
    const int32_t steps = path->Length() * 20;
    float length = 0.0f;
    Vector3 previous = curve->Interpolate(0.0f);
    for (int32_t k = 1; k <= steps; ++k) {
        const Vector3 current = curve->Interpolate(static_cast<float>(k) / static_cast<float>(steps));
        length += Vector3::Distance(previous, current);
        previous = current;
    }
    return length;
}

float TweenEngine::MeasurePath(const sr::Ref<sr::Array<sr::Ref<OrvanEngine::Transform>>>& path) {
    return MeasurePath(PositionsOf(path));
}

sr::Ref<OrvanEngine::Texture2D> TweenEngine::MakeScreenTexture(OrvanEngine::Color color) {
    const int32_t width = OrvanEngine::Screen::get_width();
    const int32_t height = OrvanEngine::Screen::get_height();
    sr::Ref<OrvanEngine::Texture2D> texture =
        OrvanEngine::Texture2D::Create(width, height, OrvanEngine::TextureFormat::RGBA32, false);
    sr::Ref<sr::Array<OrvanEngine::Color>> pixels = sr::Array<OrvanEngine::Color>::New(width * height);
    for (int32_t i = 0; i < pixels->Length(); ++i) (*pixels)[i] = color;
    texture->SetPixels(0, 0, width, height, pixels, 0);
    texture->Apply();
    return texture;
}

}  // namespace Game
