// Bodies of OrvanEngine.Renderer, and the freeing of script property blocks
// and gradients. Null or destroyed renderers raise the
// null-reference exception; material and transform arguments that are null,
// destroyed or of another class are stored as no reference.
#include "Runtime/Graphics/Scripting/RendererScriptBindings.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/Renderer.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Shaders/Material.h"

namespace {

struct ScriptBounds {
    Vector3f center, extent;
};

Renderer& Self(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Renderer>(self); }

ScriptingObjectPtr Wrapper(Object* object) { return object ? GetOrCreateScriptingWrapper(object) : nullptr; }

// The live material a script value names, as a reference (0 for none).
PPtr<Material> MaterialReference(ScriptingObjectPtr value) {
    Object* material = ScriptingObjectToNative(value, kClassMaterial);
    return PPtr<Material>(Object::IsDerivedFrom(material, kClassMaterial) ? material->GetInstanceID() : 0);
}

Material* Resolve(PPtr<Material> reference) {
    Object* object = reference.GetInstanceID() ? Object::FindLoadedObject(reference.GetInstanceID()) : nullptr;
    return Object::IsDerivedFrom(object, kClassMaterial) ? static_cast<Material*>(object) : nullptr;
}

ScriptingArrayPtr NewMaterialArray(int length) {
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr materialClass = manager ? manager->GetScriptingClassForClassID(kClassMaterial) : nullptr;
    return ScriptingArrayNew(materialClass, int(sizeof(void*)), length);
}

void GrowTo(Renderer& renderer, int count) {
    if (renderer.GetMaterialCount() < count) renderer.SetMaterialCount(count);
}

// The renderer's own instance of the material at the index (of the default
// material when the slot is empty), stored in the slot when it differs.
Material* InstantiatedMaterial(Renderer& renderer, int index) {
    Material* source = index < renderer.GetMaterialCount() ? Resolve(renderer.GetMaterial(index)) : nullptr;
    Material* instance =
        Material::GetInstantiatedMaterial(source ? source : Material::GetDefault(), renderer.GetInstanceID());
    if (instance && instance != source) {
        GrowTo(renderer, index + 1);
        renderer.SetMaterialAt(PPtr<Material>(instance->GetInstanceID()), index);
    }
    return instance;
}

void SetFirstMaterial(Renderer& renderer, ScriptingObjectPtr value) {
    GrowTo(renderer, 1);
    renderer.SetMaterialAt(MaterialReference(value), 0);
}

void Renderer_set_staticBatchRootTransform(ScriptingObjectPtr self, ScriptingObjectPtr transform) {
    Renderer& renderer = Self(self);
    Transform* root = ScriptingObjectToNative<Transform>(transform);
    renderer.SetStaticBatchRoot(PPtr<Transform>(root ? root->GetInstanceID() : 0));
}
int Renderer_get_staticBatchIndex(ScriptingObjectPtr self) { return Self(self).GetStaticBatchIndex(); }
void Renderer_SetSubsetIndex(ScriptingObjectPtr self, int index, int subset) {
    Renderer& renderer = Self(self);
    if (index < 0) return;
    GrowTo(renderer, index + 1);
    renderer.SetSubsetIndex(index, subset);
}
bool Renderer_get_enabled(ScriptingObjectPtr self) { return Self(self).GetEnabled(); }
void Renderer_set_enabled(ScriptingObjectPtr self, bool enabled) { Self(self).SetEnabled(enabled); }
ScriptingObjectPtr Renderer_get_material(ScriptingObjectPtr self) { return Wrapper(InstantiatedMaterial(Self(self), 0)); }
void Renderer_set_material(ScriptingObjectPtr self, ScriptingObjectPtr value) { SetFirstMaterial(Self(self), value); }
ScriptingObjectPtr Renderer_get_sharedMaterial(ScriptingObjectPtr self) {
    Renderer& renderer = Self(self);
    return renderer.GetMaterialCount() > 0 ? Wrapper(Resolve(renderer.GetMaterial(0))) : nullptr;
}
void Renderer_set_sharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr value) {
    SetFirstMaterial(Self(self), value);
}
ScriptingArrayPtr Renderer_get_sharedMaterials(ScriptingObjectPtr self) {
    Renderer& renderer = Self(self);
    const int count = renderer.GetMaterialCount();
    ScriptingArrayPtr array = NewMaterialArray(count);
    for (int i = 0; i < count; ++i) ScriptingArraySetReference(array, i, Wrapper(Resolve(renderer.GetMaterial(i))));
    return array;
}
void Renderer_set_sharedMaterials(ScriptingObjectPtr self, ScriptingArrayPtr materials) {
    Renderer& renderer = Self(self);
    ScriptingCheckArgumentNotNull(materials);
    const int count = ScriptingArrayLength(materials);
    renderer.SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
        renderer.SetMaterialAt(MaterialReference(ScriptingArrayGetReference(materials, i)), i);
}
ScriptingArrayPtr Renderer_get_materials(ScriptingObjectPtr self) {
    Renderer& renderer = Self(self);
    const int count = renderer.GetMaterialCount();
    ScriptingArrayPtr array = NewMaterialArray(count);
    for (int i = 0; i < count; ++i) ScriptingArraySetReference(array, i, Wrapper(InstantiatedMaterial(renderer, i)));
    return array;
}
void Renderer_INTERNAL_get_bounds(ScriptingObjectPtr self, ScriptBounds* out) {
    Renderer& renderer = Self(self);
    AABB bounds;
    if (Orvan::GameObject* go = renderer.GetGameObjectPtr()) GetWorldBoundsOfGameObject(*go, bounds);
    *out = {bounds.center, bounds.extent};
}
int Renderer_get_lightmapIndex(ScriptingObjectPtr self) { return Self(self).GetLightmapIndexInt(); }
void Renderer_INTERNAL_get_lightmapTilingOffset(ScriptingObjectPtr self, Vector4f* out) {
    *out = Self(self).GetLightmapST();
}
bool Renderer_get_isVisible(ScriptingObjectPtr self) { return Self(self).IsVisibleInScene(); }
int Renderer_get_sortingLayerID(ScriptingObjectPtr self) { return int(Self(self).GetSortingLayerID()); }
int Renderer_get_sortingOrder(ScriptingObjectPtr self) { return Self(self).GetSortingOrderValue(); }
void Renderer_set_sortingOrder(ScriptingObjectPtr self, int order) {
    Self(self).SetSortingOrder(int16_t(uint16_t(uint32_t(order) & 0xFFFFu)));
}

// --- MaterialPropertyBlock, Gradient: holders of a native record in "m_Ptr".
// Freeing clears the holder's pointer, so that a second call or the
// finalizer after an explicit call frees nothing twice.

void* NativeOf(ScriptingObjectPtr holder) {
    if (!holder) return nullptr;
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(holder), "m_Ptr");
    if (!field) return nullptr;
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(holder) + ScriptingFieldGetOffset(field));
}

void MaterialPropertyBlock_DestroyBlock(ScriptingObjectPtr self) {
    if (auto* block = static_cast<MaterialPropertyBlock*>(NativeOf(self))) {
        SetNativePointer(self, nullptr);
        delete block;
    }
}

void Gradient_Init(ScriptingObjectPtr self) {
    if (self) SetNativePointer(self, new Gradient());
}

void Gradient_Cleanup(ScriptingObjectPtr self) {
    if (auto* gradient = static_cast<Gradient*>(NativeOf(self))) {
        SetNativePointer(self, nullptr);
        delete gradient;
    }
}

#define ORVAN_RENDERER_INTERNAL_CALLS(X)                                                                   \
    X("OrvanEngine.Renderer::set_staticBatchRootTransform", Renderer_set_staticBatchRootTransform)       \
    X("OrvanEngine.Renderer::get_staticBatchIndex", Renderer_get_staticBatchIndex)                       \
    X("OrvanEngine.Renderer::SetSubsetIndex", Renderer_SetSubsetIndex)                                   \
    X("OrvanEngine.Renderer::get_enabled", Renderer_get_enabled)                                         \
    X("OrvanEngine.Renderer::set_enabled", Renderer_set_enabled)                                         \
    X("OrvanEngine.Renderer::get_material", Renderer_get_material)                                       \
    X("OrvanEngine.Renderer::set_material", Renderer_set_material)                                       \
    X("OrvanEngine.Renderer::get_sharedMaterial", Renderer_get_sharedMaterial)                           \
    X("OrvanEngine.Renderer::set_sharedMaterial", Renderer_set_sharedMaterial)                           \
    X("OrvanEngine.Renderer::get_sharedMaterials", Renderer_get_sharedMaterials)                         \
    X("OrvanEngine.Renderer::set_sharedMaterials", Renderer_set_sharedMaterials)                         \
    X("OrvanEngine.Renderer::get_materials", Renderer_get_materials)                                     \
    X("OrvanEngine.Renderer::INTERNAL_get_bounds", Renderer_INTERNAL_get_bounds)                         \
    X("OrvanEngine.Renderer::get_lightmapIndex", Renderer_get_lightmapIndex)                             \
    X("OrvanEngine.Renderer::INTERNAL_get_lightmapTilingOffset", Renderer_INTERNAL_get_lightmapTilingOffset) \
    X("OrvanEngine.Renderer::get_isVisible", Renderer_get_isVisible)                                     \
    X("OrvanEngine.Renderer::get_sortingLayerID", Renderer_get_sortingLayerID)                           \
    X("OrvanEngine.Renderer::get_sortingOrder", Renderer_get_sortingOrder)                               \
    X("OrvanEngine.Renderer::set_sortingOrder", Renderer_set_sortingOrder)                               \
    X("OrvanEngine.MaterialPropertyBlock::DestroyBlock", MaterialPropertyBlock_DestroyBlock)             \
    X("OrvanEngine.Gradient::Init", Gradient_Init)                                                       \
    X("OrvanEngine.Gradient::Cleanup", Gradient_Cleanup)

}  // namespace

void RegisterRendererInternalCalls() {
#define ORVAN_ADD_RENDERER_CALL(NAME, BODY) AddInternalCall(NAME, &BODY);
    ORVAN_RENDERER_INTERNAL_CALLS(ORVAN_ADD_RENDERER_CALL)
#undef ORVAN_ADD_RENDERER_CALL
}

const std::vector<std::string>& RendererInternalCallNames() {
#define ORVAN_RENDERER_CALL_NAME(NAME, BODY) NAME,
    static const std::vector<std::string> names{ORVAN_RENDERER_INTERNAL_CALLS(ORVAN_RENDERER_CALL_NAME)};
#undef ORVAN_RENDERER_CALL_NAME
    return names;
}
