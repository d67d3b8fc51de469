#pragma once
// A path through an ordered list of node objects, straight or curved
// (Catmull-Rom through the node positions). Lengths and directions are
// computed once per rebuild and kept in the nodes; pose queries walk the
// cached lengths and sample one segment.
#include <cstdint>

#include "Game/Track/TrackGeometry.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class Spline;
class TrackPiece;

// A distance along a spline and the squared distance of the queried point
// from the path there.
struct SplineLocation {
    SR_STRUCT(SplineLocation);

public:
    SR_FIELD(float, Distance) = 0;
    SR_FIELD(float, SqrDistance) = 0;
};

// The point of a straight segment nearest to a point: its distance from the
// start (0 for a segment of length 0) and its squared distance from the point.
SplineLocation ClosestPointOnSegment(OrvanEngine::Vector3 start, OrvanEngine::Vector3 unitDirection, float length,
                                     OrvanEngine::Vector3 point);

// Where the last forward query on a curved spline ended, so that the next
// one starts there. A Direction other than 0 turns the incremental search off.
class SplineSearchCursor : public System::Object {
    SR_CLASS(SplineSearchCursor, System::Object);

public:
    SR_FIELD(int32_t, Direction) = 0;
    SR_FIELD(int32_t, NodeIndex) = -1;
    SR_FIELD(float, NodeStartDistance) = -1.f;
    SR_FIELD(float, LastDistance) = 0;

    void Reset() {
        NodeIndex = -1;
        NodeStartDistance = -1.f;
        LastDistance = 0;
    }
    bool get_IsReset() const { return NodeIndex < 0; }
    sr::Ref<SplineSearchCursor> Clone() const;
};

// The four control points of one curved segment.
struct SegmentPoints {
    SR_STRUCT(SegmentPoints);

public:
    SR_FIELD(OrvanEngine::Vector3, P0);
    SR_FIELD(OrvanEngine::Vector3, P1);
    SR_FIELD(OrvanEngine::Vector3, P2);
    SR_FIELD(OrvanEngine::Vector3, P3);

    // 0, 1, 2 give P0, P1, P2; any other index P3.
    OrvanEngine::Vector3 get_Item(int32_t index) const;
    // Stores 0 to 3; other indices are ignored.
    void set_Item(int32_t index, OrvanEngine::Vector3 value);
};

// One control node: its transform gives the position and the up vector.
class SplineNode : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SplineNode, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, Marker) = 0;
    SR_FIELD(OrvanEngine::Vector3, CachedLocalPosition);
    SR_FIELD(float, SegmentLength) = 0;
    SR_FIELD(float, ChordLength) = 0;
    SR_FIELD(OrvanEngine::Vector3, Direction);
    SR_FIELD(OrvanEngine::Vector3, Tangent);
    SR_FIELD(bool, Dirty) = false;

    void MarkDirty() { Dirty = true; }
    // The spline of the parent transform, or null without a parent.
    sr::Ref<Spline> GetSpline();
    // Marks the node dirty when its transform moved since the last rebuild.
    bool CheckMoved();
};

class Spline : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Spline, OrvanEngine::ScriptBehaviour);

public:
    using NodeList = System::Collections::Generic::List<sr::Ref<SplineNode>>;
    using SplineEventHandler = sr::Delegate<void(sr::Ref<Spline>)>;

    static constexpr float kLargestFloat = 3.4028235e38f;

    SR_FIELD(int32_t, interpolation) = 0;
    SR_FIELD(OrvanEngine::Color, lineColour);
    SR_FIELD(OrvanEngine::Color, nodeColour);
    SR_FIELD(int32_t, gizmoSegmentSteps) = 0;
    SR_FIELD(float, sampleStep) = 1.f;
    SR_FIELD(sr::Ref<NodeList>, nodes);
    SR_FIELD(float, length) = 0;
    SR_FIELD(int32_t, cachedNodeCount) = 0;  // -1: rebuild needed
    SR_FIELD(bool, baked) = false;

    int32_t get_Interpolation() const { return interpolation; }
    void set_Interpolation(int32_t value);
    float get_SampleStep() const { return sampleStep; }
    void set_SampleStep(float value);
    OrvanEngine::Color get_LineColour() const { return lineColour; }
    void set_LineColour(OrvanEngine::Color value) { lineColour = value; }
    OrvanEngine::Color get_NodeColour() const { return nodeColour; }
    void set_NodeColour(OrvanEngine::Color value) { nodeColour = value; }
    int32_t get_GizmoSegmentSteps() const { return gizmoSegmentSteps; }
    void set_GizmoSegmentSteps(int32_t value) { gizmoSegmentSteps = value; }
    float get_Length() const { return length; }
    bool get_Baked() const { return baked; }
    sr::Ref<NodeList> get_Nodes() const { return nodes; }
    void set_Nodes(const sr::Ref<NodeList>& value) { nodes = value; }
    int32_t get_NodeCount() const { return nodes ? nodes->get_Count() : 0; }
    sr::Ref<SplineNode> get_Item(int32_t index) const { return (*nodes)[index]; }

    TransformPose GetPose(float distance) { return GetPose(nullptr, distance); }
    TransformPose GetPose(const sr::Ref<SplineSearchCursor>& cursor, float distance);
    SplineLocation FindNearest(OrvanEngine::Vector3 point);
    // Degrees of direction change per unit of distance around a distance.
    float GetBendRate(float distance, float window);
    // The Marker of the last node (atEnd) or of the first; 0 without nodes.
    int32_t GetEndMarker(bool atEnd);
    // The piece two levels above the spline, looked up once.
    sr::Ref<TrackPiece> get_Piece();

    bool NeedsRebuild();
    void Rebuild();
    void Bake();
    void Invalidate() { cachedNodeCount = -1; }
    void MarkChanged();

    void add_Entered(const sr::Ref<SplineEventHandler>& handler) { entered = sr::Combine(entered, handler); }
    void remove_Entered(const sr::Ref<SplineEventHandler>& handler) { entered = sr::Remove(entered, handler); }
    void add_Exited(const sr::Ref<SplineEventHandler>& handler) { exited = sr::Combine(exited, handler); }
    void remove_Exited(const sr::Ref<SplineEventHandler>& handler) { exited = sr::Remove(exited, handler); }
    void RaiseEntered();
    void RaiseExited();

    static OrvanEngine::Vector3 CatmullRomPosition(const SegmentPoints& points, float t);
    static OrvanEngine::Vector3 CatmullRomTangent(const SegmentPoints& points, float t);

    // The object's name, and the piece's when the spline sits in one.
    sr::Ref<System::String> ToString() const override;

    // The data builder's hook: a spline given without a node list gets the
    // node components of its direct children, in child order (the data
    // cannot name components that are built after the spline).
    void PrepareForBuild();

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(Reset);
    void Awake();
    void Update();
    void Reset();

    bool IsCurved() const { return interpolation != 0 && get_NodeCount() > 2; }
    OrvanEngine::Vector3 NodePosition(int32_t index);
    OrvanEngine::Vector3 NodeUp(int32_t index);
    SegmentPoints ControlPoints(int32_t segment);
    SegmentPoints UpPoints(int32_t segment);
    void LinearLengths();
    void CurvedLengths();
    TransformPose LinearPose(float distance);
    TransformPose CurvedPose(const sr::Ref<SplineSearchCursor>& cursor, float distance);
    TransformPose PoseInSegment(const sr::Ref<SplineSearchCursor>& cursor, int32_t segment, float startDistance,
                                float remaining);
    TransformPose LastNodePose(int32_t index);

    SR_PRIVATE_FIELD(sr::Ref<TrackPiece>, piece);
    SR_PRIVATE_FIELD(sr::Ref<SplineEventHandler>, entered);
    SR_PRIVATE_FIELD(sr::Ref<SplineEventHandler>, exited);
};

}  // namespace Game
