#pragma once
// Scene set-up. SceneResetLoader: a scene entered without the game's
// persistent root starts clean (every other root destroyed) and loads the
// start level additively; beside the persistent root it only removes
// itself. TaggedParentAttacher: moves its object under the object of its
// tag (the main camera's rig) once it comes alive, then removes itself (its object stays).
// CameraDepthFollower: keeps its object as far ahead of that rig along the
// world's z as it was when it started, turning with nothing, so a distant
// piece of scenery (the environment's ground and far wall) recedes as the
// run goes on and the camera never reaches it.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace SceneSetupNames {
inline constexpr std::string_view PersistentRootTag = "PersistentRoot";
inline constexpr std::string_view AttachParentTag = "MainCamera";
inline constexpr std::string_view StartLevelName = "Startup";
}  // namespace SceneSetupNames

class SceneResetLoader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SceneResetLoader, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake();
    void Start();

private:
    SR_PRIVATE_FIELD(bool, leaving) = false;
};

class TaggedParentAttacher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TaggedParentAttacher, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    void Awake();
};

class CameraDepthFollower : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraDepthFollower, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();

private:
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Transform>, rig);
    SR_PRIVATE_FIELD(float, lead) = 0;
};

}  // namespace Game
