#include "Game/Track/TrackContentChecks.h"

#include <string>

#include "Game/Track/TrackPiece.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

std::string CheckText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string Point(OrvanEngine::Vector3 p) { return "(" + CheckText(p.x) + ", " + CheckText(p.y) + ", " + CheckText(p.z) + ")"; }

// The first fault of the piece's lanes, or "".
std::string LaneFault(TrackPiece& piece) {
    try {
        piece.ParseChildren();
    } catch (const sr::ScriptError& error) {
        return error.Exception()->MessageUtf8();
    }
    const LanePointSet& points = *piece.StartLanePoints;
    for (int32_t i = 0; i < points.get_Count(); ++i) {
        sr::Ref<Spline> lane = piece.GetLane(i);
        if (lane == nullptr) return "start lane point " + std::to_string(i) + " has no lane spline";
        if (lane->get_NodeCount() == 0) return "lane spline " + std::to_string(i) + " has no nodes";
        OrvanEngine::Vector3 start = lane->get_Item(0)->get_transform()->get_position();
        OrvanEngine::Vector3 point = points.GetPosition(i);
        if ((start - point).get_magnitude() > kLaneStartTolerance)
            return "start lane point " + std::to_string(i) + " " + Point(point) + " is not on the start " + Point(start) +
                   " of lane spline " + std::to_string(i);
    }
    return "";
}

}  // namespace

void CheckTrackPieceLanes(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects)
        if (auto* piece = dynamic_cast<TrackPiece*>(built.object.get())) {
            std::string fault = LaneFault(*piece);
            if (!fault.empty()) faults.push_back(DataBuildFault{built.file, built.name, built.line, fault});
        }
}

void AddTrackContentChecks() { GetDataBuildHooks().AddCheck("track piece lanes", &CheckTrackPieceLanes); }

}  // namespace Game
