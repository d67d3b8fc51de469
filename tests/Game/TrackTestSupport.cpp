#include "tests/Game/TrackTestSupport.h"

namespace gametest {

using OrvanEngine::GameObject;

sr::Ref<GameObject> TrackTest::Child(const sr::Ref<GameObject>& parent, const char* name, Vector3 localPosition) {
    sr::Ref<GameObject> child = Make(name);
    child->get_transform()->set_parent(parent->get_transform());
    child->get_transform()->set_localPosition(localPosition);
    return child;
}

sr::Ref<Game::Spline> TrackTest::MakeSpline(std::initializer_list<Vector3> points, int32_t interpolation,
                                            const sr::Ref<GameObject>& parent) {
    sr::Ref<GameObject> owner = parent ? Child(parent, "Spline") : Make("Spline");
    sr::Ref<Game::Spline> spline = Add<Game::Spline>(owner);
    auto nodes = Game::Spline::NodeList::New();
    for (const Vector3& point : points) {
        sr::Ref<GameObject> node = Child(owner, "Node");
        node->get_transform()->set_position(point);
        nodes->Add(Add<Game::SplineNode>(node));
    }
    spline->set_Nodes(nodes);
    spline->set_Interpolation(interpolation);
    spline->Invalidate();
    spline->Rebuild();
    return spline;
}

sr::Ref<GameObject> TrackTest::PieceObject(const char* name, float laneLength) {
    sr::Ref<GameObject> piece = Make(name);
    sr::Ref<GameObject> container = Child(piece, "Lanes");
    for (float x : {2.f, 0.f, -2.f}) MakeSpline({Vector3(x, 0, 0), Vector3(x, 0, laneLength)}, 0, container);
    return piece;
}

sr::Ref<Game::TrackPieceVariant> TrackTest::VariantOfKind(Game::TrackPieceKind kind, int32_t theme) {
    auto definition = sr::New<Game::TrackPieceDefinition>();
    definition->Kind = kind;
    return sr::New<Game::TrackPieceVariant>(sr::Str("Pieces/None"), theme, definition, true);
}

}  // namespace gametest
