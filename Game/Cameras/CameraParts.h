#pragma once
// The small parts the camera objects carry: a fixed pose a shot reads, a
// far clip plane for devices with the feature, an object that removes
// itself, and two position followers.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class FixedCameraPose : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FixedCameraPose, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(OrvanEngine::Vector3, position) = OrvanEngine::Vector3(2.f, 2.5f, 0.f);
    SR_FIELD(OrvanEngine::Vector3, lookTarget) = OrvanEngine::Vector3(-10.f, 0.5f, 20.f);
};

class FarClipOverride : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FarClipOverride, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view FarClipFeatureName = "FarClipOverride";
    SR_FIELD(float, farClip) = 70.f;

private:
    SR_METHOD(Start);
    void Start();
};

class SelfDestroyingObject : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SelfDestroyingObject, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(Start);
    void Start();
};

class FollowTargetPosition : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FollowTargetPosition, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);

protected:
    SR_METHOD(Update);
    void Update() {
        if (target != nullptr) get_transform()->set_position(target->get_position());
    }
};

// The same copy without the test: the target must be set.
class FollowTargetPositionAlways : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FollowTargetPositionAlways, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);

protected:
    SR_METHOD(Update);
    void Update() { get_transform()->set_position(target->get_position()); }
};

}  // namespace Game
