#include "Game/Map/MapPath.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapPathMesh.h"
#include "Game/Map/MapStageBuilder.h"
#include "Game/Map/MapStripManager.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

using OrvanEngine::Mathf;
using OrvanEngine::Vector3;

void MapPath::Start() {
    if (firstNode != nullptr) Rebuild();
}

void MapPath::Refresh() {
    if (ribbon == nullptr || firstNode == nullptr) return;
    Rebuild();
    ribbon->Build(firstNode);
}

// The chain's world points, kept in the path's own space, so that a path
// moved after it was built answers where it now stands.
void MapPath::Rebuild() {
    const sr::Ref<PointList> world = BuildPoints(firstNode, kStartSamples);
    points = PointList::New();
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    for (const Vector3& point : *world) points->Add(self->InverseTransformPoint(point));
    totalLength = ComputeLength(firstNode);
}

Vector3 MapPath::FirstNodePosition() {
    return firstNode == nullptr ? Vector3::get_zero() : firstNode->get_transform()->get_position();
}

Vector3 MapPath::LastNodePosition() {
    const NodeRef last = LastNode(firstNode);
    return last == nullptr ? Vector3::get_zero() : last->get_transform()->get_position();
}

Vector3 MapPath::PositionAt(float fraction) {
    Walk walk;
    return PositionAt(fraction, walk);
}

Vector3 MapPath::PositionAt(float fraction, Walk& walk) {
    if (points.get() == nullptr || points->Count() == 0) return Vector3::get_zero();
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    const int32_t count = points->Count();
    if (fraction == 1.f) return self->TransformPoint((*points)[count - 1]);
    const float target = totalLength * fraction;
    // The segments tile the length in order ([before, before + length), the
    // sums made as from the start), so the first that holds a target lies
    // at or after the first that held a smaller one: the walk goes on from
    // there and meets the same segment, with the same sum, as one from the
    // start. A walk stands only where a share was found.
    if (walk.points != points.get() || !(target >= walk.lastTarget)) walk = Walk{points.get()};
    walk.lastTarget = target;
    int32_t& i = walk.segment;
    float& accumulated = walk.accumulated;
    for (; i + 1 < count; ++i) {
        const Vector3 a = (*points)[i], b = (*points)[i + 1];
        const float length = Vector3::Distance(a, b);
        if (accumulated <= target && target < accumulated + length) {
            const float t = Mathf::Clamp01((target - accumulated) / length);
            return self->TransformPoint(a + (b - a) * t);
        }
        accumulated += length;
    }
    // Below the start or past the end: the next share walks from the start.
    walk = Walk{};
    return Vector3::get_zero();
}

Vector3 MapPath::ViewportPointAt(float fraction) {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (strip == nullptr || strip->mapCamera == nullptr) return Vector3::get_zero();
    return strip->mapCamera->WorldToViewportPoint(PositionAt(fraction));
}

Vector3 MapPath::HudPointAt(float fraction) { return HudPointAt(CurrentHudView(), fraction); }

MapPath::HudView MapPath::CurrentHudView() {
    HudView view;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (strip == nullptr || strip->hudTopLeft == nullptr || strip->hudBottomRight == nullptr) return view;
    view.valid = true;
    view.camera = strip->mapCamera;
    view.topLeft = strip->hudTopLeft->get_position();
    view.bottomRight = strip->hudBottomRight->get_position();
    return view;
}

Vector3 MapPath::HudPointAt(const HudView& view, float fraction) {
    Walk walk;
    return HudPointAt(view, fraction, walk);
}

Vector3 MapPath::HudPointAt(const HudView& view, float fraction, Walk& walk) {
    if (!view.valid) return Vector3::get_zero();
    const Vector3 v =
        view.camera == nullptr ? Vector3::get_zero() : view.camera->WorldToViewportPoint(PositionAt(fraction, walk));
    const Vector3 a = view.topLeft, b = view.bottomRight;
    return Vector3(a.x + v.x * (b.x - a.x), b.y + v.y * (a.y - b.y), a.z);
}

bool MapPath::NearestPoint(Vector3 target, Vector3& point, Vector3& direction, float& fraction) {
    point = direction = Vector3::get_zero();
    fraction = 0.f;
    if (points.get() == nullptr || points->Count() == 0) return false;
    const sr::Ref<OrvanEngine::Transform> self = get_transform();
    float cumulative = 0.f, best = Mathf::Infinity;
    for (int32_t i = 0; i + 1 < points->Count(); ++i) {
        const Vector3 a = self->TransformPoint((*points)[i]), b = self->TransformPoint((*points)[i + 1]);
        cumulative += Vector3::Distance(a, b);
        const float d = Vector3::Distance(a, target);
        if (d < best) {
            best = d;
            point = a;
            direction = b - a;
            fraction = Mathf::Clamp01(cumulative / totalLength);
        }
    }
    return true;
}

void MapPath::FindSpan(float fraction, NodeRef& before, NodeRef& after) {
    before = after = firstNode;
    if (firstNode == nullptr) return;
    for (;;) {
        if (after->next == nullptr && after->branchNext == nullptr) return;
        if (after->fraction >= fraction) return;
        if (after->next == nullptr) return;
        before = after;
        after = after->next;
    }
}

sr::Ref<MapPath::PointList> MapPath::BuildPoints(const NodeRef& first, int32_t samplesPerCurve) {
    if (first == nullptr) return nullptr;
    auto list = PointList::New();
    for (NodeRef node = first; node != nullptr && node->next != nullptr; node = node->next)
        if (node->curve != nullptr) list->AddRange(node->curve->Sample(samplesPerCurve));
    for (int32_t j = 1; j < list->Count(); ++j)
        if ((*list)[j] == (*list)[j - 1]) list->RemoveAt(j);
    return list;
}

float MapPath::ComputeLength(const NodeRef& first) {
    if (first != nullptr) {
        float total = 0.f;
        for (NodeRef node = first; node != nullptr && node->next != nullptr; node = node->next)
            if (node->curve != nullptr) total += node->curve->ComputeLength();
        float running = 0.f;
        for (NodeRef node = first; node != nullptr && node->next != nullptr; node = node->next) {
            if (node->curve == nullptr) continue;
            running += node->curve->length;
            node->next->fraction = Mathf::Clamp01(running / total);
        }
    }
    float length = 0.f;
    if (points.get() != nullptr)
        for (int32_t i = 0; i + 1 < points->Count(); ++i) length += Vector3::Distance((*points)[i], (*points)[i + 1]);
    return length;
}

MapPath::NodeRef MapPath::LastNode(const NodeRef& node) {
    if (node == nullptr) return nullptr;
    NodeRef last = node;
    while (last->next != nullptr) last = last->next;
    return last;
}

float MapPath::SpanFraction(const NodeRef& a, const NodeRef& b, float fraction) {
    if (a == nullptr || b == nullptr) return 0.f;
    if (fraction <= a->fraction) return 0.f;
    if (fraction >= b->fraction) return 1.f;
    return (fraction - a->fraction) / (b->fraction - a->fraction);
}

sr::Ref<CubicCurve> MapPath::CurveTowards(const NodeRef& node, const NodeRef& target) {
    if (node == nullptr || target == nullptr) return nullptr;
    if (node->next.get() == target.get()) return node->curve;
    if (node->branchNext.get() == target.get()) return node->branchCurve;
    return nullptr;
}

MapPath::NodeRef MapPath::CreateNode() {
    if (nodePrefab == nullptr) return nullptr;
    const NodeRef node = OrvanEngine::Object::Instantiate(nodePrefab);
    if (nodeParent != nullptr) node->get_transform()->set_parent(nodeParent);
    return node;
}

MapPath::NodeRef MapPath::CreateNodeAt(const sr::Ref<CubicCurve::PointArray>& controlPoints, const NodeRef& previous,
                                       float x, float y, float z) {
    const NodeRef node = CreateNode();
    if (node != nullptr) node->Setup(controlPoints, previous, Vector3(x, y, z));
    return node;
}

MapPath::NodeRef MapPath::InsertNode(const NodeRef& previous, const NodeRef& next) {
    const NodeRef made = CreateNode();
    if (made == nullptr) return nullptr;
    const sr::Ref<OrvanEngine::Transform> at = made->get_transform();
    if (previous == nullptr && next == nullptr) {
        if (firstNode == nullptr) {
            firstNode = made;
        } else {
            at->set_position(firstNode->get_transform()->get_position() + Vector3(0.f, kInsertStep, 0.f));
            made->previous = firstNode;
            firstNode->next = made;
        }
    } else if (previous == nullptr) {
        return made;  // before the first node: left where it is, unlinked
    } else if (next == nullptr) {
        const Vector3 from = previous->get_transform()->get_position();
        if (previous.get() == firstNode.get() || previous->previous == nullptr)
            at->set_position(from + Vector3(0.f, kInsertStep, 0.f));
        else
            at->set_position(from + kInsertStep * (from - previous->previous->get_transform()->get_position()).get_normalized());
        previous->DestroyCurve();
        made->previous = previous;
        previous->next = made;
    } else {
        at->set_position((previous->get_transform()->get_position() + next->get_transform()->get_position()) * 0.5f);
        previous->DestroyCurve();
        next->DestroyCurve();
        made->previous = previous;
        made->next = next;
        previous->next = made;
        next->previous = made;
    }
    return made;
}

void MapPath::RemoveNode(const NodeRef& node) {
    if (node == nullptr) return;
    const NodeRef p = node->previous, n = node->next;
    if (p != nullptr && n != nullptr) {
        p->DestroyCurve();
        p->next = n;
        n->previous = p;
    } else if (n != nullptr) {
        if (node.get() == firstNode.get()) firstNode = n;
    } else if (p != nullptr) {
        p->DestroyCurve();
    }
    OrvanEngine::Object::DestroyImmediate(node->get_gameObject());
}

ConfigParser::Sections MapPath::BuildConfigSections() {
    auto sections = sr::Array<sr::Ref<ConfigSection>>::New(2);
    auto settings = sr::Array<sr::Ref<ConfigEntry>>::New(1);
    (*settings)[0] = sr::New<ConfigEntry>(sr::Str(MapNames::KindKey), sr::EnumToString(kind));
    (*sections)[0] = sr::New<ConfigSection>(sr::Str(MapNames::StageSettingsSection), settings);
    auto entries = MapPathNode::EntryList::New();
    int32_t index = 0;
    for (NodeRef node = firstNode; node != nullptr; node = node->next) entries->AddRange(node->ToConfigEntries(index++));
    (*sections)[1] = sr::New<ConfigSection>(sr::Str(MapNames::PathSection), entries->ToArray());
    return sections;
}

}  // namespace Game
