#include "ScriptAPI/PropertyBlock.h"

#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/TrackedHandle.h"

namespace OrvanEngine {

namespace {

constinit InternalCallCell<void(MaterialPropertyBlock*)> s_DestroyBlock{
    "OrvanEngine.MaterialPropertyBlock::DestroyBlock()"};
constinit InternalCallCell<void(Gradient*)> s_GradientInit{"OrvanEngine.Gradient::Init()"};
constinit InternalCallCell<void(Gradient*)> s_GradientCleanup{"OrvanEngine.Gradient::Cleanup()"};

}  // namespace

MaterialPropertyBlock::~MaterialPropertyBlock() {
    if (m_Ptr) DestroyBlock();
}
void MaterialPropertyBlock::DestroyBlock() { s_DestroyBlock(this); }

Gradient::~Gradient() {
    if (m_Ptr) Cleanup();
}
void Gradient::Construct() { Init(); }
void Gradient::Init() { s_GradientInit(this); }
void Gradient::Cleanup() { s_GradientCleanup(this); }

void AddPropertyBlockClasses(sr::Image& engine) {
    engine.Add<MaterialPropertyBlock>();
    engine.Add<Gradient>();
    engine.Add<GradientColorKey>();
    engine.Add<GradientAlphaKey>();
    engine.Add<TrackedHandle>();
}

}  // namespace OrvanEngine
