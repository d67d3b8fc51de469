#pragma once
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Map/CubicCurve.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// One node of a stage's path on the map: the links to the node before and
// after it (and to a branch), the curves that run from it to its next node
// and to its branch, kept present exactly while those links exist, and the
// share of the path's curve length reached at the node.
class MapPathNode : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapPathNode, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;
    using EntryList = System::Collections::Generic::List<sr::Ref<ConfigEntry>>;

    SR_FIELD(sr::Ref<MapPathNode>, previous);
    SR_FIELD(sr::Ref<MapPathNode>, next);
    SR_FIELD(sr::Ref<CubicCurve>, curve);
    SR_FIELD(sr::Ref<MapPathNode>, branchNext);
    SR_FIELD(sr::Ref<CubicCurve>, branchCurve);
    SR_FIELD(float, fraction) = 0.f;

    // At the world position; with control points, a curve of them; linked
    // back to the previous node when there is one.
    void Setup(const sr::Ref<CubicCurve::PointArray>& controlPoints, const sr::Ref<MapPathNode>& before, Vector3 position);
    // The node's position and, with a curve, its four control points, under
    // the keys the stage builder reads for that index.
    sr::Ref<EntryList> ToConfigEntries(int32_t index);
    // The editing actions on the stage builder's edit path: none (null)
    // without one; NullReferenceException without a stage builder.
    sr::Ref<MapPathNode> InsertAfter();
    sr::Ref<MapPathNode> InsertBefore();
    void RemoveFromPath();
    void DestroyCurve();

    sr::Ref<CubicCurve> get_Curve() const { return curve; }
    sr::Ref<CubicCurve> get_BranchCurve() const { return branchCurve; }
    float get_Fraction() const { return fraction; }
    void set_Fraction(float value) { fraction = value; }

    // Adds the missing curves of the links and drops those without one.
    void RepairCurves();

protected:
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Update() { RepairCurves(); }
    // A node that goes lets go of its neighbours and curves: the links run
    // both ways, and a path's nodes would otherwise keep each other.
    void OnDestroy();
};

}  // namespace Game
