#include "Runtime/Graphics/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

namespace {

// Every render texture that has been loaded (or made by code), newest first.
std::vector<RenderTexture*>& RenderTextureList() {
    static std::vector<RenderTexture*> list;
    return list;
}

// The active render textures by instance ID (0: none), so that a texture
// destroyed while bound reads as the back buffer.
int s_ActiveTextures[4] = {};
int s_ActiveCount = 0;
int64_t s_RegisteredBytes = 0;
RenderTexture::BackBufferViewportFunction s_BackBufferViewport = nullptr;
RenderTexture::GlobalTextureBinder s_GlobalTextureBinder = nullptr;

constexpr int kColorBytes[kRTFormatCount] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4};

bool IsPOT(int value) { return value > 0 && (value & (value - 1)) == 0; }
bool IsDepthFormat(RenderTextureFormat format) { return format == kRTFormatDepth || format == kRTFormatShadowMap; }
bool IsHalfOrDepthFormat(RenderTextureFormat format) {
    return format == 1 || format == 2 || format == 3 || format == 13 || format == 15;
}
bool IsValidSampleCount(int samples) { return samples == 1 || samples == 2 || samples == 4 || samples == 8; }

// Depth-texture mode: the colour format is a depth format the device can
// sample (or compare) as a texture.
bool IsDepthTextureFormatMode(RenderTextureFormat format) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    return (format == kRTFormatDepth && caps.supportsDepthTextures) ||
           (format == kRTFormatShadowMap && caps.supportsShadowSamplers);
}

// This device makes no mip-mapped cube or volume targets of its own kind.
constexpr bool kNoMipMappedCubeTargets = false;
constexpr bool kNoMipMappedVolumeTargets = false;
constexpr bool kNoDepthTextureForColorTargets = false;

int ActiveColorSpace() { return Texture::GetActiveColorSpace(); }

}  // namespace

int GetRenderTextureMemorySize(int width, int height, int slices, RenderTextureFormat format, int depthFormat,
                               int dimension, bool mipMap) {
    int colorBytes = format >= 0 && format < kRTFormatCount ? kColorBytes[format] : 4;
    if (IsDepthTextureFormatMode(format)) colorBytes = 0;
    int color = colorBytes * width * height;
    if (dimension == kTexDimCUBE) color *= 6;
    if (dimension == kTexDim3D) color *= slices;
    if (mipMap && GetGraphicsCaps().hasRenderTextureMipMaps) color += color / 3;
    const int depthBytes = depthFormat == kDepthFormat16 ? 2 : depthFormat == kDepthFormat24 ? 4 : 0;
    return color + depthBytes * width * height;
}

int64_t RenderTexture::GetCreatedSurfaceBytes() { return s_RegisteredBytes; }

RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsGfxDevicePresent()) m_DepthTextureID = GetGfxDevice().CreateTextureID();
    RefreshTexelSize();
}

RenderTexture::~RenderTexture() {
    Release();
    for (int i = 0; i < 4; ++i)
        if (s_ActiveTextures[i] == GetInstanceID()) s_ActiveTextures[i] = 0;
    if (m_InList) {
        auto& list = RenderTextureList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_InList = false;
    }
    if (m_DepthTextureID.IsValid() && IsGfxDevicePresent()) GetGfxDevice().FreeTextureID(m_DepthTextureID);
    m_DepthTextureID = TextureID();
}

template <class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapping()) return;
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

void RenderTexture::OnAfterLoad(int mode) {
    Super::OnAfterLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeSlices = std::max(m_VolumeSlices, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    const bool depth = IsDepthFormat(m_ColorFormat);
    if (depth) m_MipMap = false;
    if (m_TextureDimension == kTexDimCUBE) m_Height = m_Width;
    if ((!IsPOT(m_Width) || !IsPOT(m_Height)) && m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (depth) m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsHalfOrDepthFormat(m_ColorFormat) && !GetGraphicsCaps().hasHalfFloatLinearFilter)
        m_TextureSettings.m_FilterMode = kTexFilterNearest;
    auto& list = RenderTextureList();
    if (m_InList) list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin(), this);
    m_InList = true;
    RefreshTexelSize();
}

size_t RenderTexture::GetOwnedDataSize() const {
    return size_t(m_AntiAliasing) * size_t(GetRenderTextureMemorySize(m_Width, m_Height, m_VolumeSlices, m_ColorFormat,
                                                                      m_DepthFormat, m_TextureDimension, m_MipMap));
}

void RenderTexture::ApplySettings() {
    if (IsDepthFormat(m_ColorFormat) || m_DepthIsTexture) m_TextureSettings.m_Aniso = 0;
    const int colorSpace = GetColorSpaceArgument();
    m_TextureSettings.Apply(GetUnderlyingTextureID(), GetDimension(), HasMipMap(), colorSpace);
    if (m_DepthIsTexture) m_TextureSettings.Apply(m_DepthTextureID, GetDimension(), HasMipMap(), colorSpace);
    NotifyMipBiasChanged();
}

void RenderTexture::RefreshTexelSize() {
    SetSizes(m_Width, m_Height);  // data and device sizes, texel size
    m_UVScale = Vector2f(1.f, 1.f);
    NotifyUVScaleChanged();
    if (m_Width != 0 && m_Height != 0) m_TexelSize = Vector2f(1.f / float(m_Width), 1.f / float(m_Height));
}

// --- Settings

void RenderTexture::SetWidth(int width) {
    if (IsCreated()) {
        ErrorString("Resizing of render texture that is loaded not supported!");
        return;
    }
    m_Width = width;
    RefreshTexelSize();
}

void RenderTexture::SetHeight(int height) {
    if (IsCreated()) {
        ErrorString("Resizing of render texture that is loaded not supported!");
        return;
    }
    m_Height = height;
    RefreshTexelSize();
}

void RenderTexture::SetDepthFormat(int format) {
    if (IsCreated()) {
        ErrorString("Setting depth of render texture that is loaded not supported!");
        return;
    }
    m_DepthFormat = format;
}

void RenderTexture::SetFormat(RenderTextureFormat format) {
    if (IsCreated()) {
        ErrorString("Changing format of render texture that is loaded not supported!");
        return;
    }
    if (format == kRTFormatDefault && IsGfxDevicePresent()) format = GetGfxDevice().GetDefaultRenderTextureFormat();
    m_ColorFormat = format;
    if (IsDepthFormat(format)) m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int dimension) {
    if (dimension == m_TextureDimension) return;
    if (IsCreated()) {
        ErrorString("Setting dimension of already created render texture is not supported!");
        return;
    }
    m_TextureDimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples) {
    if (samples == m_AntiAliasing) return;
    if (!IsValidSampleCount(samples)) {
        ErrorString("Invalid antiAliasing value (must be 1, 2, 4 or 8)");
        return;
    }
    if (IsCreated()) {
        ErrorString("Setting anti-aliasing of already created render texture is not supported!");
        return;
    }
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap) {
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool effective = mipMap && caps.hasRenderTextureMipMaps &&
                           !(m_TextureDimension == kTexDimCUBE && kNoMipMappedCubeTargets) &&
                           !(m_TextureDimension == kTexDim3D && kNoMipMappedVolumeTargets);
    if (effective == m_MipMap) return;
    if (IsCreated()) {
        ErrorString("Setting mipmap mode of render texture that is loaded not supported!");
        return;
    }
    m_MipMap = effective;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB) {
    if (IsCreated()) {
        ErrorString("Changing srgb mode of render texture that is loaded not supported!");
        return;
    }
    const RenderTextureFormat hdr =
        IsGfxDevicePresent() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : RenderTextureFormat(kRTFormatARGBHalf);
    m_SRGB = sRGB && ActiveColorSpace() == 1 && m_ColorFormat != hdr;
}

// --- Surfaces

bool RenderTexture::IsEnabled() { return GetGraphicsCaps().supportsRenderTextures; }

bool RenderTexture::IsDepthTextureMode() const { return IsDepthTextureFormatMode(m_ColorFormat); }

bool RenderTexture::Create() {
    if (!IsEnabled()) return false;
    FreeSurfaces();
    const GraphicsCaps& caps = GetGraphicsCaps();
    GfxDevice& device = GetGfxDevice();
    const bool cube = m_TextureDimension == kTexDimCUBE;
    const bool volume = m_TextureDimension == kTexDim3D;

    if (m_Width < 1 || m_Height < 1) {
        ErrorString("RenderTexture.Create failed: width & height must be larger than 0");
        return false;
    }
    if (cube && (!IsPOT(m_Width) || !IsPOT(m_Height) || m_Width != m_Height)) {
        ErrorString("RenderTexture.Create failed: cube maps must be power of two and width must match height");
        return false;
    }
    while (!device.IsRenderTargetSizeSupported(m_Width, m_Height)) {
        if (!IsPOT(m_Width) || !IsPOT(m_Height)) {
            ErrorString("RenderTexture.Create failed: requested size is too large.");
            return false;
        }
        if (caps.renderTargetSizeLimit <= 3) {
            ErrorString("RenderTexture.Create failed: maxRenderTextureSize is too small");
            return false;
        }
        const int width = std::max(m_Width / 2, 4);
        const int height = std::max(m_Height / 2, 4);
        // A device that refuses even the smallest size would never accept.
        if (width == m_Width && height == m_Height) {
            ErrorString("RenderTexture.Create failed: requested size is too large.");
            return false;
        }
        m_Width = width;
        m_Height = height;
    }
    if (m_ColorFormat < 0 || m_ColorFormat >= kRTFormatCount || !caps.supportsRenderTextureFormat[m_ColorFormat]) {
        ErrorString("RenderTexture.Create failed: format unsupported.");
        return false;
    }
    if ((!IsPOT(m_Width) || !IsPOT(m_Height)) && caps.npotRenderTextures == 0) {
        ErrorString("RenderTexture.Create failed: non-power-of-two sizes not supported.");
        return false;
    }
    if (cube && (!caps.supportsCubemapRenderTextures || IsDepthFormat(m_ColorFormat))) {
        ErrorString("RenderTexture.Create failed: cubemap not supported.");
        return false;
    }
    if (volume && (!caps.has3DTextures || !caps.hasVolumeRenderTargets)) {
        ErrorString("RenderTexture.Create failed: volume texture not supported.");
        return false;
    }
    const bool depthTextureMode = IsDepthTextureMode();
    if (depthTextureMode && m_DepthFormat == kDepthFormatNone) {
        WarningStringObject("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. "
                            "Changing to a 16 bit depth buffer.",
                            GetInstanceID());
        m_DepthFormat = kDepthFormat16;
    }

    const bool mipMapped = m_MipMap && caps.hasRenderTextureMipMaps && !(cube && kNoMipMappedCubeTargets) &&
                           !(volume && kNoMipMappedVolumeTargets) && IsPOT(m_Width) && IsPOT(m_Height) &&
                           m_AntiAliasing < 2;
    const int samples =
        m_TextureDimension == kTexDim2D && caps.supportsMultisampling ? std::clamp(m_AntiAliasing, 1, 8) : 1;
    const TextureID texture = GetUnderlyingTextureID();
    const bool separateResolve = !depthTextureMode && samples > 1 && !caps.supportsImplicitResolve;

    TextureID colorID, depthID;
    TextureDimension colorDimension = GetDimension();
    m_DepthIsTexture = false;
    if (depthTextureMode) {
        if (samples == 1) depthID = texture;
    } else {
        if (!separateResolve) colorID = texture;
        if (m_TextureDimension == kTexDim2D && samples == 1 && m_DepthFormat != kDepthFormatNone &&
            caps.supportsStencilInDepthTextures && !kNoDepthTextureForColorTargets) {
            depthID = m_DepthTextureID;
            m_DepthIsTexture = true;
            colorDimension = kTexDim2D;
        }
    }

    uint32_t colorFlags = 0;
    if (mipMapped) colorFlags |= 0x02;
    if (m_SRGB) colorFlags |= 0x04;
    if (depthTextureMode || (samples == 1 && !colorID.IsValid())) colorFlags |= 0x40;
    if (m_GenerateMips) colorFlags |= 0x80;
    m_ColorSurface =
        device.CreateRenderColorSurface(colorID, m_Width, m_Height, samples, m_VolumeSlices, colorDimension,
                                        m_ColorFormat, colorFlags);
    if (separateResolve)
        m_ResolvedSurface = device.CreateRenderColorSurface(texture, m_Width, m_Height, 1, m_VolumeSlices,
                                                            GetDimension(), m_ColorFormat, colorFlags);

    uint32_t depthFlags = 0;
    if (m_ColorFormat == kRTFormatShadowMap) depthFlags |= 0x08;
    if (m_DepthSurfaceRequestFlag) depthFlags |= 0x20;
    if (!depthID.IsValid() && m_DepthFormat == kDepthFormatNone) depthFlags |= 0x40;
    m_DepthSurface = device.CreateRenderDepthSurface(depthID, m_Width, m_Height, samples, GetDimension(),
                                                     DepthBufferFormat(m_DepthFormat), depthFlags);

    if (!m_ColorSurface.IsValid() || !m_DepthSurface.IsValid()) {
        ErrorString("RenderTexture.Create failed");
        FreeSurfaces();
        return false;
    }
    m_RegisteredMemorySize = int(GetOwnedDataSize());
    s_RegisteredBytes += m_RegisteredMemorySize;
    if (m_MarkSurfacesOnCreate) {
        device.SetSurfaceFlags(m_ColorSurface, 2, ~3u);
        device.SetSurfaceFlags(m_DepthSurface, 2, ~3u);
    }
    SetStoredColorSpace(m_SRGB ? 1 : 0);
    ApplySettings();
    RefreshTexelSize();
    return true;
}

void RenderTexture::Release() {
    if (GetActive() == this) {
        ErrorString("Releasing render texture that is set to be RenderTexture.active!");
        for (int& id : s_ActiveTextures) id = 0;
        s_ActiveCount = 1;
    }
    FreeSurfaces();
}

void RenderTexture::FreeSurfaces() {
    if (!IsCreated() && !m_ResolvedSurface.IsValid()) return;
    s_RegisteredBytes -= m_RegisteredMemorySize;
    m_RegisteredMemorySize = 0;
    if (IsGfxDevicePresent()) {
        GfxDevice& device = GetGfxDevice();
        if (m_ColorSurface.IsValid()) device.DestroyRenderSurface(m_ColorSurface);
        if (m_ResolvedSurface.IsValid()) device.DestroyRenderSurface(m_ResolvedSurface);
        if (m_DepthSurface.IsValid()) device.DestroyRenderSurface(m_DepthSurface);
    }
    m_ColorSurface = RenderSurfaceHandle();
    m_ResolvedSurface = RenderSurfaceHandle();
    m_DepthSurface = RenderSurfaceHandle();
}

RenderTexture* RenderTexture::EnsureCreated(RenderTexture* texture) {
    if (!texture || !IsEnabled()) return nullptr;
    if (texture->IsCreated()) return texture;
    texture->Create();
    return texture->IsCreated() ? texture : nullptr;
}

void RenderTexture::DiscardContents() {
    if (IsCreated()) DiscardContents(true, true);
}

void RenderTexture::DiscardContents(bool color, bool depth) {
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    if (color) {
        if (m_ColorSurface.IsValid()) device.DiscardContents(m_ColorSurface);
        if (m_ResolvedSurface.IsValid()) device.DiscardContents(m_ResolvedSurface);
    }
    if (depth && m_DepthSurface.IsValid()) device.DiscardContents(m_DepthSurface);
}

void RenderTexture::CopyFromCurrentTarget(int x, int y, int width, int height) {
    if (!IsCreated()) Create();
    const RenderSurfaceHandle destination = m_AntiAliasing > 1 ? m_ResolvedSurface : m_ColorSurface;
    if (!destination.IsValid()) return;
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GetGfxDevice().GrabIntoRenderTexture(destination, x, y, width, height);
}

void RenderTexture::SetTexelHeightSign(bool positive) {
    if (!IsGfxDevicePresent() || GetGfxDevice().UsesOpenGLTextureCoords()) return;
    const float magnitude = m_TexelSize.y < 0.f ? -m_TexelSize.y : m_TexelSize.y;
    m_TexelSize.y = positive ? magnitude : -magnitude;
}

void RenderTexture::BindAsGlobalTexture(const char* propertyName) {
    if (s_GlobalTextureBinder && propertyName) s_GlobalTextureBinder(propertyName, this);
}

void RenderTexture::ResolveMultisampledSurface() {
    if (m_ResolvedSurface.IsValid() && IsGfxDevicePresent())
        GetGfxDevice().ResolveColorSurface(m_ColorSurface, m_ResolvedSurface);
}

// --- Targets

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, CubemapFace face, uint32_t flags) {
    texture = EnsureCreated(texture);
    RenderSurfaceHandle color, depth;
    if (texture) {
        color = texture->m_ColorSurface;
        depth = texture->m_DepthSurface;
        if (!texture->HasMipMap()) mipLevel = 0;
    } else {
        if (IsGfxDevicePresent()) {
            color = GetGfxDevice().GetBackBufferColorSurface();
            depth = GetGfxDevice().GetBackBufferDepthSurface();
        }
        mipLevel = 0;
    }
    RenderTexture* textures[1] = {texture};
    return SetActiveSurfaces(1, &color, depth, textures, mipLevel, face, flags);
}

bool RenderTexture::SetActiveSurfaces(int count, const RenderSurfaceHandle* colorsIn, RenderSurfaceHandle depth,
                                      RenderTexture* const* textures, int mipLevel, CubemapFace face, uint32_t flags) {
    if (!IsGfxDevicePresent()) return false;
    GfxDevice& device = GetGfxDevice();
    count = std::clamp(count, 1, 4);
    RenderSurfaceHandle colors[4];
    for (int i = 0; i < count; ++i) colors[i] = colorsIn ? colorsIn[i] : RenderSurfaceHandle();
    if (!IsEnabled()) {
        for (RenderSurfaceHandle& c : colors) c = RenderSurfaceHandle();
        colors[0] = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
    }

    const RenderSurfaceBase* first = colors[0].object;
    const bool toTexture = first && !first->backBuffer;
    const int width = toTexture ? first->width : 1;
    const int height = toTexture ? first->height : 1;
    mipLevel = std::clamp(mipLevel, 0, std::max(CalculateMipLevelCount(width, height) - 1, 0));

    const RenderSurfaceHandle previousColor = device.GetActiveRenderColorSurface(0);
    const RenderSurfaceHandle previousDepth = device.GetActiveRenderDepthSurface();

    for (int i = 0; i < s_ActiveCount; ++i) {
        const RenderSurfaceHandle bound = device.GetActiveRenderColorSurface(i);
        bool kept = false;
        for (int j = 0; j < count; ++j) kept = kept || colors[j] == bound;
        if (!kept || (flags & 0x2)) {
            RenderTexture* active = GetActive(i);
            if (active && active->m_AntiAliasing >= 2) active->ResolveMultisampledSurface();
        }
    }

    device.SetRenderTargetsWithFlags(count, colors, depth, mipLevel, face, ((flags >> 2) & 3) | ((flags & 2) << 2));
    if (colors[0] == previousColor && depth == previousDepth && toTexture) return false;

    for (int i = 0; i < 4; ++i) s_ActiveTextures[i] = i < count && textures && textures[i] ? textures[i]->GetInstanceID() : 0;
    s_ActiveCount = count;

    if (toTexture) {
        if (!(flags & 0x1)) device.SetViewport(RectInt{0, 0, width >> mipLevel, height >> mipLevel});
        device.SetInvertProjectionMatrix(!device.UsesOpenGLTextureCoords());
    } else {
        RectInt window;
        if (!(flags & 0x1) && s_BackBufferViewport && s_BackBufferViewport(window)) device.SetViewport(window);
        device.SetInvertProjectionMatrix(false);
    }
    return true;
}

RenderTexture* RenderTexture::GetActive() { return GetActive(0); }

RenderTexture* RenderTexture::GetActive(int index) {
    if (index < 0 || index >= 4 || !s_ActiveTextures[index]) return nullptr;
    RenderTexture* texture = PPtr<RenderTexture>(s_ActiveTextures[index]).Get();
    if (!texture) s_ActiveTextures[index] = 0;
    return texture;
}

int RenderTexture::GetActiveCount() { return s_ActiveCount; }

void RenderTexture::SetSRGBWriteForTarget(RenderTexture* texture) {
    if (!IsGfxDevicePresent()) return;
    if (ActiveColorSpace() == 1 && (!texture || texture->m_SRGB)) GetGfxDevice().SetSRGBWrite(true);
}

void RenderTexture::ReleaseEveryRenderTexture() {
    SetActive(nullptr, 0, kCubeFaceUnknown, 0);
    const std::vector<RenderTexture*> list = RenderTextureList();
    for (RenderTexture* texture : list) texture->Release();
}

int64_t RenderTexture::GetTotalRegisteredMemory() { return s_RegisteredBytes; }

void RenderTexture::SetBackBufferViewportFunction(BackBufferViewportFunction function) {
    s_BackBufferViewport = function;
}

void RenderTexture::SetGlobalTextureBinder(GlobalTextureBinder binder) { s_GlobalTextureBinder = binder; }

ORVAN_DEFINE_TRANSFER(RenderTexture)
ORVAN_INSTANTIATE_TRANSFER(RenderTexture)
ORVAN_DEFINE_OBJECT_PRODUCE(RenderTexture)
