#pragma once
// Merges the static meshes of the laid track into static batches once a
// generation pass has laid its pieces, so that the run draws the scenery
// in few draw calls.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace SceneryBatcherNames {
inline constexpr std::string_view Feature = "SceneryBatchingFeature";
inline constexpr std::string_view NoBatchTagA = "NoBatchA";
inline constexpr std::string_view NoBatchTagB = "NoBatchB";
}  // namespace SceneryBatcherNames

class SceneryBatcher : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SceneryBatcher, OrvanEngine::ScriptBehaviour);

public:
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;

    SR_STATIC_FIELD(sr::Ref<SceneryBatcher>, Instance);

    static sr::Ref<SceneryBatcher> get_Instance() { return Instance; }
    sr::Coro BatchScenery();
    // Scaled alike on all three axes in the world.
    static bool IsUniformlyScaled(const sr::Ref<OrvanEngine::GameObject>& object);
    static bool IsTaggedNoBatch(const sr::Ref<OrvanEngine::GameObject>& object);

protected:
    SR_METHOD(Awake);
    void Awake() { Instance = sr::Ref<SceneryBatcher>(this); }
};

}  // namespace Game
