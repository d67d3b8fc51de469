#include "Game/Track/Spline.h"

#include <algorithm>

#include "Game/Track/TrackPiece.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

namespace {
constexpr float kMinSampleStep = 0.05f;
constexpr float kMovedSqrDistance = 9.99999944e-11f;
const OrvanEngine::Color kLineColour(0.5f, 0.5f, 0.5f, 1.f);
const OrvanEngine::Color kNodeColour(0.9f, 0.6f, 0.2f, 1.f);
constexpr int32_t kGizmoSegmentSteps = 5;
constexpr const char* kNodeDescriptionSeparator = " of ";
}  // namespace

sr::Ref<SplineSearchCursor> SplineSearchCursor::Clone() const {
    sr::Ref<SplineSearchCursor> copy = sr::New<SplineSearchCursor>();
    copy->Direction = Direction;
    copy->NodeIndex = NodeIndex;
    copy->NodeStartDistance = NodeStartDistance;
    copy->LastDistance = LastDistance;
    return copy;
}

Vector3 SegmentPoints::get_Item(int32_t index) const {
    switch (index) {
        case 0: return P0;
        case 1: return P1;
        case 2: return P2;
        default: return P3;
    }
}

void SegmentPoints::set_Item(int32_t index, Vector3 value) {
    switch (index) {
        case 0: P0 = value; break;
        case 1: P1 = value; break;
        case 2: P2 = value; break;
        case 3: P3 = value; break;
        default: break;
    }
}

sr::Ref<Spline> SplineNode::GetSpline() {
    sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent();
    if (parent == nullptr) return nullptr;
    return parent->get_gameObject()->GetComponent<Spline>();
}

bool SplineNode::CheckMoved() {
    if (!Dirty) Dirty = Vector3::SqrMagnitude(get_transform()->get_localPosition() - CachedLocalPosition) >= kMovedSqrDistance;
    return Dirty;
}

void Spline::set_Interpolation(int32_t value) {
    if (value != interpolation) Invalidate();
    interpolation = value;
}

void Spline::set_SampleStep(float value) {
    float stored = std::max(kMinSampleStep, value);
    if (stored != sampleStep) Invalidate();
    sampleStep = stored;
}

Vector3 Spline::CatmullRomPosition(const SegmentPoints& p, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * (2.f * p.P1 + (-p.P0 + p.P2) * t + (2.f * p.P0 - 5.f * p.P1 + 4.f * p.P2 - p.P3) * t2 +
                   (-p.P0 + 3.f * p.P1 - 3.f * p.P2 + p.P3) * t3);
}

Vector3 Spline::CatmullRomTangent(const SegmentPoints& p, float t) {
    Vector3 derivative = 0.5f * ((-p.P0 + p.P2) + 2.f * (2.f * p.P0 - 5.f * p.P1 + 4.f * p.P2 - p.P3) * t +
                                 3.f * (-p.P0 + 3.f * p.P1 - 3.f * p.P2 + p.P3) * t * t);
    return Vector3::Normalize(derivative);
}

Vector3 Spline::NodePosition(int32_t index) { return (*nodes)[index]->get_transform()->get_position(); }
Vector3 Spline::NodeUp(int32_t index) { return (*nodes)[index]->get_transform()->get_up(); }

SegmentPoints Spline::ControlPoints(int32_t segment) {
    int32_t count = get_NodeCount();
    Vector3 phantomStart = Vector3::get_zero();
    Vector3 phantomEnd = Vector3::get_zero();
    if (count >= 3) {
        phantomStart = 2.f * NodePosition(0) - NodePosition(1);
        phantomEnd = 2.f * NodePosition(count - 1) - NodePosition(count - 2);
    }
    SegmentPoints points;
    points.P0 = segment == 0 ? phantomStart : NodePosition(segment - 1);
    points.P1 = NodePosition(segment);
    points.P2 = NodePosition(segment + 1);
    points.P3 = segment >= count - 2 ? phantomEnd : NodePosition(segment + 2);
    return points;
}

SegmentPoints Spline::UpPoints(int32_t segment) {
    int32_t count = get_NodeCount();
    SegmentPoints points;
    points.P0 = NodeUp(segment == 0 ? 0 : segment - 1);
    points.P1 = NodeUp(segment);
    points.P2 = NodeUp(segment + 1);
    points.P3 = NodeUp(segment >= count - 2 ? count - 1 : segment + 2);
    return points;
}

bool Spline::NeedsRebuild() {
    if (!nodes) return cachedNodeCount != 0;
    if (cachedNodeCount != nodes->get_Count()) return true;
    for (const sr::Ref<SplineNode>& node : *nodes)
        if (node->Dirty) return true;
    return false;
}

void Spline::Rebuild() {
    if (baked) return;
    if (!NeedsRebuild()) {
        set_enabled(false);
        return;
    }
    if (IsCurved())
        CurvedLengths();
    else
        LinearLengths();
    if (nodes) {
        std::vector<sr::Ref<SplineNode>> copy(nodes->begin(), nodes->end());
        for (const sr::Ref<SplineNode>& node : copy) {
            node->Dirty = false;
            node->CachedLocalPosition = node->get_transform()->get_localPosition();
            node->set_enabled(false);
        }
    }
    cachedNodeCount = get_NodeCount();
}

void Spline::LinearLengths() {
    if (!nodes) return;
    int32_t count = nodes->get_Count();
    if (count < 2) {
        length = 0;
        return;
    }
    float sum = 0;
    for (int32_t i = 0; i + 1 < count; ++i) {
        Vector3 d = NodePosition(i + 1) - NodePosition(i);
        const sr::Ref<SplineNode>& node = (*nodes)[i];
        node->ChordLength = node->SegmentLength = d.get_magnitude();
        node->Direction = node->Tangent = Vector3::Normalize(d);
        sum += node->SegmentLength;
    }
    const sr::Ref<SplineNode>& last = (*nodes)[count - 1];
    last->Direction = last->Tangent = (*nodes)[count - 2]->Tangent;
    length = sum;
}

void Spline::CurvedLengths() {
    int32_t count = get_NodeCount();
    if (count < 2) {
        length = 0;
        return;
    }
    float sum = 0;
    for (int32_t i = 0; i + 1 < count; ++i) {
        SegmentPoints points = ControlPoints(i);
        float chord = (points.P2 - points.P1).get_magnitude();
        const sr::Ref<SplineNode>& node = (*nodes)[i];
        node->Tangent = CatmullRomTangent(points, 0);
        node->Direction = (points.P2 - points.P1) / chord;
        float arc = 0;
        float t = 0;
        Vector3 previous = points.P1;
        while (t < 1.f) {
            t = std::min(1.f, t + sampleStep / (2.f * chord));
            Vector3 p = CatmullRomPosition(points, t);
            arc += (p - previous).get_magnitude();
            previous = p;
        }
        node->SegmentLength = arc;
        node->ChordLength = chord;
        if (count == i + 2) {
            const sr::Ref<SplineNode>& last = (*nodes)[count - 1];
            last->Direction = last->Tangent = node->Direction;
        }
        sum += arc;
    }
    length = sum;
}

TransformPose Spline::GetPose(const sr::Ref<SplineSearchCursor>& cursor, float distance) {
    // An empty list answers like no list: it has no point to stand on.
    if (!nodes || nodes->get_Count() == 0) return TransformPose();
    if (distance == 0) return PoseOf((*nodes)[0]->get_transform());
    distance = std::max(0.f, distance);
    return IsCurved() ? CurvedPose(cursor, distance) : LinearPose(distance);
}

TransformPose Spline::LastNodePose(int32_t index) {
    return MakePose(NodePosition(index), Quaternion::LookRotation((*nodes)[index]->Direction));
}

TransformPose Spline::LinearPose(float remaining) {
    int32_t count = nodes->get_Count();
    if (count > 1) {
        for (int32_t i = 0;; ++i) {
            float segment = (*nodes)[i]->SegmentLength;
            if (segment > remaining) {
                float t = remaining / segment;
                Vector3 position = Vector3::Lerp(NodePosition(i), NodePosition(i + 1), t);
                Vector3 up = Vector3::Normalize(Vector3::Lerp(NodeUp(i), NodeUp(i + 1), t));
                return MakePose(position, Quaternion::LookRotation((*nodes)[i]->Direction, up));
            }
            remaining -= segment;
            if (!(i + 1 < count - 1)) break;
        }
    }
    return LastNodePose(count - 1);
}

TransformPose Spline::CurvedPose(const sr::Ref<SplineSearchCursor>& cursor, float distance) {
    int32_t start = 0;
    float startDistance = 0;
    if (cursor) {
        if (cursor->Direction != 0) {
            cursor->Reset();
        } else {
            start = std::max(cursor->NodeIndex, 0);
            startDistance = cursor->NodeIndex < 0 ? 0.f : cursor->NodeStartDistance;
        }
        cursor->LastDistance = distance;
    }
    int32_t count = nodes->get_Count();
    for (int32_t i = start; i < count - 1; ++i) {
        float remaining = std::max(distance - startDistance, 0.f);
        float segment = (*nodes)[i]->SegmentLength;
        if (remaining > segment) {
            startDistance += segment;
            continue;
        }
        return PoseInSegment(cursor, i, startDistance, remaining);
    }
    if (cursor) cursor->NodeIndex = count;
    return LastNodePose(count - 1);
}

TransformPose Spline::PoseInSegment(const sr::Ref<SplineSearchCursor>& cursor, int32_t i, float startDistance,
                                    float remaining) {
    SegmentPoints points = ControlPoints(i);
    SegmentPoints ups = UpPoints(i);
    float segment = (*nodes)[i]->SegmentLength;
    float step = sampleStep / segment;
    float f = 0;
    Vector3 previous = points.P1;
    do {
        float m = std::min(1.f, f + step);
        Vector3 p = CatmullRomPosition(points, m);
        float len = (p - previous).get_magnitude();
        if (len > remaining) {
            float fraction = remaining / len;
            float b = std::max(0.f, m - step);
            Vector3 forward =
                Vector3::Normalize(Vector3::Lerp(CatmullRomTangent(points, b), CatmullRomTangent(points, m), fraction));
            Vector3 up =
                Vector3::Normalize(Vector3::Lerp(CatmullRomPosition(ups, b), CatmullRomPosition(ups, m), fraction));
            if (cursor) {
                cursor->NodeIndex = i;
                cursor->NodeStartDistance = startDistance;
            }
            return MakePose(Vector3::Lerp(previous, p, fraction), Quaternion::LookRotation(forward, up));
        }
        remaining -= len;
        f = m;
        previous = p;
    } while (f < 1.f);
    // The sampled chords fell short of the cached length: the next node.
    if (cursor) {
        cursor->NodeIndex = i + 1;
        cursor->NodeStartDistance = startDistance + segment;
    }
    return LastNodePose(i + 1);
}

SplineLocation Spline::FindNearest(Vector3 point) {
    SplineLocation result;
    if (!nodes) return result;
    int32_t count = nodes->get_Count();
    if (count < 2) {
        result.SqrDistance = kLargestFloat;
        return result;
    }
    float best = kLargestFloat;
    float accumulated = 0;
    bool previousBehind = false;
    for (int32_t i = 0; i + 1 < count; ++i) {
        const sr::Ref<SplineNode>& node = (*nodes)[i];
        bool behind = previousBehind;
        bool beyond = false;
        if (i < count - 2) {
            float dot = Vector3::Dot((*nodes)[i + 1]->Direction, point - NodePosition(i + 1));
            behind = dot < 0;
            beyond = dot >= 0;
        }
        if (!beyond && !previousBehind) {
            SplineLocation onChord = ClosestPointOnSegment(NodePosition(i), node->Direction, node->ChordLength, point);
            if (best > onChord.SqrDistance) {
                best = onChord.SqrDistance;
                result.Distance = accumulated + onChord.Distance;
            }
        }
        accumulated += node->SegmentLength;
        previousBehind = behind;
    }
    result.SqrDistance = best;
    return result;
}

SplineLocation ClosestPointOnSegment(Vector3 start, Vector3 direction, float length, Vector3 point) {
    SplineLocation location;
    if (length > 0) {
        float s = OrvanEngine::Mathf::Clamp01(Vector3::Dot(point - start, direction * length) / (length * length)) * length;
        location.Distance = s;
        location.SqrDistance = Vector3::SqrMagnitude(point - (start + direction * s));
    } else {
        location.SqrDistance = Vector3::SqrMagnitude(point - start);
    }
    return location;
}

float Spline::GetBendRate(float distance, float window) {
    Vector3 a = GetPose(distance).position;
    Vector3 b = GetPose(std::max(0.f, distance - window)).position;
    Vector3 c = GetPose(std::min(length, distance + window)).position;
    return 2.f * Vector3::Angle(Vector3::Normalize(a - b), Vector3::Normalize(c - a)) / window;
}

int32_t Spline::GetEndMarker(bool atEnd) {
    if (!nodes || nodes->get_Count() == 0) return 0;
    return (*nodes)[atEnd ? nodes->get_Count() - 1 : 0]->Marker;
}

sr::Ref<TrackPiece> Spline::get_Piece() {
    if (piece == nullptr) {
        Rebuild();
        sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent();
        sr::Ref<OrvanEngine::Transform> grandparent = parent == nullptr ? nullptr : parent->get_parent();
        piece = grandparent == nullptr ? nullptr : grandparent->get_gameObject()->GetComponent<TrackPiece>();
    }
    return piece;
}

void Spline::Bake() {
    Rebuild();
    baked = true;
    if (!nodes) return;
    for (const sr::Ref<SplineNode>& node : *nodes) node->get_gameObject()->SetActive(false);
}

void Spline::MarkChanged() {
    set_enabled(true);
    Invalidate();
}

void Spline::RaiseEntered() {
    if (entered) entered->Invoke(sr::Ref<Spline>(this));
}

void Spline::RaiseExited() {
    if (exited) exited->Invoke(sr::Ref<Spline>(this));
}

sr::Ref<System::String> Spline::ToString() const {
    auto* self = const_cast<Spline*>(this);
    std::string text = self->get_gameObject()->get_name()->ToUtf8();
    sr::Ref<OrvanEngine::Transform> parent = self->get_transform()->get_parent();
    sr::Ref<OrvanEngine::Transform> grandparent = parent == nullptr ? nullptr : parent->get_parent();
    if (grandparent != nullptr) {
        text += kNodeDescriptionSeparator;
        text += grandparent->get_gameObject()->get_name()->ToUtf8();
    }
    return sr::Str(text);
}

void Spline::PrepareForBuild() {
    if (nodes && nodes->get_Count() > 0) return;
    nodes = NodeList::New();
    sr::Ref<OrvanEngine::Transform> own = get_transform();
    for (int32_t i = 0; i < own->get_childCount(); ++i) {
        sr::Ref<SplineNode> node = own->GetChild(i)->get_gameObject()->GetComponent<SplineNode>();
        if (node.get() != nullptr) nodes->Add(node);
    }
}

void Spline::Awake() {
    Rebuild();
    get_Piece();
}

void Spline::Update() {
    if (!baked) Rebuild();
}

void Spline::Reset() {
    interpolation = 1;
    lineColour = kLineColour;
    nodeColour = kNodeColour;
    gizmoSegmentSteps = kGizmoSegmentSteps;
    cachedNodeCount = -1;
}

}  // namespace Game
