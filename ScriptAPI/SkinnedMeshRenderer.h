#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine {

// A renderer that deforms its mesh by bones and blend shapes (engine calls).
class SkinnedMeshRenderer final : public Renderer {
    SR_CLASS_IN("OrvanEngine", SkinnedMeshRenderer, Renderer);

public:
    using TransformArray = sr::Array<sr::Ref<Transform>>;

    // A new array in bind-pose order; null for bones that are gone.
    sr::Ref<TransformArray> get_bones();
};

namespace SkinnedMeshRendererInternalCalls {
extern InternalCallCell<System::Array*(SkinnedMeshRenderer*)> GetBones;
}  // namespace SkinnedMeshRendererInternalCalls

}  // namespace OrvanEngine
