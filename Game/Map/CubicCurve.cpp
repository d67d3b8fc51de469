#include "Game/Map/CubicCurve.h"

#include "ScriptAPI/Mathf.h"

namespace Game {

using OrvanEngine::Vector3;

void CubicCurve::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    points = PointArray::New(4);
    for (int32_t i = 0; i < 4; ++i) (*points)[i] = Vector3(float(i), 0.f, 0.f);
}

Vector3 CubicCurve::PointAt(float t) {
    t = OrvanEngine::Mathf::Clamp01(t);
    const float u = 1.f - t;
    const Vector3 p = get_transform()->get_position();
    const PointArray& c = *points;
    return u * u * u * (p + c[0]) + 3.f * u * u * t * (p + c[1]) + 3.f * u * t * t * (p + c[2]) +
           t * t * t * (p + c[3]);
}

sr::Ref<CubicCurve::PointList> CubicCurve::Sample(int32_t count) {
    if (count < 1) count = 1;
    auto sampled = PointList::New();
    for (int32_t i = 0; i <= count; ++i) sampled->Add(PointAt(float(i) / float(count)));
    return sampled;
}

float CubicCurve::ComputeLength() {
    float sum = 0.f;
    Vector3 previous = PointAt(0.f);
    for (int32_t i = 1; i <= kLengthSegments; ++i) {
        const Vector3 next = PointAt(float(i) / float(kLengthSegments));
        sum += Vector3::Distance(previous, next);
        previous = next;
    }
    length = sum;
    return length;
}

void CubicCurve::SetEnds(Vector3 from, Vector3 to) {
    if (points.get() == nullptr || points->Length() < 4) points = PointArray::New(4);
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    const Vector3 delta = to - from;
    (*points)[0] = self->InverseTransformPoint(from);
    (*points)[1] = delta * 0.333f;
    (*points)[2] = delta * 0.666f;
    (*points)[3] = self->InverseTransformPoint(to);
}

void CubicCurve::SetNodes(const sr::Ref<OrvanEngine::Transform>& start, const sr::Ref<OrvanEngine::Transform>& end) {
    startNode = start;
    endNode = end;
    UpdateEnds();
}

void CubicCurve::UpdateEnds() {
    if (get_gameObject() == nullptr || points.get() == nullptr || points->Length() < 4) return;
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    if (startNode != nullptr) (*points)[0] = self->InverseTransformPoint(startNode->get_position());
    if (endNode != nullptr) (*points)[3] = self->InverseTransformPoint(endNode->get_position());
}

}  // namespace Game
