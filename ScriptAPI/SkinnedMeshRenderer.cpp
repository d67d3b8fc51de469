#include "ScriptAPI/SkinnedMeshRenderer.h"

namespace OrvanEngine {

namespace SkinnedMeshRendererInternalCalls {
constinit InternalCallCell<System::Array*(SkinnedMeshRenderer*)> GetBones{
    "OrvanEngine.SkinnedMeshRenderer::get_bones()"};
}  // namespace SkinnedMeshRendererInternalCalls

sr::Ref<SkinnedMeshRenderer::TransformArray> SkinnedMeshRenderer::get_bones() {
    return ArrayAs<Transform>(sr::Ref<System::Array>(SkinnedMeshRendererInternalCalls::GetBones(this)));
}

}  // namespace OrvanEngine
