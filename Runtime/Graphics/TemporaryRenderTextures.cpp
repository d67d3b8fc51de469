#include "Runtime/Graphics/TemporaryRenderTextures.h"

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace {

TempRenderTexturePool* s_Pool = nullptr;
TempRenderTexturePool::CameraViewportFunction s_CameraViewport = nullptr;

bool IsPOT(int value) { return value > 0 && (value & (value - 1)) == 0; }

void DestroyTexture(int instanceID) {
    if (RenderTexture* texture = PPtr<RenderTexture>(instanceID).Get()) DestroySingleObject(texture);
}

}  // namespace

TempRenderTexturePool::~TempRenderTexturePool() { ReleaseAll(); }

RenderTexture* TempRenderTexturePool::GetTemporary(int width, int height, int depthFormat, RenderTextureFormat format,
                                                   int flags, int colorSpace, int antiAliasing) {
    const bool device = IsGfxDevicePresent();
    if (format == kRTFormatDefault && device) format = GetGfxDevice().GetDefaultRenderTextureFormat();
    const RenderTextureFormat hdr =
        device ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : RenderTextureFormat(kRTFormatARGBHalf);
    if (format == kRTFormatDefaultHDR) format = hdr;

    bool sRGB = false;
    if (colorSpace == 0) sRGB = Texture::GetActiveColorSpace() == 1 && format != hdr;
    else if (colorSpace == 2) sRGB = format != hdr;

    const bool cube = (flags & kTempBufferCube) != 0;
    if (width < 1 || height < 1) {
        if (cube) return nullptr;
        RectInt viewport;
        if (!s_CameraViewport || !s_CameraViewport(viewport)) return nullptr;
        width = width < 0 ? viewport.width / -width : viewport.width;
        height = height < 0 ? viewport.height / -height : viewport.height;
    }
    if (cube && (width != height || !IsPOT(width))) return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8) return nullptr;

    const int dimension = cube ? kTexDimCUBE : kTexDim2D;
    const bool depthRequest = (flags & kTempBufferDepthRequest) != 0;
    for (auto it = m_Free.begin(); it != m_Free.end(); ++it) {
        RenderTexture* texture = PPtr<RenderTexture>(it->instanceID).Get();
        if (!texture || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != format ||
            texture->GetDimension() != dimension || texture->GetSRGBReadWrite() != sRGB ||
            texture->GetAntiAliasing() != antiAliasing || texture->GetDepthSurfaceRequestFlag() != depthRequest ||
            texture->GetWidth() != width || texture->GetHeight() != height)
            continue;
        m_Lent.insert(it->instanceID);
        m_Free.erase(it);
        GLTextureSettings& settings = texture->GetSettings();
        settings.Reset();
        settings.m_WrapMode = kTexWrapClamp;
        settings.m_Aniso = 0;
        texture->ApplySettings();
        const bool discard = (flags & kTempBufferDiscardOnReuse) != 0;
        texture->SetMarkSurfacesOnCreate(discard);
        if (discard) texture->DiscardContents();
        return texture;
    }

    ++m_CreatedCount;
    auto* texture = static_cast<RenderTexture*>(Object::CreateByClassID(kClassRenderTexture));
    if (!texture) return nullptr;
    texture->Reset();
    texture->SetHideFlags(4);
    texture->SetName(Format("TempBuffer %d", m_CreatedCount).c_str());
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetFormat(format);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthSurfaceRequestFlag(depthRequest);
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    m_Lent.insert(texture->GetInstanceID());
    return texture;
}

void TempRenderTexturePool::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    const int id = texture->GetInstanceID();
    if (m_Lent.erase(id) == 0) {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer", id);
        return;
    }
    m_Free.push_back(FreeEntry{m_Frame, id});
}

void TempRenderTexturePool::Update(int maxAge) {
    ++m_Frame;
    for (auto it = m_Free.begin(); it != m_Free.end();) {
        const int age = m_Frame - it->releaseFrame;
        if (age > maxAge || age < 0) {
            DestroyTexture(it->instanceID);
            it = m_Free.erase(it);
        } else {
            ++it;
        }
    }
}

void TempRenderTexturePool::ReleaseAll() {
    const std::set<int> lent = std::move(m_Lent);
    m_Lent.clear();
    for (int id : lent) DestroyTexture(id);
    const std::list<FreeEntry> free = std::move(m_Free);
    m_Free.clear();
    for (const FreeEntry& entry : free) DestroyTexture(entry.instanceID);
}

void TempRenderTexturePool::SetCameraViewportFunction(CameraViewportFunction function) { s_CameraViewport = function; }

TempRenderTexturePool* GetTempRenderTexturePool() { return s_Pool; }

void CreateTempRenderTexturePool() {
    if (!s_Pool) s_Pool = ORVAN_NEW(TempRenderTexturePool, kMemGfxDevice);
}

void DestroyTempRenderTexturePool() {
    if (!s_Pool) return;
    TempRenderTexturePool* pool = s_Pool;
    s_Pool = nullptr;
    ORVAN_DELETE(pool, kMemGfxDevice);
}
