#pragma once
// The set piece's shot: when the hero reaches a scripted section, its track
// component calls Begin with the section's anchor and waypoints; the shot
// then flies a smooth path from the rendering camera's pose through every
// waypoint's pose, placed on it by how far the hero has come along the chain
// of waypoints (never back), and at a chosen segment hands the view back to
// the run shot.
#include <cstdint>
#include <string_view>

#include "Game/Cameras/GameCamera.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Transform.h"
#include "Game/Cameras/PosePath.h"

namespace Game {

namespace CameraNames {
inline constexpr std::string_view SetPiece = "SetPieceCamera";
}  // namespace CameraNames

class SetPieceCamera : public GameCamera {
    SR_CLASS(SetPieceCamera, GameCamera);

public:
    using TransformArray = sr::Array<sr::Ref<OrvanEngine::Transform>>;
    using PathArray = sr::Array<sr::Ref<PosePath>>;
    static constexpr float kHandBackTime = 0.5f;

    SR_NONSERIALIZED_FIELD(TransformPose, startPose);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, anchor);
    SR_NONSERIALIZED_FIELD(sr::Ref<TransformArray>, waypointTransforms);
    SR_NONSERIALIZED_FIELD(sr::Ref<PathArray>, segments);
    SR_NONSERIALIZED_FIELD(bool, handedBack) = false;
    SR_NONSERIALIZED_FIELD(bool, firstFrame) = false;
    SR_NONSERIALIZED_FIELD(int32_t, furthestSegment) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, handBackSegment) = 0;
    SR_FIELD(float, sampleStep) = 0.05f;
    SR_FIELD(float, sampleSpacing) = 0.2f;
    SR_FIELD(float, blendInTime) = 0.2f;

    void OnDeactivated() override;
    // The path from the rendering camera through the waypoints (their
    // transforms' poses), the shot requested.
    void Begin(const sr::Ref<OrvanEngine::Transform>& anchorTransform, const sr::Ref<TransformArray>& waypoints,
               int32_t handBack);
    // The same through waypoints whose world poses are given apart from
    // their transforms (the hero's progress is measured along the
    // transforms, the path runs through the poses).
    void Begin(const sr::Ref<OrvanEngine::Transform>& anchorTransform, const sr::Ref<TransformArray>& waypoints,
               const sr::Ref<PosePath::PoseArray>& worldPoses, int32_t handBack);
    // A track piece's camera markers, from the first node of its middle
    // lane: the pairs in the order of their keys, each a waypoint posed at
    // its first marker and followed through its second (the first when it
    // has none); pairs without a first marker are left out, and none left
    // begins nothing. Handed again for the section the shot already
    // follows (the hero entering another of its lanes), it keeps flying.
    void BeginAtMarkers(const sr::Ref<OrvanEngine::Transform>& firstNode, const sr::Ref<System::Object>& markers,
                        int32_t handBack);
    // The segment nearest to the point (-1: from the anchor to the first
    // waypoint) and the fraction along it; ties keep the earlier one.
    struct Nearest {
        int32_t index = -1;
        float fraction = 0;
    };
    Nearest NearestSegment(OrvanEngine::Vector3 point) const;

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake() {
        cameraName = sr::Str(CameraNames::SetPiece);
        segments = nullptr;
    }
    void Update();
    void Idle() {
        anchor = nullptr;
        waypointTransforms = nullptr;
        segments = nullptr;
    }
};

}  // namespace Game
