#include "Runtime/Camera/RenderLoops/ImageFilters.h"

#include <algorithm>

#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/MaterialServices.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTextures.h"

int GetImageFilterComponentIndex(const ImageFilter& filter) {
    auto* component = dynamic_cast<Orvan::Component*>(filter.object);
    if (!component) return -1;
    Orvan::GameObject* gameObject = component->GetGameObjectPtr();
    return gameObject ? gameObject->GetComponentIndex(component) : -1;
}

void ImageFilters::AddImageFilter(const ImageFilter& filter) {
    List& list = filter.afterOpaque ? m_AfterOpaque : m_Final;
    const int index = GetImageFilterComponentIndex(filter);
    size_t position = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (GetImageFilterComponentIndex(list[i]) <= index) position = i + 1;
    list.insert(list.begin() + std::ptrdiff_t(position), filter);
}

void ImageFilters::RemoveImageFilter(const ImageFilter& filter) {
    for (List* list : {&m_AfterOpaque, &m_Final}) list->erase(std::remove(list->begin(), list->end(), filter), list->end());
}

// --- The chain

namespace {

// What GetSurfaces reads of the chain being run; saved and restored around
// each run so that chains may nest.
struct ChainState {
    bool insideCallback = false;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
ChainState s_Chain;
bool s_WarnedNoRenderTextures = false;
Material* s_BlitCopyMaterial = nullptr;

int MainTexID() {
    static const int id = FastPropertyName("_MainTex").index;
    return id;
}

bool CanUseImageFilters() { return RenderTexture::IsEnabled() && GetGraphicsCaps().npotRenderTextures != 0; }

void GiveBack(RenderTexture* texture) {
    if (!texture) return;
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool()) pool->ReleaseTemporary(texture);
}

void DrawBlitQuad(GfxDevice& device, float uScale, float vScale, bool flip) {
    const float vBottom = flip ? vScale : 0.f;
    const float vTop = flip ? 0.f : vScale;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.f, 1.f, 1.f, 1.f);
    device.ImmediateTexCoordAll(0.f, vBottom, 0.f);
    device.ImmediateVertex(0.f, 0.f, 0.1f);
    device.ImmediateTexCoordAll(0.f, vTop, 0.f);
    device.ImmediateVertex(0.f, 1.f, 0.1f);
    device.ImmediateTexCoordAll(uScale, vTop, 0.f);
    device.ImmediateVertex(1.f, 1.f, 0.1f);
    device.ImmediateTexCoordAll(uScale, vBottom, 0.f);
    device.ImmediateVertex(1.f, 0.f, 0.1f);
    device.ImmediateEnd();
}

// Opens a device frame for a blit made outside one, closed on every exit.
class FrameScope {
public:
    explicit FrameScope(GfxDevice& device) : m_Device(device), m_Opened(!device.IsInsideFrame()) {
        if (m_Opened) m_Device.BeginFrame();
    }
    ~FrameScope() {
        if (m_Opened) m_Device.EndFrame();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Opened;
};

}  // namespace

void ImageFilters::Prepare(bool needsIntermediate, bool hdr, int antiAliasing) {
    if (!HasImageFilters() && !needsIntermediate) return;
    if (!CanUseImageFilters()) {
        if (!s_WarnedNoRenderTextures) {
            s_WarnedNoRenderTextures = true;
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        }
        return;
    }
    const bool linear = GetRenderingEnvironment().GetActiveColorSpace() == 1;
    bool opaqueToLDR = false;
    for (const ImageFilter& f : m_AfterOpaque) opaqueToLDR = opaqueToLDR || f.convertsToLDR;
    m_FirstTexture = GetTemporary(true, hdr, linear, antiAliasing);
    m_SecondTexture = GetTemporary(false, hdr && !opaqueToLDR, linear, antiAliasing);
}

RenderTexture* ImageFilters::GetTargetBeforeOpaqueFilters(bool needsIntermediate, bool grabbing) const {
    if (m_AfterOpaque.empty() || (m_Final.empty() && !needsIntermediate) || (grabbing && !needsIntermediate))
        return m_FirstTexture;
    return m_SecondTexture;
}

void ImageFilters::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    if (m_FirstTexture == texture) m_FirstTexture = nullptr;
    if (m_SecondTexture == texture) m_SecondTexture = nullptr;
    if (m_FinalTarget == texture) m_FinalTarget = nullptr;
    GiveBack(texture);
}

RenderTexture* ImageFilters::GetTemporary(bool withDepth, bool hdr, bool linear, int antiAliasing) {
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (!pool || !IsGfxDevicePresent()) return nullptr;
    GfxDevice& device = GetGfxDevice();
    const RenderTextureFormat format =
        hdr ? device.GetDefaultHDRRenderTextureFormat() : device.GetDefaultRenderTextureFormat();
    const int colorSpace = (!hdr && linear) ? 2 : 1;
    RenderTexture* texture = pool->GetTemporary(-1, -1, withDepth ? 2 : 0, format, 0, colorSpace, antiAliasing);
    if (texture) texture->SetTexelHeightSign(false);
    return texture;
}

void ImageFilters::GetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth) {
    if (!texture) {
        GfxDevice& device = GetGfxDevice();
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        return;
    }
    if (!texture->IsCreated()) texture->Create();
    color = texture->GetColorSurfaceHandle();
    depth = texture->GetDepthSurfaceHandle();
    const RenderTexture* source = s_Chain.source;
    if (texture == s_Chain.destination && s_Chain.insideCallback && source &&
        source->GetWidth() == texture->GetWidth() && source->GetHeight() == texture->GetHeight())
        depth = source->GetDepthSurfaceHandle();
}

void ImageFilters::Blit(Texture* source, RenderTexture* destination, Material* material, int pass,
                        bool setTarget) {
    if (!material || !IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    FrameScope frame(device);
    RenderTexture* active = RenderTexture::GetActive();
    const bool multisampled = active && active->GetAntiAliasing() > 1;
    if (setTarget || multisampled) {
        RenderSurfaceHandle color, depth;
        GetSurfaces(destination, color, depth);
        RenderTexture::SetActiveSurfaces(1, &color, depth, &destination, 0, kCubeFaceUnknown, multisampled ? 2u : 0u);
        device.SetSRGBWrite(GetRenderingEnvironment().GetActiveColorSpace() == 1 && destination &&
                            destination->GetSRGBReadWrite());
    }
    IMaterialServices& services = GetMaterialServices();
    float uScale = 1.f, vScale = 1.f;
    bool flip = false;
    if (source) {
        services.SetTexture(*material, MainTexID(), source);
        flip = source->GetTexelSize().y < 0.f;
        if (source->GetLightmapFormat() == 6) {
            uScale = float(source->GetDataWidth()) / float(source->GetGLWidth());
            vScale = float(source->GetDataHeight()) / float(source->GetGLHeight());
        }
    }
    Shader* shader = services.GetMaterialShader(*material);
    if (!shader) return;
    const int subShader = services.GetActiveSubShaderIndex(*shader);
    const int passCount = services.GetPassCount(*shader, subShader);
    if (pass < -1 || pass >= passCount) {
        ErrorString("Invalid pass number for Graphics.Blit");
        return;
    }

    Matrix4x4f world, view;
    device.GetWorldMatrix(world);
    device.GetViewMatrix(view);
    Matrix4x4f projection;
    device.GetProjectionMatrix(projection);
    LoadFullScreenOrthoMatrix(false, device, -1.f, 100.f);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
    device.SetWorldMatrix(identity.GetPtr());
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? passCount : pass + 1;
    for (int p = first; p < last; ++p)
        if (services.SetPassWithShader(*material, p, *shader, subShader)) DrawBlitQuad(device, uScale, vScale, flip);
    device.SetWorldMatrix(world.GetPtr());
    device.SetViewMatrix(view.GetPtr());
    device.SetProjectionMatrix(projection);
}

bool ImageFilters::BlitCopy(Texture* source, RenderTexture* destination) {
    if (!s_BlitCopyMaterial) {
        IMaterialServices& services = GetMaterialServices();
        if (Shader* shader = services.FindShader("Hidden/BlitCopy")) s_BlitCopyMaterial = services.CreateMaterial(*shader, 13);
    }
    if (!s_BlitCopyMaterial || !IsGfxDevicePresent()) return false;
    Blit(source, destination, s_BlitCopyMaterial, -1, true);
    return true;
}

void ImageFilters::DoRender(RenderTexture* destination, bool needsIntermediate, bool afterOpaque, bool grabbing,
                            bool hdr) {
    if (!CanUseImageFilters() || !IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    m_FinalTarget = RenderTexture::GetActive();

    RenderTexture* source;
    RenderTexture* chainDestination;
    if (afterOpaque) {
        source = m_FirstTexture;
        chainDestination = ((m_Final.empty() || grabbing) && !needsIntermediate) ? destination : m_SecondTexture;
    } else {
        const bool fromSecond = !m_AfterOpaque.empty() && (!m_Final.empty() || needsIntermediate) &&
                                (!grabbing || needsIntermediate);
        source = fromSecond ? m_SecondTexture : m_FirstTexture;
        chainDestination = destination;
    }

    const ChainState saved = s_Chain;
    s_Chain = ChainState{false, source, chainDestination};
    const List filters = afterOpaque ? m_AfterOpaque : m_Final;  // callbacks may change the lists
    const bool linear = GetRenderingEnvironment().GetActiveColorSpace() == 1;
    bool chainHDR = hdr;
    RenderTexture* src = source;
    RenderTexture* spare = nullptr;
    std::vector<RenderTexture*> taken;
    const size_t n = filters.size();
    for (size_t i = 0; i < n; ++i) {
        const ImageFilter& filter = filters[i];
        RenderTexture* dst;
        if (i + 1 == n) {
            dst = chainDestination;
        } else {
            if (filter.convertsToLDR && chainHDR) {
                RenderTexture* ldr = GetTemporary(false, false, linear, 1);
                if (spare) {
                    if (m_FirstTexture == spare) m_FirstTexture = ldr;
                    else if (m_SecondTexture == spare) m_SecondTexture = ldr;
                    else taken.erase(std::remove(taken.begin(), taken.end(), spare), taken.end());
                    GiveBack(spare);
                }
                if (m_FirstTexture != ldr && m_SecondTexture != ldr) taken.push_back(ldr);
                spare = ldr;
                chainHDR = false;
            }
            if (!spare) {
                spare = GetTemporary(false, chainHDR, linear, 1);
                taken.push_back(spare);
            }
            dst = spare;
        }
        s_Chain.insideCallback = true;
        RenderSurfaceHandle color, depth;
        GetSurfaces(dst, color, depth);
        if (color.IsValid() && !color.object->backBuffer) device.DiscardContents(color);
        if (depth.IsValid()) {
            const bool shared = src && depth == src->GetDepthSurfaceHandle();
            if (shared || depth.object->backBuffer) device.ResetSurfaceContentState(depth);
            else device.DiscardContents(depth);
        }
        if (filter.callback) filter.callback(filter.object, src, dst);
        s_Chain.insideCallback = false;
        if (filter.convertsToLDR && hdr && src && !chainHDR) {
            taken.erase(std::remove(taken.begin(), taken.end(), src), taken.end());
            ReleaseTemporary(src);
            src = nullptr;
        }
        if (src) src->SetTexelHeightSign(false);
        spare = src;
        src = dst;
    }
    if (n > 0) m_FinalTarget = chainDestination;
    if (!afterOpaque && needsIntermediate && m_Final.empty()) {
        BlitCopy(source, chainDestination);
        m_FinalTarget = chainDestination;
    }
    for (RenderTexture* t : taken)
        if (t != m_FirstTexture && t != m_SecondTexture) GiveBack(t);
    if (!afterOpaque) {
        if (m_FinalTarget == m_SecondTexture && m_SecondTexture) m_FinalTarget = nullptr;
        GiveBack(m_FirstTexture);
        GiveBack(m_SecondTexture);
        m_FirstTexture = m_SecondTexture = nullptr;
    }
    device.SetSRGBWrite(false);
    s_Chain = saved;
}
