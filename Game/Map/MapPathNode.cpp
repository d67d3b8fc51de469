#include "Game/Map/MapPathNode.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/MapStageBuilder.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

sr::Ref<System::String> NodeKey(int32_t index, std::string_view suffix) {
    return sr::Str(MapNames::NodeKeyPrefix) + System::Int32::ToString(index) + sr::Str(suffix);
}

sr::Ref<MapPath> EditPath() { return MapStageBuilder::get_Instance()->get_EditPath(); }

// A curve from the node to the target, ends on both.
sr::Ref<CubicCurve> CurveTo(MapPathNode& node, const sr::Ref<MapPathNode>& target) {
    const sr::Ref<CubicCurve> made = node.get_gameObject()->AddComponent<CubicCurve>();
    made->SetEnds(node.get_transform()->get_position(), target->get_transform()->get_position());
    made->SetNodes(node.get_transform(), target->get_transform());
    return made;
}

}  // namespace

void MapPathNode::Setup(const sr::Ref<CubicCurve::PointArray>& controlPoints, const sr::Ref<MapPathNode>& before,
                        Vector3 position) {
    get_transform()->set_position(position);
    if (controlPoints.get() != nullptr) {
        curve = get_gameObject()->AddComponent<CubicCurve>();
        curve->set_Points(controlPoints);
    }
    if (before != nullptr) previous = before;
}

sr::Ref<MapPathNode::EntryList> MapPathNode::ToConfigEntries(int32_t index) {
    auto entries = EntryList::New();
    entries->Add(sr::New<ConfigEntry>(NodeKey(index, MapNames::NodePositionSuffix),
                                      get_transform()->get_position().ToString()));
    if (curve == nullptr) return entries;
    const CubicCurve::PointArray& points = *curve->get_Points();
    for (int32_t i = 0; i < 4; ++i)
        entries->Add(sr::New<ConfigEntry>(NodeKey(index, MapNames::NodeControlInfix) + System::Int32::ToString(i),
                                          points[i].ToString()));
    return entries;
}

sr::Ref<MapPathNode> MapPathNode::InsertAfter() {
    const sr::Ref<MapPath> path = EditPath();
    return path == nullptr ? nullptr : path->InsertNode(sr::Ref<MapPathNode>(this), next);
}

sr::Ref<MapPathNode> MapPathNode::InsertBefore() {
    const sr::Ref<MapPath> path = EditPath();
    return path == nullptr ? nullptr : path->InsertNode(previous, sr::Ref<MapPathNode>(this));
}

void MapPathNode::RemoveFromPath() {
    if (const sr::Ref<MapPath> path = EditPath(); path != nullptr) path->RemoveNode(sr::Ref<MapPathNode>(this));
}

void MapPathNode::DestroyCurve() {
    if (curve != nullptr) OrvanEngine::Object::DestroyImmediate(curve);
    curve = nullptr;
}

void MapPathNode::OnDestroy() {
    previous = next = branchNext = nullptr;
    curve = branchCurve = nullptr;
}

void MapPathNode::RepairCurves() {
    if (get_gameObject() == nullptr) return;
    if (next != nullptr && curve == nullptr) curve = CurveTo(*this, next);
    if (branchNext != nullptr && branchCurve == nullptr) branchCurve = CurveTo(*this, branchNext);
    if (next == nullptr && curve != nullptr) DestroyCurve();
    if (branchNext == nullptr && branchCurve != nullptr) {
        OrvanEngine::Object::DestroyImmediate(branchCurve);
        branchCurve = nullptr;
    }
}

}  // namespace Game
