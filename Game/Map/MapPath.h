#pragma once
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Map/MapPathNode.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class MapPathMesh;

// A stage's path on the map: a chain of nodes joined by cubic curves,
// sampled into a polyline kept in the path's own space and measured. It
// answers where the point at a share of its length lies in the world, in
// the map camera's view and on the HUD, and which vertex is nearest to a
// point; it hands its chain to its ribbon, edits its nodes and writes
// itself out as configuration. Every query degrades to a neutral value.
class MapPath : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapPath, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;
    using PointList = System::Collections::Generic::List<Vector3>;
    using NodeRef = sr::Ref<MapPathNode>;

    // The stage kinds; 0 is never generated, 2 has the second ambience.
    SR_ENUM_CLASS_NESTED(MapStageKind, int32_t, "", Kind0 = 0, Kind1 = 1, Kind2 = 2, Kind3 = 3);

    static constexpr int32_t kStartSamples = 8;
    static constexpr float kInsertStep = 500.f;

    SR_FIELD(NodeRef, firstNode);
    SR_FIELD(NodeRef, nodePrefab);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, nodeParent);
    SR_FIELD(sr::Ref<MapPathMesh>, ribbon);
    SR_FIELD(MapStageKind, kind) = MapStageKind::Kind1;
    SR_FIELD(float, totalLength) = 0.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<PointList>, points);  // in the path's own space

    // Samples and measures the chain again and rebuilds the ribbon (with a
    // ribbon and a first node).
    void Refresh();
    sr::Ref<MapPathMesh> get_Ribbon() const { return ribbon; }
    float get_TotalLength() const { return totalLength; }
    NodeRef get_FirstNode() const { return firstNode; }
    void set_FirstNode(const NodeRef& value) { firstNode = value; }
    MapStageKind get_Kind() const { return kind; }
    // (0, 0, 0) without a first node.
    Vector3 FirstNodePosition();
    Vector3 LastNodePosition();
    NodeRef get_LastNode() const { return LastNode(firstNode); }

    // The world point at that share of the length; the last point at 1;
    // (0, 0, 0) outside 0..1 and for an empty polyline.
    Vector3 PositionAt(float fraction);
    // That point through the map camera; (0, 0, 0) without one.
    Vector3 ViewportPointAt(float fraction);
    // That point on the HUD rectangle between the strip's two anchors.
    Vector3 HudPointAt(float fraction);
    // What HudPointAt reads besides the path: the map's camera and the HUD's
    // corners, read once for several points (`valid` false where HudPointAt
    // answers zero).
    struct HudView {
        bool valid = false;
        sr::Ref<OrvanEngine::Camera> camera;
        Vector3 topLeft, bottomRight;
    };
    static HudView CurrentHudView();
    // HudPointAt in the view read before, the same point while neither the
    // camera nor the corners moved since.
    Vector3 HudPointAt(const HudView& view, float fraction);
    // Where a walk along the polyline stands: the segment and the length
    // before it, for the last share asked. Points asked in rising shares
    // walk the polyline once between them, not once each from its start.
    // Fresh for each run of points; nothing that changes the polyline may
    // come between them.
    struct Walk {
        const PointList* points = nullptr;
        int32_t segment = 0;
        float accumulated = 0.f;
        float lastTarget = 0.f;
    };
    // PositionAt and HudPointAt, the same points, the walk resumed where the
    // last share left it (from the start for a share below it).
    Vector3 PositionAt(float fraction, Walk& walk);
    Vector3 HudPointAt(const HudView& view, float fraction, Walk& walk);
    // The nearest vertex but the last: its world point, the direction of its
    // segment and the share of the length at the segment's end.
    bool NearestPoint(Vector3 target, Vector3& point, Vector3& direction, float& fraction);
    void FindSpan(float fraction, NodeRef& before, NodeRef& after);

    // The world polyline of a chain, joints once.
    static sr::Ref<PointList> BuildPoints(const NodeRef& first, int32_t samplesPerCurve);
    // Gives each node its share of the curve length; the polyline's length.
    float ComputeLength(const NodeRef& first);
    static NodeRef LastNode(const NodeRef& node);
    static float SpanFraction(const NodeRef& a, const NodeRef& b, float fraction);
    static sr::Ref<CubicCurve> CurveTowards(const NodeRef& node, const NodeRef& target);

    NodeRef CreateNode();
    NodeRef CreateNodeAt(const sr::Ref<CubicCurve::PointArray>& controlPoints, const NodeRef& previous, float x,
                         float y, float z);
    NodeRef InsertNode(const NodeRef& previous, const NodeRef& next);
    void RemoveNode(const NodeRef& node);

    // The settings section (the kind) and the path section (every node).
    ConfigParser::Sections BuildConfigSections();
    sr::Ref<System::String> ToConfigText() { return ConfigParser::ToText(BuildConfigSections()); }

protected:
    SR_METHOD(Start);
    void Start();

private:
    void Rebuild();
};

}  // namespace Game
