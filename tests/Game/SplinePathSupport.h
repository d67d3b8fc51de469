#pragma once
// A fixture base for the hero's tests on the track: splines through given
// points, and active trackers on them.
#include <initializer_list>

#include "Game/Track/Spline.h"
#include "Game/Track/SplineTracker.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace gametest {

template<class Base>
class WithSplinePaths : public Base {
protected:
    sr::Ref<Game::Spline> Path(std::initializer_list<OrvanEngine::Vector3> points) {
        sr::Ref<OrvanEngine::GameObject> holder = this->Make("Path");
        sr::Ref<Game::Spline> spline = this->template Add<Game::Spline>(holder);
        auto nodes = Game::Spline::NodeList::New();
        for (OrvanEngine::Vector3 point : points) {
            sr::Ref<OrvanEngine::GameObject> node = this->Make("Node");
            node->get_transform()->set_parent(holder->get_transform());
            node->get_transform()->set_position(point);
            nodes->Add(this->template Add<Game::SplineNode>(node));
        }
        spline->set_Nodes(nodes);
        spline->Invalidate();
        spline->Rebuild();
        return spline;
    }
    // An active tracker at the distance along the spline, its pose taken.
    sr::Ref<Game::SplineTracker> On(const sr::Ref<Game::Spline>& spline, float at, float speed) {
        auto tracker = sr::New<Game::SplineTracker>(spline, at, speed);
        tracker->Activate();
        tracker->RefreshPose();
        return tracker;
    }
};

}  // namespace gametest
