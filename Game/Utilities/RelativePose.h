#pragma once
#include "Game/Rings/Trails/TrailServices.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// A pose kept relative to a moving anchor: the position in the anchor's
// local space, so the world pose follows the anchor; the rotation as it was
// given. A null or destroyed anchor fails every operation but IsValid.
struct RelativePose {
    SR_STRUCT(RelativePose);

public:
    using TransformRef = sr::Ref<OrvanEngine::Transform>;

    SR_FIELD(TransformRef, anchor);
    SR_FIELD(TransformPose, localPose);

    RelativePose() = default;
    RelativePose(const TransformRef& on, const TransformPose& pose) : anchor(on) { Set(pose); }
    RelativePose(const sr::Ref<OrvanEngine::Component>& on, const TransformPose& pose)
        : RelativePose(on->get_transform(), pose) {}
    RelativePose(const sr::Ref<OrvanEngine::GameObject>& on, const TransformPose& pose)
        : RelativePose(on->get_transform(), pose) {}

    TransformRef get_Anchor() const { return anchor; }
    void set_Anchor(const TransformRef& value) { anchor = value; }
    TransformPose get_LocalPose() const { return localPose; }
    void set_LocalPose(const TransformPose& value) { localPose = value; }

    void Set(const TransformPose& pose) { Set(pose.position, pose.rotation); }
    void Set(OrvanEngine::Vector3 position, OrvanEngine::Quaternion rotation);
    void SetFromTransform(const TransformRef& transform);
    TransformPose WorldPose() const;
    bool IsValid() const { return anchor != nullptr; }
};

}  // namespace Game
