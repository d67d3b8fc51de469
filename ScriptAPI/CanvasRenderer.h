#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/UIVertex.h"

namespace OrvanEngine {

class Material;
class Texture;

// One UI element's vertices, colour, material and texture, drawn by its
// nearest canvas (engine calls).
class CanvasRenderer : public Component {
    SR_CLASS_IN("OrvanEngine", CanvasRenderer, Component);

public:
    // The most vertices one element takes.
    static constexpr int32_t kMaxVertices = 65535;

    void SetColor(Color color);
    Color GetColor();
    void set_isMask(bool value);
    void SetMaterial(const sr::Ref<Material>& material, const sr::Ref<Texture>& texture);
    // More than 65535 vertices: a warning, and the element gets none.
    void SetVertices(const sr::Ref<System::Collections::Generic::List<UIVertex>>& vertices);
    void SetVertices(const sr::Ref<sr::Array<UIVertex>>& vertices, int32_t size);
    void Clear();
    int32_t get_absoluteDepth();
};

}  // namespace OrvanEngine
