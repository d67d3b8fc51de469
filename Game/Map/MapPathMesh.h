#pragma once
#include <cstdint>

#include "Game/Map/MapPathNode.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A path drawn as geometry: a flat ribbon along its polyline (three
// vertices a section: first side, centre, second side), a slanted edge
// strip along each side that gives the road its thickness, and a soft
// fringe along each side whose width swells on a sine wave. Five new meshes
// on every build, one for each filter that is set; the vertices lie in the
// component's own space.
class MapPathMesh : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapPathMesh, OrvanEngine::ScriptBehaviour);

public:
    using Vector3 = OrvanEngine::Vector3;
    using PointList = System::Collections::Generic::List<Vector3>;
    using FilterRef = sr::Ref<OrvanEngine::MeshFilter>;
    enum class Side { First, Second };

    SR_NONSERIALIZED_FIELD(sr::Ref<PointList>, points);
    SR_NONSERIALIZED_FIELD(sr::Ref<PointList>, vertices);
    SR_FIELD(int32_t, samplesPerCurve) = 10;
    SR_FIELD(float, halfWidth) = 50.f;
    SR_FIELD(float, edgeDepth) = 50.f;
    SR_FIELD(float, edgeStep) = 1.f;
    SR_FIELD(float, fringeWidth) = 65.f;
    SR_FIELD(float, fringeWave) = 40.f;
    SR_FIELD(float, fringePhaseStep) = 0.75f;
    SR_FIELD(float, uvLength) = 300.f;
    SR_FIELD(float, fringeUvLength) = 100.f;
    SR_FIELD(FilterRef, ribbonFilter);
    SR_FIELD(FilterRef, firstEdgeFilter);
    SR_FIELD(FilterRef, secondEdgeFilter);
    SR_FIELD(FilterRef, firstFringeFilter);
    SR_FIELD(FilterRef, secondFringeFilter);
    SR_FIELD(Vector3, fringeNormal) = Vector3(0.f, 1.f, 0.f);
    SR_FIELD(OrvanEngine::Color, fringeInnerColor) = OrvanEngine::Color(1.f, 1.f, 1.f, 0.75f);
    SR_FIELD(OrvanEngine::Color, fringeOuterColor) = OrvanEngine::Color(0.4f, 0.4f, 1.f, 0.f);

    // The chain's polyline in this component's space, then the meshes.
    void Build(const sr::Ref<MapPathNode>& firstNode);
    void BuildMeshes();
    void BuildRibbon();
    void BuildEdge(Side side, const FilterRef& filter);
    void BuildFringe(Side side, const FilterRef& filter);
    // The lowest and highest y of the ribbon's vertices; +-3.4028235e38
    // while there are none.
    void GetVerticalRange(float& minY, float& maxY) const;

private:
    // The section's direction from its first side towards its second.
    Vector3 Across(int32_t k) const;
};

}  // namespace Game
