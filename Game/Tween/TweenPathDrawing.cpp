// Placing objects on paths and drawing paths in the scene view.
#include "Game/Tween/TweenEngine.h"
#include "Game/Tween/TweenGizmos.h"
#include "Game/Tween/TweenDefaults.h"

namespace Game {

using OrvanEngine::Color;
using OrvanEngine::Vector3;

sr::Ref<TweenEngine::Vector3Array> TweenEngine::PositionsOf(const sr::Ref<TransformArray>& path) {
    sr::Ref<Vector3Array> points = Vector3Array::New(path->Length());
    for (int32_t i = 0; i < path->Length(); ++i) (*points)[i] = (*path)[i]->get_position();
    return points;
}

Vector3 TweenEngine::PathPointAt(const sr::Ref<Vector3Array>& path, float fraction) {
    return SplinePoint(MakeControlPoints(path), fraction);
}

Vector3 TweenEngine::PathPointAt(const sr::Ref<TransformArray>& path, float fraction) {
    return PathPointAt(PositionsOf(path), fraction);
}

void TweenEngine::PlaceOnPath(const TransformRef& object, const sr::Ref<Vector3Array>& path, float fraction) {
    if (!object.get()) sr::detail::ThrowNullReference();
    object->set_position(PathPointAt(path, fraction));
}

void TweenEngine::PlaceOnPath(const GameObjectRef& object, const sr::Ref<Vector3Array>& path, float fraction) {
    PlaceOnPath(object->get_transform(), path, fraction);
}

void TweenEngine::PlaceOnPath(const GameObjectRef& object, const sr::Ref<TransformArray>& path, float fraction) {
    PlaceOnPath(object->get_transform(), PositionsOf(path), fraction);
}

void TweenEngine::PlaceOnPath(const TransformRef& object, const sr::Ref<TransformArray>& path, float fraction) {
    PlaceOnPath(object, PositionsOf(path), fraction);
}

void TweenEngine::DrawPolylineWith(const sr::Ref<Vector3Array>& path, Color color, std::string_view method) {
    TweenGizmos& gizmos = TweenGizmos::Current();
    gizmos.SetColor(color);
    if (method != GizmoMethod) return;
    for (int32_t i = 0; i + 1 < path->Length(); ++i) gizmos.DrawLine((*path)[i], (*path)[i + 1]);
}

void TweenEngine::DrawPathCurveWith(const sr::Ref<Vector3Array>& path, Color color, std::string_view method) {
    const sr::Ref<Vector3Array> control = MakeControlPoints(path);
    Vector3 previous = SplinePoint(control, 0.0f);
    TweenGizmos& gizmos = TweenGizmos::Current();
    gizmos.SetColor(color);
    const int32_t steps = path->Length() * CurveLinesPerPoint;
    for (int32_t i = 1; i <= steps; ++i) {
        const Vector3 point = SplinePoint(control, static_cast<float>(i) / static_cast<float>(steps));
        if (method == GizmoMethod) gizmos.DrawLine(previous, point);
        previous = point;
    }
}

namespace {

using Draw = void (*)(const sr::Ref<TweenEngine::Vector3Array>&, Color, std::string_view);

void DrawIfAny(const sr::Ref<TweenEngine::Vector3Array>& path, Color color, std::string_view method, Draw draw) {
    if (path->Length() > 0) draw(path, color, method);
}

}  // namespace

#define TWEEN_DRAW_FORMS(Name, method, draw)                                                      \
    void TweenEngine::Name(const sr::Ref<Vector3Array>& path, Color color) {                      \
        DrawIfAny(path, color, method, draw);                                                     \
    }                                                                                             \
    void TweenEngine::Name(const sr::Ref<Vector3Array>& path) { Name(path, TweenDefaults::pathColor); } \
    void TweenEngine::Name(const sr::Ref<TransformArray>& path, Color color) { Name(PositionsOf(path), color); } \
    void TweenEngine::Name(const sr::Ref<TransformArray>& path) { Name(PositionsOf(path), TweenDefaults::pathColor); }

TWEEN_DRAW_FORMS(DrawPolyline, GizmoMethod, DrawPolylineWith)
TWEEN_DRAW_FORMS(DrawPolylineGizmos, GizmoMethod, DrawPolylineWith)
TWEEN_DRAW_FORMS(DrawPolylineHandles, HandleMethod, DrawPolylineWith)
TWEEN_DRAW_FORMS(DrawPathCurve, GizmoMethod, DrawPathCurveWith)
TWEEN_DRAW_FORMS(DrawPathCurveGizmos, GizmoMethod, DrawPathCurveWith)
TWEEN_DRAW_FORMS(DrawPathCurveHandles, HandleMethod, DrawPathCurveWith)

#undef TWEEN_DRAW_FORMS

}  // namespace Game
