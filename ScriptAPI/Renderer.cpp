#include "ScriptAPI/Renderer.h"

#include "ScriptAPI/RendererInternalCalls.h"
#include "ScriptAPI/Transform.h"

namespace OrvanEngine {

namespace RendererInternalCalls {
ORVAN_SCRIPT_API_RENDERER_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_DEFINITION)
}  // namespace RendererInternalCalls

std::vector<std::string> RendererInternalCallNames() {
    return {ORVAN_SCRIPT_API_RENDERER_INTERNAL_CALLS(ORVAN_INTERNAL_CALL_CELL_NAME)};
}

namespace IC = RendererInternalCalls;

namespace {

sr::Ref<Material> AsMaterial(Object* object) { return sr::Ref<Material>(static_cast<Material*>(object)); }
sr::Ref<Renderer::MaterialArray> AsMaterials(System::Array* array) {
    return sr::Ref<Renderer::MaterialArray>(static_cast<Renderer::MaterialArray*>(array));
}

}  // namespace

void Renderer::set_staticBatchRootTransform(const sr::Ref<Transform>& value) {
    IC::Renderer_SetStaticBatchRootTransform(this, value.get());
}
int32_t Renderer::get_staticBatchIndex() { return IC::Renderer_GetStaticBatchIndex(this); }
void Renderer::SetSubsetIndex(int32_t index, int32_t subSetIndexForMaterial) {
    IC::Renderer_SetSubsetIndex(this, index, subSetIndexForMaterial);
}
bool Renderer::get_enabled() { return IC::Renderer_GetEnabled(this); }
void Renderer::set_enabled(bool value) { IC::Renderer_SetEnabled(this, value); }
sr::Ref<Material> Renderer::get_material() { return AsMaterial(IC::Renderer_GetMaterial(this)); }
void Renderer::set_material(const sr::Ref<Material>& value) { IC::Renderer_SetMaterial(this, value.get()); }
sr::Ref<Material> Renderer::get_sharedMaterial() { return AsMaterial(IC::Renderer_GetSharedMaterial(this)); }
void Renderer::set_sharedMaterial(const sr::Ref<Material>& value) {
    IC::Renderer_SetSharedMaterial(this, value.get());
}
sr::Ref<Renderer::MaterialArray> Renderer::get_sharedMaterials() {
    return AsMaterials(IC::Renderer_GetSharedMaterials(this));
}
void Renderer::set_sharedMaterials(const sr::Ref<MaterialArray>& value) {
    IC::Renderer_SetSharedMaterials(this, value.get());
}
sr::Ref<Renderer::MaterialArray> Renderer::get_materials() { return AsMaterials(IC::Renderer_GetMaterials(this)); }
Bounds Renderer::get_bounds() {
    Bounds value;
    IC::Renderer_GetBounds(this, &value);
    return value;
}
void Renderer::INTERNAL_get_bounds(const sr::Ref<Renderer>& self, Bounds* value) {
    IC::Renderer_GetBounds(self.get(), value);
}
int32_t Renderer::get_lightmapIndex() { return IC::Renderer_GetLightmapIndex(this); }
Vector4 Renderer::get_lightmapTilingOffset() {
    Vector4 value;
    IC::Renderer_GetLightmapTilingOffset(this, &value);
    return value;
}
void Renderer::INTERNAL_get_lightmapTilingOffset(const sr::Ref<Renderer>& self, Vector4* value) {
    IC::Renderer_GetLightmapTilingOffset(self.get(), value);
}
bool Renderer::get_isVisible() { return IC::Renderer_GetIsVisible(this); }
int32_t Renderer::get_sortingLayerID() { return IC::Renderer_GetSortingLayerID(this); }
int32_t Renderer::get_sortingOrder() { return IC::Renderer_GetSortingOrder(this); }
void Renderer::set_sortingOrder(int32_t value) { IC::Renderer_SetSortingOrder(this, value); }

}  // namespace OrvanEngine
