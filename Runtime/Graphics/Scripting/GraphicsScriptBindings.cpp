// Bodies of OrvanEngine.Sprite, OrvanEngine.SpriteRenderer,
// OrvanEngine.Sprites.DataUtility and the bones of
// OrvanEngine.SkinnedMeshRenderer. Null or destroyed sprites and renderers
// raise the null-reference exception; a sprite argument of another class
// counts as null.
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Scripting/DrawingScriptBindings.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/Graphics/Scripting/MaterialScriptBindings.h"
#include "Runtime/Graphics/Scripting/MeshScriptBindings.h"
#include "Runtime/Graphics/Scripting/RendererScriptBindings.h"
#include "Runtime/Graphics/Scripting/SettingsScriptBindings.h"
#include "Runtime/Graphics/Scripting/StaticBatchingScriptBindings.h"
#include "Runtime/Graphics/Scripting/TextureScriptBindings.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptValueTypes.h"

namespace {

// The script side's value layouts.
struct ScriptVector4 {
    float x, y, z, w;
};

ScriptVector4 ToScript(const Vector4f& v) { return {v.x, v.y, v.z, v.w}; }
ScriptRect ToScript(const Rectf& r) { return {r.x, r.y, r.width, r.height}; }

Sprite& SelfSprite(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Sprite>(self); }

// --- Sprite

void Sprite_INTERNAL_get_rect(ScriptingObjectPtr self, ScriptRect* out) { *out = ToScript(SelfSprite(self).GetRect()); }

float Sprite_get_pixelsPerUnit(ScriptingObjectPtr self) { return SelfSprite(self).GetPixelsToUnits(); }

ScriptingObjectPtr Sprite_get_texture(ScriptingObjectPtr self) {
    Texture2D* texture = SelfSprite(self).GetRenderData().texture.Get();
    return texture ? GetOrCreateScriptingWrapper(texture) : nullptr;
}

void Sprite_INTERNAL_get_textureRect(ScriptingObjectPtr self, ScriptRect* out) {
    const Sprite& sprite = SelfSprite(self);
    if (const char* error = sprite.GetTextureRectError()) RaiseOrvanExceptionMessage(error);
    *out = ToScript(sprite.GetRenderData().textureRect);
}

// The script side's SpriteFill.
struct ScriptSpriteFill {
    int32_t textureWidth, textureHeight;
    ScriptRect textureRect;
    bool hasTexture;
    bool textureRectValid;
};

void Sprite_INTERNAL_GetFill(ScriptingObjectPtr self, ScriptSpriteFill* out) {
    const Sprite& sprite = SelfSprite(self);
    const Texture2D* texture = sprite.GetRenderData().texture.Get();
    out->textureWidth = texture ? texture->GetDataWidth() : 0;
    out->textureHeight = texture ? texture->GetDataHeight() : 0;
    out->hasTexture = texture != nullptr;
    out->textureRectValid = sprite.GetTextureRectError() == nullptr;
    out->textureRect = out->textureRectValid ? ToScript(sprite.GetRenderData().textureRect) : ScriptRect{};
}

void Sprite_INTERNAL_get_border(ScriptingObjectPtr self, ScriptVector4* out) {
    *out = ToScript(SelfSprite(self).GetBorder());
}

// --- SpriteRenderer

void SpriteRenderer_SetSprite_INTERNAL(ScriptingObjectPtr self, ScriptingObjectPtr sprite) {
    SpriteRenderer& renderer = *ScriptingObjectToNativeOrRaise<SpriteRenderer>(self);
    Sprite* value = ScriptingObjectToNative<Sprite>(sprite);
    renderer.SetSprite(PPtr<Sprite>(value ? value->GetInstanceID() : 0));
}

// --- Sprites.DataUtility

ScriptVector4 DataUtility_GetInnerUV(ScriptingObjectPtr sprite) { return ToScript(SelfSprite(sprite).GetInnerUV()); }
ScriptVector4 DataUtility_GetOuterUV(ScriptingObjectPtr sprite) { return ToScript(SelfSprite(sprite).GetOuterUV()); }
ScriptVector4 DataUtility_GetPadding(ScriptingObjectPtr sprite) { return ToScript(SelfSprite(sprite).GetPadding()); }

void DataUtility_Internal_GetMinSize(ScriptingObjectPtr sprite, ScriptVector2* out) {
    const Vector2f size = SelfSprite(sprite).GetMinSize();
    *out = {size.x, size.y};
}

// --- SkinnedMeshRenderer

ScriptingArrayPtr SkinnedMeshRenderer_get_bones(ScriptingObjectPtr self) {
    const SkinnedMeshRenderer& renderer = *ScriptingObjectToNativeOrRaise<SkinnedMeshRenderer>(self);
    const auto& bones = renderer.GetBones();
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr transformClass = manager ? manager->GetScriptingClassForClassID(kClassTransform) : nullptr;
    ScriptingArrayPtr array = ScriptingArrayNew(transformClass, int(sizeof(void*)), int(bones.size()));
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* bone = bones[i].Get();
        ScriptingArraySetReference(array, int(i), bone ? GetOrCreateScriptingWrapper(bone) : nullptr);
    }
    return array;
}

std::vector<const char*>& Names() {
    static std::vector<const char*> names;
    return names;
}

template <class F>
void Add(const char* name, F* body) {
    AddInternalCall(name, body);
    Names().push_back(name);
}

}  // namespace

void RegisterGraphicsInternalCalls() {
    Names().clear();
    Add("OrvanEngine.Sprite::INTERNAL_get_rect", &Sprite_INTERNAL_get_rect);
    Add("OrvanEngine.Sprite::get_pixelsPerUnit", &Sprite_get_pixelsPerUnit);
    Add("OrvanEngine.Sprite::get_texture", &Sprite_get_texture);
    Add("OrvanEngine.Sprite::INTERNAL_get_textureRect", &Sprite_INTERNAL_get_textureRect);
    Add("OrvanEngine.Sprite::INTERNAL_get_border", &Sprite_INTERNAL_get_border);
    Add("OrvanEngine.Sprite::INTERNAL_GetFill", &Sprite_INTERNAL_GetFill);
    Add("OrvanEngine.SpriteRenderer::SetSprite_INTERNAL", &SpriteRenderer_SetSprite_INTERNAL);
    Add("OrvanEngine.Sprites.DataUtility::GetInnerUV", &DataUtility_GetInnerUV);
    Add("OrvanEngine.Sprites.DataUtility::GetOuterUV", &DataUtility_GetOuterUV);
    Add("OrvanEngine.Sprites.DataUtility::GetPadding", &DataUtility_GetPadding);
    Add("OrvanEngine.Sprites.DataUtility::Internal_GetMinSize", &DataUtility_Internal_GetMinSize);
    Add("OrvanEngine.SkinnedMeshRenderer::get_bones", &SkinnedMeshRenderer_get_bones);
    Add("OrvanEngine.StaticBatchingUtility::InternalCombineVertices", &StaticBatchingUtility_InternalCombineVertices);
    Add("OrvanEngine.StaticBatchingUtility::InternalCombineIndices", &StaticBatchingUtility_InternalCombineIndices);
}

const std::vector<const char*>& GraphicsInternalCallNames() { return Names(); }

namespace {

// Every body of the module, added at one internal-call step (the engine's
// hook points hold a fixed number of entries).
void RegisterAllGraphicsInternalCalls() {
    RegisterGraphicsInternalCalls();
    RegisterTextureInternalCalls();
    RegisterMeshInternalCalls();
    RegisterRendererInternalCalls();
    RegisterSettingsInternalCalls();
    RegisterMaterialInternalCalls();
    RegisterDrawingInternalCalls();
}

}  // namespace

void RegisterGraphicsScriptingModule(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsModule);
    registry.Register(&RegisterShadersModule);
    registry.AddInternalCalls(&RegisterAllGraphicsInternalCalls);
}
