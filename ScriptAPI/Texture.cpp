#include "ScriptAPI/Texture.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine {

namespace {

using Array = System::Array;

constinit InternalCallCell<int32_t(Texture*)> s_GetWidth{
    "OrvanEngine.Texture::Internal_GetWidth(OrvanEngine.Texture)"};
constinit InternalCallCell<int32_t(Texture*)> s_GetHeight{
    "OrvanEngine.Texture::Internal_GetHeight(OrvanEngine.Texture)"};
constinit InternalCallCell<void(Texture*, FilterMode)> s_SetFilterMode{
    "OrvanEngine.Texture::set_filterMode(OrvanEngine.FilterMode)"};
constinit InternalCallCell<void(Texture*, TextureWrapMode)> s_SetWrapMode{
    "OrvanEngine.Texture::set_wrapMode(OrvanEngine.TextureWrapMode)"};
constinit InternalCallCell<intptr_t(Texture*)> s_GetNativeTexturePtr{"OrvanEngine.Texture::GetNativeTexturePtr()"};
constinit InternalCallCell<int32_t(Texture*)> s_GetNativeTextureID{"OrvanEngine.Texture::GetNativeTextureID()"};

constinit InternalCallCell<void(Texture2D*, int32_t, int32_t, TextureFormat, bool, bool, intptr_t)> s_Create2D{
    "OrvanEngine.Texture2D::Internal_Create(OrvanEngine.Texture2D,System.Int32,System.Int32,"
    "OrvanEngine.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)"};
constinit InternalCallCell<Object*()> s_GetWhiteTexture{"OrvanEngine.Texture2D::get_whiteTexture()"};
constinit InternalCallCell<void(Texture2D*, int32_t, int32_t, Color*)> s_SetPixel{
    "OrvanEngine.Texture2D::INTERNAL_CALL_SetPixel(OrvanEngine.Texture2D,System.Int32,System.Int32,"
    "OrvanEngine.Color&)"};
constinit InternalCallCell<Color(Texture2D*, float, float)> s_GetPixelBilinear{
    "OrvanEngine.Texture2D::GetPixelBilinear(System.Single,System.Single)"};
constinit InternalCallCell<void(Texture2D*, int32_t, int32_t, int32_t, int32_t, Array*, int32_t)> s_SetPixels{
    "OrvanEngine.Texture2D::SetPixels(System.Int32,System.Int32,System.Int32,System.Int32,OrvanEngine.Color[],"
    "System.Int32)"};
constinit InternalCallCell<void(Texture2D*, Array*, int32_t)> s_SetPixels32{
    "OrvanEngine.Texture2D::SetPixels32(OrvanEngine.Color32[],System.Int32)"};
constinit InternalCallCell<Array*(Texture2D*, int32_t)> s_GetPixels32{
    "OrvanEngine.Texture2D::GetPixels32(System.Int32)"};
constinit InternalCallCell<void(Texture2D*, bool, bool)> s_Apply{
    "OrvanEngine.Texture2D::Apply(System.Boolean,System.Boolean)"};
constinit InternalCallCell<Array*(Texture2D*)> s_EncodeToPNG{"OrvanEngine.Texture2D::EncodeToPNG()"};

constinit InternalCallCell<void(RenderTexture*)> s_CreateRenderTexture{
    "OrvanEngine.RenderTexture::Internal_CreateRenderTexture(OrvanEngine.RenderTexture)"};
constinit InternalCallCell<int32_t(RenderTexture*)> s_RTGetWidth{
    "OrvanEngine.RenderTexture::Internal_GetWidth(OrvanEngine.RenderTexture)"};
constinit InternalCallCell<void(RenderTexture*, int32_t)> s_RTSetWidth{
    "OrvanEngine.RenderTexture::Internal_SetWidth(OrvanEngine.RenderTexture,System.Int32)"};
constinit InternalCallCell<int32_t(RenderTexture*)> s_RTGetHeight{
    "OrvanEngine.RenderTexture::Internal_GetHeight(OrvanEngine.RenderTexture)"};
constinit InternalCallCell<void(RenderTexture*, int32_t)> s_RTSetHeight{
    "OrvanEngine.RenderTexture::Internal_SetHeight(OrvanEngine.RenderTexture,System.Int32)"};
constinit InternalCallCell<void(RenderTexture*, bool)> s_SetSRGBReadWrite{
    "OrvanEngine.RenderTexture::Internal_SetSRGBReadWrite(OrvanEngine.RenderTexture,System.Boolean)"};
constinit InternalCallCell<void(RenderTexture*, int32_t)> s_SetDepth{"OrvanEngine.RenderTexture::set_depth(System.Int32)"};
constinit InternalCallCell<void(RenderTexture*, RenderTextureFormat)> s_SetFormat{
    "OrvanEngine.RenderTexture::set_format(OrvanEngine.RenderTextureFormat)"};
constinit InternalCallCell<void(RenderTexture*, bool)> s_SetIsPowerOfTwo{
    "OrvanEngine.RenderTexture::set_isPowerOfTwo(System.Boolean)"};
constinit InternalCallCell<void(RenderTexture*, bool)> s_SetUseMipMap{
    "OrvanEngine.RenderTexture::set_useMipMap(System.Boolean)"};
constinit InternalCallCell<void(RenderTexture*, bool)> s_SetIsCubemap{
    "OrvanEngine.RenderTexture::set_isCubemap(System.Boolean)"};
constinit InternalCallCell<bool(RenderTexture*)> s_CreateRT{
    "OrvanEngine.RenderTexture::INTERNAL_CALL_Create(OrvanEngine.RenderTexture)"};
constinit InternalCallCell<void(RenderTexture*)> s_ReleaseRT{
    "OrvanEngine.RenderTexture::INTERNAL_CALL_Release(OrvanEngine.RenderTexture)"};

template <class T>
sr::Ref<sr::Array<T>> Counted(Array* array) {
    return sr::Ref<sr::Array<T>>(static_cast<sr::Array<T>*>(array));
}

}  // namespace

// --- Texture

int32_t Texture::Internal_GetWidth(const sr::Ref<Texture>& texture) { return s_GetWidth(texture.get()); }
int32_t Texture::Internal_GetHeight(const sr::Ref<Texture>& texture) { return s_GetHeight(texture.get()); }
int32_t Texture::get_width() { return s_GetWidth(this); }
int32_t Texture::get_height() { return s_GetHeight(this); }
void Texture::set_width(int32_t) { throw sr::Error<System::Exception>(Texts::kTextureSizeNotSettable); }
void Texture::set_height(int32_t) { throw sr::Error<System::Exception>(Texts::kTextureSizeNotSettable); }
void Texture::set_filterMode(FilterMode value) { s_SetFilterMode(this, value); }
void Texture::set_wrapMode(TextureWrapMode value) { s_SetWrapMode(this, value); }
intptr_t Texture::GetNativeTexturePtr() { return s_GetNativeTexturePtr(this); }
int32_t Texture::GetNativeTextureID() { return s_GetNativeTextureID(this); }

// --- Texture2D

sr::Ref<Texture2D> Texture2D::Create(int32_t width, int32_t height) {
    return Create(width, height, TextureFormat::ARGB32, true);
}

sr::Ref<Texture2D> Texture2D::Create(int32_t width, int32_t height, TextureFormat format, bool mipmap) {
    sr::Ref<Texture2D> texture = sr::New<Texture2D>();
    Internal_Create(texture, width, height, format, mipmap, false, 0);
    return texture;
}

void Texture2D::Internal_Create(const sr::Ref<Texture2D>& mono, int32_t width, int32_t height, TextureFormat format,
                                bool mipmap, bool linear, intptr_t nativeTex) {
    s_Create2D(mono.get(), width, height, format, mipmap, linear, nativeTex);
}

sr::Ref<Texture2D> Texture2D::get_whiteTexture() {
    return sr::Ref<Texture2D>(static_cast<Texture2D*>(s_GetWhiteTexture()));
}
void Texture2D::SetPixel(int32_t x, int32_t y, Color color) { s_SetPixel(this, x, y, &color); }
Color Texture2D::GetPixelBilinear(float u, float v) { return s_GetPixelBilinear(this, u, v); }

void Texture2D::SetPixels(const ArrayOf<Color>& colors, int32_t miplevel) {
    const int shift = miplevel & 31;
    int32_t w = get_width() >> shift;
    int32_t h = get_height() >> shift;
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    SetPixels(0, 0, w, h, colors, miplevel);
}
void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, const ArrayOf<Color>& colors,
                          int32_t miplevel) {
    s_SetPixels(this, x, y, blockWidth, blockHeight, colors.get(), miplevel);
}
void Texture2D::SetPixels32(const ArrayOf<Color32>& colors, int32_t miplevel) {
    s_SetPixels32(this, colors.get(), miplevel);
}
Texture2D::ArrayOf<Color32> Texture2D::GetPixels32(int32_t miplevel) {
    return Counted<Color32>(s_GetPixels32(this, miplevel));
}
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    s_Apply(this, updateMipmaps, makeNoLongerReadable);
}
Texture2D::ArrayOf<uint8_t> Texture2D::EncodeToPNG() { return Counted<uint8_t>(s_EncodeToPNG(this)); }

// --- RenderTexture

sr::Ref<RenderTexture> RenderTexture::Create(int32_t width, int32_t height, int32_t depth) {
    return Create(width, height, depth, RenderTextureFormat::Default, RenderTextureReadWrite::Default);
}

sr::Ref<RenderTexture> RenderTexture::Create(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                                             RenderTextureReadWrite readWrite) {
    sr::Ref<RenderTexture> texture = sr::New<RenderTexture>();
    texture->Initialize(width, height, depth, format, readWrite);
    return texture;
}

void RenderTexture::Initialize(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format,
                               RenderTextureReadWrite readWrite) {
    const sr::Ref<RenderTexture> self(this);
    Internal_CreateRenderTexture(self);
    Internal_SetWidth(self, width);
    Internal_SetHeight(self, height);
    set_depth(depth);
    set_format(format);
    const bool sRGB = readWrite != RenderTextureReadWrite::Default
                          ? readWrite == RenderTextureReadWrite::sRGB
                          : QualitySettings::get_activeColorSpace() == ColorSpace::Linear;
    Internal_SetSRGBReadWrite(self, sRGB);
}

void RenderTexture::Internal_CreateRenderTexture(const sr::Ref<RenderTexture>& rt) { s_CreateRenderTexture(rt.get()); }
int32_t RenderTexture::Internal_GetWidth(const sr::Ref<RenderTexture>& mono) { return s_RTGetWidth(mono.get()); }
void RenderTexture::Internal_SetWidth(const sr::Ref<RenderTexture>& mono, int32_t width) {
    s_RTSetWidth(mono.get(), width);
}
int32_t RenderTexture::Internal_GetHeight(const sr::Ref<RenderTexture>& mono) { return s_RTGetHeight(mono.get()); }
void RenderTexture::Internal_SetHeight(const sr::Ref<RenderTexture>& mono, int32_t height) {
    s_RTSetHeight(mono.get(), height);
}
void RenderTexture::Internal_SetSRGBReadWrite(const sr::Ref<RenderTexture>& mono, bool sRGB) {
    s_SetSRGBReadWrite(mono.get(), sRGB);
}
int32_t RenderTexture::get_width() { return s_RTGetWidth(this); }
void RenderTexture::set_width(int32_t value) { s_RTSetWidth(this, value); }
int32_t RenderTexture::get_height() { return s_RTGetHeight(this); }
void RenderTexture::set_height(int32_t value) { s_RTSetHeight(this, value); }
void RenderTexture::set_depth(int32_t value) { s_SetDepth(this, value); }
void RenderTexture::set_format(RenderTextureFormat value) { s_SetFormat(this, value); }
void RenderTexture::set_isPowerOfTwo(bool value) { s_SetIsPowerOfTwo(this, value); }
void RenderTexture::set_useMipMap(bool value) { s_SetUseMipMap(this, value); }
void RenderTexture::set_isCubemap(bool value) { s_SetIsCubemap(this, value); }
bool RenderTexture::Create() { return s_CreateRT(this); }
void RenderTexture::Release() { s_ReleaseRT(this); }

void AddTextureClasses(sr::Image& engine) {
    engine.Add<TextureFormat>();
    engine.Add<RenderTextureFormat>();
    engine.Add<RenderTextureReadWrite>();
    engine.Add<FilterMode>();
    engine.Add<TextureWrapMode>();
    engine.Add<Texture>();
    engine.Add<Texture2D>();
    engine.Add<RenderTexture>();
    sr::Array<uint8_t>::StaticClass();
}

}  // namespace OrvanEngine
