#pragma once
// A track piece's deck for the track benches: three straight lanes two
// units apart, each a spline of two nodes over the deck's length, and the
// start and end anchors of the middle lane, as the generator finds them.
#include <initializer_list>

#include "Game/Track/Spline.h"
#include "bench/GameBench.h"

namespace Bench {

inline sr::Ref<OrvanEngine::GameObject> MakeDeck(float length) {
    using OrvanEngine::Vector3;
    sr::Ref<OrvanEngine::GameObject> object = MakeObject("Deck");
    sr::Ref<OrvanEngine::GameObject> lanes = MakeObject("Lanes", object);
    for (float x : {-2.f, 0.f, 2.f}) {
        sr::Ref<OrvanEngine::GameObject> owner = MakeObject("Lane", lanes);
        sr::Ref<Game::Spline> spline = owner->AddComponent<Game::Spline>();
        auto nodes = Game::Spline::NodeList::New();
        for (float z : {0.f, length})
            nodes->Add(MakeObject("Node", owner, Vector3(x, 0, z))->AddComponent<Game::SplineNode>());
        spline->set_Nodes(nodes);
        spline->Invalidate();
        spline->Rebuild();
    }
    MakeObject("StartAnchor_3", object);
    MakeObject("EndAnchor_3", object, Vector3(0, 0, length));
    return object;
}

}  // namespace Bench
