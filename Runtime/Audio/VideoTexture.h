#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Graphics/Texture.h"

// A texture whose pixels change frame by frame from an outside source: the
// video and texture sizes, an optional CPU pixel buffer, the playing state
// and the per-frame updated flag. Every live one is listed, so that the
// audio module can update, pause and stop them all. Not registered: reports
// Texture's class ID.
class BaseVideoTexture : public Texture {
public:
    BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    virtual void InitStorage(int width, int height);
    virtual void FreePixelBuffer();
    virtual uint32_t* GetPixelBuffer() { return m_PixelBuffer; }
    virtual void Update() = 0;
    virtual void Play() { m_Playing = true; }
    virtual void Pause() { m_Playing = false; }
    virtual void Stop() { m_Playing = false; }
    virtual bool IsPlaying() const { return m_Playing; }
    virtual void Suspend() {}
    virtual void Resume() {}
    virtual int GetVideoRotationDeg() const { return 0; }
    virtual bool IsVerticallyMirrored() const { return false; }
    virtual TextureFormat GetBufferFormat() const { return kTexFormatARGB32; }
    // Only answers; changes nothing.
    virtual bool CanChangeReadable(bool readable) const { return readable; }

    TextureDimension GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageReference* image, int imageIndex = 0) override;
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    int GetGLWidth() const override { return m_TextureWidth; }
    int GetGLHeight() const override { return m_TextureHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}
    int64_t GetRuntimeMemorySize() const { return int64_t(m_TextureWidth) * m_TextureHeight * 4; }

    int GetVideoWidth() const { return m_VideoWidth; }
    int GetVideoHeight() const { return m_VideoHeight; }
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetBufferWidth() const { return m_BufferWidth; }
    int GetBufferHeight() const { return m_BufferHeight; }
    bool IsReadable() const { return m_Readable; }
    void SetReadable(bool readable) { m_Readable = readable; }
    bool DidUpdateThisFrame() const { return m_UpdatedThisFrame; }

    // The audio module's video operations over every live video texture.
    static void UpdateAll();
    static void PauseAll();
    static void StopAll();
    static const std::vector<BaseVideoTexture*>& GetAll();

protected:
    void CreateDeviceTexture();
    void UploadPixels(const uint32_t* pixels);
    // The sampler settings of a video texture, with the colour space given.
    void ApplySamplerSettings(int colorSpace);
    void SetVideoSize(int width, int height) {
        m_VideoWidth = width;
        m_VideoHeight = height;
    }
    // Buffer and texture both of the video size.
    void SetBufferAndTextureToVideoSize();
    // A buffer of the buffer size, replacing the old one.
    void ReplacePixelBuffer();

    uint32_t* m_PixelBuffer = nullptr;
    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_TextureWidth = 16;
    int m_TextureHeight = 16;
    int m_BufferWidth = 0;
    int m_BufferHeight = 0;
    bool m_Playing = false;
    bool m_UpdatedThisFrame = false;
    bool m_Readable = true;
};

// A video texture fed by one of the device's cameras. Not registered.
class BaseWebCamTexture : public BaseVideoTexture {
public:
    using BaseVideoTexture::BaseVideoTexture;
    const std::string& GetDevice() const { return m_DeviceName; }
    void SetDevice(const std::string& name) { m_DeviceName = name; }

protected:
    std::string m_DeviceName;
};

// A camera as the device lists it.
struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

// The picture of one camera (class 158), bound to the platform's frame
// textures so that frames reach the GPU without passing through the CPU; a
// CPU copy is made only when the pixels are asked for.
class WebCamTexture : public BaseWebCamTexture {
    ORVAN_DECLARE_OBJECT_CLASS(WebCamTexture, BaseWebCamTexture)
    ORVAN_DECLARE_TRANSFER

public:
    WebCamTexture(MemoryLabel label, ObjectCreationMode mode);
    ~WebCamTexture() override;

    uint32_t* GetPixelBuffer() override;
    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationDeg() const override;
    bool IsVerticallyMirrored() const override;
    TextureFormat GetBufferFormat() const override { return kTexFormatBGRA32; }
    bool CanChangeReadable(bool readable) const override;
    virtual bool IsCapturing() const { return m_Capturing; }

    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }

    // The cameras, each name made unique (" 1", " 2", ... appended while
    // taken), in enumeration order.
    static std::vector<WebCamDevice> GetDevices();
    // The index of the camera of that name (an empty name: the first), or
    // -1 with the error logged.
    static int FindDevice(const std::string& name);
    // From the capture layer, for every camera frame.
    static void OnNewFrame(intptr_t nativeTexture, void* record);

private:
    struct CaptureRecord {
        void* controller = nullptr;
        intptr_t nativeTexture = 0;
        TextureID textureID;
        bool newFrame = false;
        bool pixelsRead = false;
    };

    void CreateCapture();

    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.f;
    bool m_Capturing = false;
    CaptureRecord* m_Capture = nullptr;
};
