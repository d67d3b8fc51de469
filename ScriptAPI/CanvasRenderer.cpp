#include "ScriptAPI/CanvasRenderer.h"

#include "Platform/ScriptRuntime/Format.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/UIInternalCalls.h"

namespace OrvanEngine {

namespace calls = UIInternalCalls;

namespace {

void WarnTooManyVertices(CanvasRenderer* renderer) {
    Debug::LogWarning(System::String::New(u"Too many vertices on canvas renderer: the limit is 65535"),
                      sr::Ref<Object>(renderer));
}

}  // namespace

void CanvasRenderer::SetColor(Color color) { calls::CanvasRenderer_SetColor(this, &color); }

Color CanvasRenderer::GetColor() {
    Color value;
    calls::CanvasRenderer_GetColor(this, &value);
    return value;
}

void CanvasRenderer::set_isMask(bool value) { calls::CanvasRenderer_SetIsMask(this, value); }

void CanvasRenderer::SetMaterial(const sr::Ref<Material>& material, const sr::Ref<Texture>& texture) {
    calls::CanvasRenderer_SetMaterial(this, material.get(), texture.get());
}

void CanvasRenderer::SetVertices(const sr::Ref<System::Collections::Generic::List<UIVertex>>& vertices) {
    if (!vertices.get()) sr::detail::ThrowNullReference();
    if (vertices->Count() > kMaxVertices) {
        WarnTooManyVertices(this);
        vertices->Clear();
    }
    calls::CanvasRenderer_SetVerticesInternal(this, vertices.get());
}

void CanvasRenderer::SetVertices(const sr::Ref<sr::Array<UIVertex>>& vertices, int32_t size) {
    if (size > kMaxVertices) {
        WarnTooManyVertices(this);
        size = 0;
    }
    calls::CanvasRenderer_SetVerticesInternalArray(this, vertices.get(), size);
}

void CanvasRenderer::Clear() { calls::CanvasRenderer_Clear(this); }

int32_t CanvasRenderer::get_absoluteDepth() { return calls::CanvasRenderer_GetAbsoluteDepth(this); }

}  // namespace OrvanEngine
