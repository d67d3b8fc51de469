// Bodies of OrvanEngine.Texture, Texture2D and RenderTexture. Each resolves
// its wrapper (null, dead or wrongly typed: the null-reference exception);
// the pixel calls of Texture2D raise the engine's exception while the
// texture is not readable, and hand the work to the texture itself.
#include "Runtime/Graphics/Scripting/TextureScriptBindings.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

static_assert(sizeof(ColorRGBAf) == 16 && sizeof(ColorRGBA32) == 4, "script colours cross as they are");

Texture& AnyTexture(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Texture>(self); }
RenderTexture& Target(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<RenderTexture>(self); }

// The texture of a pixel call, which needs its CPU copy.
Texture2D& Readable(ScriptingObjectPtr self) {
    Texture2D& texture = *ScriptingObjectToNativeOrRaise<Texture2D>(self);
    if (!texture.IsReadable())
        RaiseOrvanException(
            "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make the "
            "texture readable in the Texture Import Settings.",
            texture.GetName());
    return texture;
}

ScriptingClassPtr CommonClass(ScriptingClassPtr CommonScriptingClasses::*member) {
    ScriptingManager* scripting = GetScriptingManager();
    return scripting ? scripting->GetCommonClasses().*member : nullptr;
}

// The link and the after-load step of an object a script constructed.
void LinkCreated(ScriptingObjectPtr wrapper, Object& object) {
    if (wrapper) LinkScriptingWrapperToObject(wrapper, &object);
    object.OnAfterLoad(kAfterLoadCreatedFromCode);
}

// --- Texture ---

int Texture_Internal_GetWidth(ScriptingObjectPtr texture) { return AnyTexture(texture).GetDataWidth(); }
int Texture_Internal_GetHeight(ScriptingObjectPtr texture) { return AnyTexture(texture).GetDataHeight(); }
void Texture_set_filterMode(ScriptingObjectPtr self, int mode) { AnyTexture(self).SetFilterMode(mode); }
void Texture_set_wrapMode(ScriptingObjectPtr self, int mode) { AnyTexture(self).SetWrapMode(mode); }
intptr_t Texture_GetNativeTexturePtr(ScriptingObjectPtr self) { return AnyTexture(self).GetNativeTexturePtr(); }
int Texture_GetNativeTextureID(ScriptingObjectPtr self) {
    Texture& texture = AnyTexture(self);
    return IsGfxDevicePresent() ? int(GetGfxDevice().GetNativeTextureID(texture.GetUnderlyingTextureID())) : 0;
}

// --- Texture2D ---

void Texture2D_Internal_Create(ScriptingObjectPtr wrapper, int width, int height, int format, bool mipMaps,
                               bool linear, intptr_t nativeTexture) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    if (!texture) {
        RaiseOrvanException("Failed to create texture because of invalid parameters.");
        return;
    }
    texture->Reset();
    if (!texture->InitTexture(width, height, format, mipMaps ? kTextureInitMipMaps : 0, 1, nativeTexture)) {
        DestroySingleObject(texture);
        RaiseOrvanException("Failed to create texture because of invalid parameters.");
        return;
    }
    texture->SetStoredColorSpace(linear ? 0 : 1);
    LinkCreated(wrapper, *texture);
}

ScriptingObjectPtr Texture2D_get_whiteTexture() {
    Texture2D* white = GetWhiteTexture();
    return white ? GetOrCreateScriptingWrapper(white) : nullptr;
}

void Texture2D_INTERNAL_CALL_SetPixel(ScriptingObjectPtr self, int x, int y, const ColorRGBAf* colour) {
    Readable(self).SetPixel(0, x, y, *colour);
}

ColorRGBAf Texture2D_GetPixelBilinear(ScriptingObjectPtr self, float u, float v) {
    return Readable(self).GetPixelBilinear(0, u, v);
}

void Texture2D_SetPixels(ScriptingObjectPtr self, int x, int y, int blockWidth, int blockHeight,
                         ScriptingArrayPtr colours, int mipLevel) {
    Texture2D& texture = Readable(self);
    ScriptingCheckArgumentNotNull(colours);
    const int count = ScriptingArrayLength(colours);
    const auto* first =
        count > 0 ? static_cast<const ColorRGBAf*>(ScriptingArrayElementPtr(colours, 0, sizeof(ColorRGBAf))) : nullptr;
    texture.SetPixels(x, y, blockWidth, blockHeight, count, first, mipLevel, 0);
}

bool MipLevelInRange(const Texture2D& texture, int mipLevel, const char* message) {
    const int count = texture.CountDataMipmaps();
    if (mipLevel >= 0 && mipLevel < count) return true;
    ErrorString(Format(message, count).c_str());
    return false;
}

void Texture2D_SetPixels32(ScriptingObjectPtr self, ScriptingArrayPtr colours, int mipLevel) {
    Texture2D& texture = Readable(self);
    ScriptingCheckArgumentNotNull(colours);
    if (!MipLevelInRange(texture, mipLevel, "SetPixels32 failed: invalid miplevel, must be between 0 and %d")) return;
    const int count = ScriptingArrayLength(colours);
    const auto* first = count > 0
                            ? static_cast<const ColorRGBA32*>(ScriptingArrayElementPtr(colours, 0, sizeof(ColorRGBA32)))
                            : nullptr;
    texture.SetPixels32(mipLevel, first, count);
}

ScriptingArrayPtr Texture2D_GetPixels32(ScriptingObjectPtr self, int mipLevel) {
    Texture2D& texture = Readable(self);
    if (!MipLevelInRange(texture, mipLevel, "GetPixels32 failed: invalid miplevel, must be between 0 and %d"))
        return nullptr;
    ScriptingClassPtr color32 = CommonClass(&CommonScriptingClasses::color32);
    if (!color32) return nullptr;
    const int width = std::max(1, texture.GetDataWidth() >> mipLevel);
    const int height = std::max(1, texture.GetDataHeight() >> mipLevel);
    ScriptingArrayPtr array = ScriptingArrayNew(color32, sizeof(ColorRGBA32), width * height);
    texture.GetPixels32(mipLevel, static_cast<ColorRGBA32*>(ScriptingArrayElementPtr(array, 0, sizeof(ColorRGBA32))));
    return array;
}

void Texture2D_Apply(ScriptingObjectPtr self, bool updateMipMaps, bool makeNoLongerReadable) {
    Readable(self).Apply(updateMipMaps, makeNoLongerReadable);
}

ScriptingArrayPtr Texture2D_EncodeToPNG(ScriptingObjectPtr self) {
    Texture2D& texture = Readable(self);
    DynamicArray<uint8_t> buffer;
    if (!texture.EncodeTo(buffer, 0)) return nullptr;
    ScriptingClassPtr byteClass = CommonClass(&CommonScriptingClasses::byteClass);
    if (!byteClass) return nullptr;
    ScriptingArrayPtr bytes = ScriptingArrayNew(byteClass, 1, int(buffer.size()));
    if (!buffer.empty()) std::memcpy(ScriptingArrayElementPtr(bytes, 0, 1), buffer.data(), buffer.size());
    return bytes;
}

// --- RenderTexture ---

void RenderTexture_Internal_CreateRenderTexture(ScriptingObjectPtr wrapper) {
    auto* texture = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    if (!texture) return;
    texture->SetMarkSurfacesOnCreate(true);
    texture->Reset();
    LinkCreated(wrapper, *texture);
}

int RenderTexture_Internal_GetWidth(ScriptingObjectPtr texture) { return Target(texture).GetWidth(); }
void RenderTexture_Internal_SetWidth(ScriptingObjectPtr texture, int width) { Target(texture).SetWidth(width); }
int RenderTexture_Internal_GetHeight(ScriptingObjectPtr texture) { return Target(texture).GetHeight(); }
void RenderTexture_Internal_SetHeight(ScriptingObjectPtr texture, int height) { Target(texture).SetHeight(height); }
void RenderTexture_Internal_SetSRGBReadWrite(ScriptingObjectPtr texture, bool sRGB) {
    Target(texture).SetSRGBReadWrite(sRGB);
}
void RenderTexture_set_depth(ScriptingObjectPtr self, int bits) {
    Target(self).SetDepthFormat(bits <= 0 ? kDepthFormatNone : bits <= 16 ? kDepthFormat16 : kDepthFormat24);
}
// The power-of-two property has no native state.
void RenderTexture_set_isPowerOfTwo(ScriptingObjectPtr self, bool) { Target(self); }
void RenderTexture_set_format(ScriptingObjectPtr self, int format) { Target(self).SetFormat(format); }
void RenderTexture_set_useMipMap(ScriptingObjectPtr self, bool mipMap) { Target(self).SetMipMap(mipMap); }
void RenderTexture_set_isCubemap(ScriptingObjectPtr self, bool cube) {
    Target(self).SetDimension(cube ? kTexDimCUBE : kTexDim2D);
}
bool RenderTexture_INTERNAL_CALL_Create(ScriptingObjectPtr self) { return Target(self).Create(); }
void RenderTexture_INTERNAL_CALL_Release(ScriptingObjectPtr self) { Target(self).Release(); }

#define ORVAN_TEXTURE_INTERNAL_CALLS(X)                                                                           \
    X("OrvanEngine.Texture::Internal_GetWidth", Texture_Internal_GetWidth)                                      \
    X("OrvanEngine.Texture::Internal_GetHeight", Texture_Internal_GetHeight)                                    \
    X("OrvanEngine.Texture::set_filterMode", Texture_set_filterMode)                                            \
    X("OrvanEngine.Texture::set_wrapMode", Texture_set_wrapMode)                                                \
    X("OrvanEngine.Texture::GetNativeTexturePtr", Texture_GetNativeTexturePtr)                                  \
    X("OrvanEngine.Texture::GetNativeTextureID", Texture_GetNativeTextureID)                                    \
    X("OrvanEngine.Texture2D::Internal_Create", Texture2D_Internal_Create)                                      \
    X("OrvanEngine.Texture2D::get_whiteTexture", Texture2D_get_whiteTexture)                                    \
    X("OrvanEngine.Texture2D::INTERNAL_CALL_SetPixel", Texture2D_INTERNAL_CALL_SetPixel)                        \
    X("OrvanEngine.Texture2D::GetPixelBilinear", Texture2D_GetPixelBilinear)                                    \
    X("OrvanEngine.Texture2D::SetPixels", Texture2D_SetPixels)                                                  \
    X("OrvanEngine.Texture2D::SetPixels32", Texture2D_SetPixels32)                                              \
    X("OrvanEngine.Texture2D::GetPixels32", Texture2D_GetPixels32)                                              \
    X("OrvanEngine.Texture2D::Apply", Texture2D_Apply)                                                          \
    X("OrvanEngine.Texture2D::EncodeToPNG", Texture2D_EncodeToPNG)                                              \
    X("OrvanEngine.RenderTexture::Internal_CreateRenderTexture", RenderTexture_Internal_CreateRenderTexture)    \
    X("OrvanEngine.RenderTexture::Internal_GetWidth", RenderTexture_Internal_GetWidth)                          \
    X("OrvanEngine.RenderTexture::Internal_SetWidth", RenderTexture_Internal_SetWidth)                          \
    X("OrvanEngine.RenderTexture::Internal_GetHeight", RenderTexture_Internal_GetHeight)                        \
    X("OrvanEngine.RenderTexture::Internal_SetHeight", RenderTexture_Internal_SetHeight)                        \
    X("OrvanEngine.RenderTexture::Internal_SetSRGBReadWrite", RenderTexture_Internal_SetSRGBReadWrite)          \
    X("OrvanEngine.RenderTexture::set_depth", RenderTexture_set_depth)                                          \
    X("OrvanEngine.RenderTexture::set_isPowerOfTwo", RenderTexture_set_isPowerOfTwo)                            \
    X("OrvanEngine.RenderTexture::set_format", RenderTexture_set_format)                                        \
    X("OrvanEngine.RenderTexture::set_useMipMap", RenderTexture_set_useMipMap)                                  \
    X("OrvanEngine.RenderTexture::set_isCubemap", RenderTexture_set_isCubemap)                                  \
    X("OrvanEngine.RenderTexture::INTERNAL_CALL_Create", RenderTexture_INTERNAL_CALL_Create)                    \
    X("OrvanEngine.RenderTexture::INTERNAL_CALL_Release", RenderTexture_INTERNAL_CALL_Release)


}  // namespace

void RegisterTextureInternalCalls() {
#define ORVAN_ADD_TEXTURE_CALL(NAME, BODY) AddInternalCall(NAME, &BODY);
    ORVAN_TEXTURE_INTERNAL_CALLS(ORVAN_ADD_TEXTURE_CALL)
#undef ORVAN_ADD_TEXTURE_CALL
}

const std::vector<std::string>& TextureInternalCallNames() {
#define ORVAN_TEXTURE_CALL_NAME(NAME, BODY) NAME,
    static const std::vector<std::string> names{ORVAN_TEXTURE_INTERNAL_CALLS(ORVAN_TEXTURE_CALL_NAME)};
#undef ORVAN_TEXTURE_CALL_NAME
    return names;
}
