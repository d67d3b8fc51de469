#include "Runtime/Audio/VideoTexture.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Runtime/Audio/CameraCapture.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace {

constexpr uint32_t kOpaqueBlackARGB = 255;

std::vector<BaseVideoTexture*>& VideoTextures() {
    static std::vector<BaseVideoTexture*> textures;
    return textures;
}

CameraCaptureServices s_CaptureServices;
bool s_HasCaptureServices = false;

int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value && result < (1 << 30)) result <<= 1;
    return result;
}

// The pixel count of a width x height buffer, or -1 with the overflow logged.
int64_t CheckedPixelCount(int width, int height) {
    if (height == INT_MAX || width == INT_MAX) {
        ErrorString("integer overflow in addition");
        return -1;
    }
    const int64_t count = int64_t(width) * int64_t(height);
    if (width < 0 || height < 0 || count > INT_MAX / 4) {
        ErrorString("integer overflow in multiplication");
        return -1;
    }
    return count;
}

}  // namespace

void SetCameraCaptureServices(const CameraCaptureServices* services) {
    s_HasCaptureServices = services != nullptr;
    s_CaptureServices = services ? *services : CameraCaptureServices();
}

const CameraCaptureServices* GetCameraCaptureServices() { return s_HasCaptureServices ? &s_CaptureServices : nullptr; }

// --- BaseVideoTexture ---

BaseVideoTexture::BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {
    VideoTextures().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture() {
    BaseVideoTexture::FreePixelBuffer();
    auto& all = VideoTextures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (IsGfxDevicePresent() && m_TexID.IsValid()) GetGfxDevice().DeleteTexture(m_TexID);
}

const std::vector<BaseVideoTexture*>& BaseVideoTexture::GetAll() { return VideoTextures(); }

void BaseVideoTexture::UpdateAll() {
    const std::vector<BaseVideoTexture*> all = VideoTextures();
    for (BaseVideoTexture* texture : all) texture->m_UpdatedThisFrame = false;
    for (BaseVideoTexture* texture : all)
        if (texture->IsPlaying()) texture->Update();
}

void BaseVideoTexture::PauseAll() {
    const std::vector<BaseVideoTexture*> all = VideoTextures();
    for (BaseVideoTexture* texture : all) texture->Pause();
}

void BaseVideoTexture::StopAll() {
    const std::vector<BaseVideoTexture*> all = VideoTextures();
    for (BaseVideoTexture* texture : all) {
        texture->Stop();
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
}

void BaseVideoTexture::FreePixelBuffer() {
    delete[] m_PixelBuffer;
    m_PixelBuffer = nullptr;
}

void BaseVideoTexture::InitStorage(int width, int height) {
    m_VideoWidth = width;
    m_VideoHeight = height;
    const int npot = GetGraphicsCaps().npotTextures;
    if (npot != 0) {
        m_TextureWidth = width;
        m_TextureHeight = height;
    } else {
        m_TextureWidth = NextPowerOfTwo(width);
        m_TextureHeight = NextPowerOfTwo(height);
    }
    m_BufferWidth = int(std::min<int64_t>(int64_t(width) + 1, m_TextureWidth));
    m_BufferHeight = int(std::min<int64_t>(int64_t(height) + 1, m_TextureHeight));
    if (m_Readable) {
        FreePixelBuffer();
        const int64_t count = CheckedPixelCount(m_BufferWidth, m_BufferHeight);
        if (count < 0) return;  // neither buffer nor device texture
        m_PixelBuffer = new uint32_t[size_t(std::max<int64_t>(count, 1))];
        std::fill_n(m_PixelBuffer, size_t(count), kOpaqueBlackARGB);
    }
    CreateDeviceTexture();
}

void BaseVideoTexture::ApplySamplerSettings(int colorSpace) {
    (void)colorSpace;  // the device takes the colour space with the pixels
    if (!IsGfxDevicePresent()) return;
    GetGfxDevice().SetTextureParams(GetUnderlyingTextureID(), kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false);
}

void BaseVideoTexture::CreateDeviceTexture() {
    if (m_Readable) {
        if (m_PixelBuffer && m_BufferWidth == m_TextureWidth && m_BufferHeight == m_TextureHeight) {
            UploadPixels(m_PixelBuffer);
        } else {
            std::vector<uint32_t> black(size_t(m_TextureWidth) * size_t(m_TextureHeight), kOpaqueBlackARGB);
            UploadPixels(black.data());
        }
        m_UpdatedThisFrame = true;
    }
    ApplySamplerSettings(GetColorSpaceArgument());
    m_UVScale = Vector2f(m_TextureWidth > 0 ? float(m_VideoWidth) / float(m_TextureWidth) : 1.f,
                         m_TextureHeight > 0 ? float(m_VideoHeight) / float(m_TextureHeight) : 1.f);
    NotifyUVScaleChanged();
}

void BaseVideoTexture::UploadPixels(const uint32_t* pixels) {
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    const TextureID id = GetUnderlyingTextureID();
    device.DeleteTexture(id);
    const int size = m_TextureWidth * m_TextureHeight * 4;
    device.UploadTexture2D(id, kTexDim2D, reinterpret_cast<const uint8_t*>(pixels), size, m_TextureWidth,
                           m_TextureHeight, GetBufferFormat(), 1, 1u, 0, kTexUsageNone,
                           TextureColorSpace(GetColorSpaceArgument()));
}

bool BaseVideoTexture::ExtractImage(ImageReference* image, int) {
    uint32_t* pixels = GetPixelBuffer();
    if (!pixels || !image) return false;
    ImageReference view(m_VideoWidth, m_VideoHeight, m_BufferWidth * 4, GetBufferFormat(), pixels);
    image->BlitImage(view);
    return true;
}

void BaseVideoTexture::SetBufferAndTextureToVideoSize() {
    m_BufferWidth = m_TextureWidth = m_VideoWidth;
    m_BufferHeight = m_TextureHeight = m_VideoHeight;
}

void BaseVideoTexture::ReplacePixelBuffer() {
    FreePixelBuffer();
    m_PixelBuffer = new uint32_t[size_t(std::max(1, m_BufferWidth * m_BufferHeight))];
}

// --- WebCamTexture ---

WebCamTexture::WebCamTexture(MemoryLabel label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture() {
    WebCamTexture::Stop();
    delete m_Capture;
    m_Capture = nullptr;
}

template <class TransferFunction>
void WebCamTexture::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
}

ORVAN_DEFINE_TRANSFER(WebCamTexture)
ORVAN_INSTANTIATE_TRANSFER(WebCamTexture)
ORVAN_DEFINE_OBJECT_PRODUCE(WebCamTexture)

std::vector<WebCamDevice> WebCamTexture::GetDevices() {
    std::vector<WebCamDevice> devices;
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    if (!capture || !capture->enumerateDevices) return devices;
    capture->enumerateDevices(&devices, [](void* list, const char* name, bool front) {
        auto& listed = *static_cast<std::vector<WebCamDevice>*>(list);
        std::string unique = name ? name : "";
        int counter = 1;
        auto taken = [&](const std::string& candidate) {
            return std::any_of(listed.begin(), listed.end(),
                               [&](const WebCamDevice& device) { return device.name == candidate; });
        };
        while (taken(unique)) unique += " " + std::to_string(counter++);
        listed.push_back(WebCamDevice{unique, front});
    });
    return devices;
}

int WebCamTexture::FindDevice(const std::string& name) {
    const std::vector<WebCamDevice> devices = GetDevices();
    if (!name.empty()) {
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].name == name) return int(i);
        ErrorString(("Cannot find webcam device " + name + ".").c_str());
        return -1;
    }
    if (!devices.empty()) return 0;
    ErrorString(
        "No available webcams are found. Either there is no webcam connected, or they are all in use by other "
        "applications (like Skype).");
    return -1;
}

void WebCamTexture::Play() {
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    if (!m_Capturing) CreateCapture();
    if (m_Capturing && m_Capture && capture && capture->start) capture->start(m_Capture->controller);
    m_Playing = true;
}

void WebCamTexture::CreateCapture() {
    m_Readable = false;
    const int index = FindDevice(m_DeviceName);
    if (index < 0) return;
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    delete m_Capture;
    m_Capture = new CaptureRecord();
    m_Capture->textureID = GetUnderlyingTextureID();
    m_Capture->controller = capture && capture->create
                                ? capture->create(index, m_RequestedWidth, m_RequestedHeight, int(m_RequestedFPS),
                                                  m_Capture)
                                : nullptr;
    m_Capturing = m_Capture->controller != nullptr;
    if (!m_Capturing) {
        WebCamTexture::Stop();
        delete m_Capture;  // nothing came of it
        m_Capture = nullptr;
    } else if (IsGfxDevicePresent() && GetGfxDevice().GetRenderer() == kGfxRendererMetal) {
        // On Metal the texture shows the device's placeholder until the first
        // camera frame replaces it.
        GetGfxDevice().SetMetalPlaceholderTexture(m_Capture->textureID);
    }
}

void WebCamTexture::OnNewFrame(intptr_t nativeTexture, void* record) {
    auto* capture = static_cast<CaptureRecord*>(record);
    if (!capture) return;
    capture->nativeTexture = nativeTexture;
    capture->newFrame = true;
    capture->pixelsRead = false;
    if (IsGfxDevicePresent()) GetGfxDevice().RegisterNativeTexture(capture->textureID, nativeTexture);
}

void WebCamTexture::Update() {
    if (!m_Capturing || !m_Capture || !m_Capture->newFrame) return;
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    int width = 0, height = 0;
    if (capture && capture->getExtents) capture->getExtents(m_Capture->controller, &width, &height);
    SetVideoSize(width, height);
    if (m_BufferWidth == 0 || m_BufferHeight == 0) SetBufferAndTextureToVideoSize();
    if (IsGfxDevicePresent() && GetGfxDevice().GetRenderer() != kGfxRendererMetal) {
        GfxDevice& device = GetGfxDevice();
        device.SetTexture(kShaderFragment, 0, 0, GetUnderlyingTextureID(), kTexDim2D, INFINITY);
        ApplySamplerSettings(0);
    }
    m_UpdatedThisFrame = true;
    m_Capture->newFrame = false;
}

uint32_t* WebCamTexture::GetPixelBuffer() {
    if (!m_Capture) return m_PixelBuffer;
    if (m_Capture->pixelsRead) return m_PixelBuffer;
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    int width = 0, height = 0;
    if (capture && capture->getExtents) capture->getExtents(m_Capture->controller, &width, &height);
    SetVideoSize(width, height);
    if (!m_PixelBuffer || m_BufferWidth != width || m_BufferHeight != height) {
        SetBufferAndTextureToVideoSize();
        ReplacePixelBuffer();
    }
    if (capture && capture->readToMemory && width > 0 && height > 0)
        capture->readToMemory(m_Capture->controller, m_PixelBuffer, width, height);
    m_Capture->pixelsRead = true;
    return m_PixelBuffer;
}

void WebCamTexture::Pause() {
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    if (m_Capturing && m_Capture && capture && capture->pause) capture->pause(m_Capture->controller);
    m_Playing = false;
}

void WebCamTexture::Stop() {
    if (m_Capturing) {
        const CameraCaptureServices* capture = GetCameraCaptureServices();
        if (m_Capture && capture && capture->stop) capture->stop(m_Capture->controller);
        delete m_Capture;
        m_Capture = nullptr;
        m_Capturing = false;
        FreePixelBuffer();
    }
    m_Playing = false;
}

int WebCamTexture::GetVideoRotationDeg() const {
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    if (!m_Capturing || !m_Capture || !capture || !capture->videoRotationDeg) return 0;
    return capture->videoRotationDeg(m_Capture->controller);
}

bool WebCamTexture::IsVerticallyMirrored() const {
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    if (!m_Capturing || !m_Capture || !capture || !capture->isVerticallyMirrored) return false;
    return capture->isVerticallyMirrored(m_Capture->controller);
}

bool WebCamTexture::CanChangeReadable(bool readable) const {
    if (m_Playing) {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    if (readable) return true;
    const CameraCaptureServices* capture = GetCameraCaptureServices();
    if (capture && capture->isTextureCacheSupported && capture->isTextureCacheSupported()) return true;
    WarningString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}
