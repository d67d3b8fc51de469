#pragma once
// Scene set-up. SceneResetLoader: a scene entered without the game's
// persistent root starts clean (every other root destroyed) and loads the
// start level additively; beside the persistent root it only removes
// itself. TaggedParentAttacher: moves its object under the object of its
// tag (the main camera's rig) once it comes alive, then removes itself (its object stays).
// NearCameraHider: hides its object's renderer while that rig is less than
// its distance short of it along the world's z, or past it, so the camera
// never goes into a piece of distant scenery (the environment's far wall),
// and all through a run (played or paused), whose track passes its place
// heading any way; it shows again in the menus with the rig back far
// enough before it.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Renderer.h"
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

class NearCameraHider : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(NearCameraHider, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, distance) = 30;

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();

private:
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Transform>, rig);
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Renderer>, shape);
};

}  // namespace Game
