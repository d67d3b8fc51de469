#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

class Transform;

// The base of renderers: switched on and off, drawing with its materials
// (engine calls).
class Renderer : public Component {
    SR_CLASS_IN("OrvanEngine", Renderer, Component);

public:
    using MaterialArray = sr::Array<sr::Ref<Material>>;

    void set_staticBatchRootTransform(const sr::Ref<Transform>& value);
    // 0 unless the renderer is part of a static batch.
    int32_t get_staticBatchIndex();
    void SetSubsetIndex(int32_t index, int32_t subSetIndexForMaterial);
    bool get_enabled();
    void set_enabled(bool value);
    // The renderer's own instance of its first material, made on first use.
    sr::Ref<Material> get_material();
    void set_material(const sr::Ref<Material>& value);
    sr::Ref<Material> get_sharedMaterial();
    void set_sharedMaterial(const sr::Ref<Material>& value);
    sr::Ref<MaterialArray> get_sharedMaterials();
    void set_sharedMaterials(const sr::Ref<MaterialArray>& value);
    // The renderer's own instances of all its materials.
    sr::Ref<MaterialArray> get_materials();
    // In world space.
    Bounds get_bounds();
    // -1 without a lightmap.
    int32_t get_lightmapIndex();
    Vector4 get_lightmapTilingOffset();
    bool get_isVisible();
    int32_t get_sortingLayerID();
    // Kept in 16 bits.
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);

    static void INTERNAL_get_bounds(const sr::Ref<Renderer>& self, Bounds* value);
    static void INTERNAL_get_lightmapTilingOffset(const sr::Ref<Renderer>& self, Vector4* value);
};

}  // namespace OrvanEngine
