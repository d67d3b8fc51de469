#pragma once
#include <cstdint>
#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Metal/MetalPipeline.h"

// The host's Metal: a device whose textures keep their texels in CPU memory,
// command queues whose buffers present drawables and run their completion
// handlers on a worker thread once committed, and the layer that hands out a
// drawable per frame. Objects are shared (counted) references.
namespace metal {

// The pixel formats the shell and the device use.
enum PixelFormat : uint32_t {
    kPixelFormatInvalid = 0,
    kPixelFormatA8Unorm = 1,
    kPixelFormatR16Unorm = 20,
    kPixelFormatB5G6R5Unorm = 40,
    kPixelFormatABGR4Unorm = 42,
    kPixelFormatRGBA8Unorm = 70,
    kPixelFormatRGBA8Unorm_sRGB = 71,
    kPixelFormatBGRA8Unorm = 80,
    kPixelFormatBGRA8Unorm_sRGB = 81,
    kPixelFormatRGBA16Float = 115,
    kPixelFormatRGBA32Float = 125,
    kPixelFormatPVRTC_RGB_2BPP = 160,
    kPixelFormatPVRTC_RGB_2BPP_sRGB = 161,
    kPixelFormatPVRTC_RGB_4BPP = 162,
    kPixelFormatPVRTC_RGB_4BPP_sRGB = 163,
    kPixelFormatPVRTC_RGBA_2BPP = 164,
    kPixelFormatPVRTC_RGBA_2BPP_sRGB = 165,
    kPixelFormatPVRTC_RGBA_4BPP = 166,
    kPixelFormatPVRTC_RGBA_4BPP_sRGB = 167,
    kPixelFormatEAC_R11Unorm = 170,
    kPixelFormatEAC_R11Snorm = 172,
    kPixelFormatEAC_RG11Unorm = 174,
    kPixelFormatEAC_RG11Snorm = 176,
    kPixelFormatEAC_RGBA8 = 178,
    kPixelFormatEAC_RGBA8_sRGB = 179,
    kPixelFormatETC2_RGB8 = 180,
    kPixelFormatETC2_RGB8_sRGB = 181,
    kPixelFormatETC2_RGB8A1 = 182,
    kPixelFormatETC2_RGB8A1_sRGB = 183,
    kPixelFormatDepth32Float = 252,
    kPixelFormatStencil8 = 253,
};
// Bytes of one sample; 0 for a block-compressed format or one the host does
// not know.
int BytesPerPixel(uint32_t pixelFormat);

// How a format lays its texels out: blocks of blockWidth x blockHeight
// texels of blockBytes each (1 x 1 texel blocks for the uncompressed
// formats), a level at least minimumBlocks blocks on a side. All 0 for a
// format the host does not know.
struct PixelFormatLayout {
    int blockWidth = 0;
    int blockHeight = 0;
    int blockBytes = 0;
    int minimumBlocks = 1;
};
PixelFormatLayout GetPixelFormatLayout(uint32_t pixelFormat);
bool IsCompressedPixelFormat(uint32_t pixelFormat);
// Their regions are written whole, with 0 bytes per row and per image.
bool IsPVRTCPixelFormat(uint32_t pixelFormat);
// Bytes of one row of blocks of a level this wide, and of a whole level.
size_t BytesPerBlockRow(uint32_t pixelFormat, int width);
size_t BytesPerImage(uint32_t pixelFormat, int width, int height);

enum TextureType : uint32_t {
    kTextureType2D = 2,
    kTextureType2DMultisample = 4,
    kTextureTypeCube = 5,
};

struct TextureDescriptor {
    uint32_t textureType = kTextureType2D;
    uint32_t pixelFormat = kPixelFormatBGRA8Unorm;
    int width = 1;
    int height = 1;
    int depth = 1;
    int mipmapLevelCount = 1;
    int sampleCount = 1;
    int arrayLength = 1;

    static TextureDescriptor Texture2D(uint32_t pixelFormat, int width, int height, bool mipmapped);
    static TextureDescriptor TextureCube(uint32_t pixelFormat, int size, bool mipmapped);
};

class Texture {
public:
    explicit Texture(const TextureDescriptor& descriptor);

    uint32_t textureType() const { return m_Descriptor.textureType; }
    uint32_t pixelFormat() const { return m_Descriptor.pixelFormat; }
    int width() const { return m_Descriptor.width; }
    int height() const { return m_Descriptor.height; }
    int sampleCount() const { return m_Descriptor.sampleCount; }
    int mipmapLevelCount() const { return m_Descriptor.mipmapLevelCount; }
    // Six for a cube (its faces), else one.
    int sliceCount() const { return m_Slices; }
    const std::string& label() const { return m_Label; }
    void setLabel(std::string label) { m_Label = std::move(label); }

    // Level 0 of slice 0, every sample of a texel side by side, rows top to
    // bottom.
    std::vector<uint8_t>& bytes() { return m_Images[0]; }
    const std::vector<uint8_t>& bytes() const { return m_Images[0]; }
    int bytesPerRow() const { return m_Descriptor.width * BytesPerPixel(m_Descriptor.pixelFormat) * m_Descriptor.sampleCount; }
    // The bytes of a level of a slice (rows of blocks, top to bottom); empty
    // beyond the counts.
    std::vector<uint8_t>& levelBytes(int level, int slice = 0);
    int levelWidth(int level) const { return std::max(1, m_Descriptor.width >> level); }
    int levelHeight(int level) const { return std::max(1, m_Descriptor.height >> level); }
    // Writes a rectangle of a single-sample level of slice 0; false outside
    // it.
    bool replaceRegion(int level, int x, int y, int width, int height, const void* bytes, int bytesPerRow);
    // Writes a rectangle of a level of a slice; false outside it. A block
    // format's rectangle lies on block edges (or ends at the level's) and
    // its rows are rows of blocks; a PVRTC level is written whole, with
    // bytes per row and per image both 0.
    bool replaceRegion(int level, int slice, int x, int y, int width, int height, const void* bytes, int bytesPerRow,
                       int bytesPerImage);

private:
    TextureDescriptor m_Descriptor;
    std::string m_Label;
    int m_Slices = 1;
    std::vector<std::vector<uint8_t>> m_Images;  // slice by slice, level by level
    std::vector<uint8_t> m_None;
};
using TexturePtr = std::shared_ptr<Texture>;

class Layer;

// The texture a layer lends for one frame.
class Drawable {
public:
    Drawable(std::weak_ptr<Layer> layer, TexturePtr texture) : m_Layer(std::move(layer)), m_Texture(std::move(texture)) {}
    const TexturePtr& texture() const { return m_Texture; }
    std::shared_ptr<Layer> layer() const { return m_Layer.lock(); }
    bool isPresented() const { return m_Presented; }
    // Shows the texture on the layer (the layer's present handler sees it).
    void present();

private:
    std::weak_ptr<Layer> m_Layer;
    TexturePtr m_Texture;
    bool m_Presented = false;
};
using DrawablePtr = std::shared_ptr<Drawable>;

class CommandQueue;

// One frame's work. commit() hands it to the queue's worker, which presents
// the scheduled drawables and then runs the completion handlers, in the
// order they were added, on that worker thread.
class CommandBuffer : public std::enable_shared_from_this<CommandBuffer> {
public:
    enum class Status { NotEnqueued, Committed, Completed };
    using CompletedHandler = std::function<void(CommandBuffer&)>;

    explicit CommandBuffer(std::shared_ptr<CommandQueue> queue) : m_Queue(std::move(queue)) {}

    void presentDrawable(DrawablePtr drawable);
    void addCompletedHandler(CompletedHandler handler);
    void commit();
    // Blocks until the worker has run the handlers (at once when the buffer
    // was never committed).
    void waitUntilCompleted();
    Status status() const;
    const std::vector<DrawablePtr>& scheduledDrawables() const { return m_Drawables; }

private:
    friend class CommandQueue;
    void complete();

    std::shared_ptr<CommandQueue> m_Queue;
    std::vector<DrawablePtr> m_Drawables;
    std::vector<CompletedHandler> m_Handlers;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Completed;
    Status m_Status = Status::NotEnqueued;
};
using CommandBufferPtr = std::shared_ptr<CommandBuffer>;

class Device;

class CommandQueue : public std::enable_shared_from_this<CommandQueue> {
public:
    explicit CommandQueue(std::shared_ptr<Device> device) : m_Device(std::move(device)) {}
    ~CommandQueue();
    CommandBufferPtr commandBuffer();
    std::shared_ptr<Device> device() const { return m_Device; }
    // Waits until every committed buffer has completed.
    void drain();
    // A GPU a few frames behind: a committed buffer completes only once this
    // many later buffers have been committed (or at drain). 0 completes at
    // once.
    void setCompletionLatency(int buffers);

private:
    friend class CommandBuffer;
    void enqueue(CommandBufferPtr buffer);
    struct Worker;
    std::shared_ptr<Device> m_Device;
    std::shared_ptr<Worker> m_Worker;
};
using CommandQueuePtr = std::shared_ptr<CommandQueue>;

class Device : public std::enable_shared_from_this<Device> {
public:
    CommandQueuePtr newCommandQueue();
    // Null for a size of 0 or less, an unknown pixel format, a multisample
    // type with one sample, a block format in a multisample texture, or a
    // cube that is not square or has more than one sample.
    TexturePtr newTexture(const TextureDescriptor& descriptor);
    uint64_t texturesMade() const { return m_TexturesMade; }

    // Null with the error filled while the device is told to fail
    // compilations, or for an empty text.
    LibraryPtr newLibraryWithSource(const std::string& source, Error* error);
    // Null with the error filled for a descriptor Metal would refuse: no
    // vertex function, functions of the wrong stage, a depth or stencil
    // format in a colour attachment, a colour format in the depth or
    // stencil slot, or while the device is told to refuse pipelines.
    RenderPipelineStatePtr newRenderPipelineState(const RenderPipelineDescriptor& descriptor, Error* error);
    DepthStencilStatePtr newDepthStencilState(const DepthStencilDescriptor& descriptor);
    SamplerStatePtr newSamplerState(const SamplerState& descriptor);

    void setFailsCompilation(bool fails) { m_FailsCompilation = fails; }
    void setRefusesPipelines(bool refuses) { m_RefusesPipelines = refuses; }
    uint64_t librariesMade() const { return m_LibrariesMade; }
    uint64_t pipelinesMade() const { return m_PipelinesMade; }

private:
    uint64_t m_TexturesMade = 0;
    uint64_t m_LibrariesMade = 0;
    uint64_t m_PipelinesMade = 0;
    bool m_FailsCompilation = false;
    bool m_RefusesPipelines = false;
};
using DevicePtr = std::shared_ptr<Device>;

// The process's Metal device (made on first use).
DevicePtr CreateSystemDefaultDevice();

// The layer of a Metal view: its properties, and nextDrawable, which makes a
// texture of the drawable size in the layer's pixel format. A test can have
// it answer none.
class Layer : public std::enable_shared_from_this<Layer> {
public:
    using PresentHandler = std::function<void(Layer&, const Texture&)>;

    DevicePtr device() const { return m_Device; }
    void setDevice(DevicePtr device) { m_Device = std::move(device); }
    uint32_t pixelFormat() const { return m_PixelFormat; }
    void setPixelFormat(uint32_t format) { m_PixelFormat = format; }
    int drawableWidth() const { return m_DrawableWidth; }
    int drawableHeight() const { return m_DrawableHeight; }
    void setDrawableSize(int width, int height) {
        m_DrawableWidth = width;
        m_DrawableHeight = height;
    }
    bool presentsWithTransaction() const { return m_PresentsWithTransaction; }
    void setPresentsWithTransaction(bool on) { m_PresentsWithTransaction = on; }
    bool drawsAsynchronously() const { return m_DrawsAsynchronously; }
    void setDrawsAsynchronously(bool on) { m_DrawsAsynchronously = on; }
    bool framebufferOnly() const { return m_FramebufferOnly; }
    void setFramebufferOnly(bool on) { m_FramebufferOnly = on; }
    bool isOpaque() const { return m_Opaque; }
    void setOpaque(bool on) { m_Opaque = on; }
    // Device RGB.
    const float* backgroundColor() const { return m_Background; }
    void setBackgroundColor(float r, float g, float b, float a);

    // Null without a device, a drawable size or while drawables are withheld.
    DrawablePtr nextDrawable();
    void setDrawablesAvailable(bool available) { m_DrawablesAvailable = available; }
    uint64_t presentCount() const { return m_Presents; }
    // Sees every presented drawable, on the thread that presents it.
    void setPresentHandler(PresentHandler handler) { m_PresentHandler = std::move(handler); }

private:
    friend class Drawable;
    void presented(const Texture& texture);

    DevicePtr m_Device;
    uint32_t m_PixelFormat = kPixelFormatBGRA8Unorm;
    int m_DrawableWidth = 0;
    int m_DrawableHeight = 0;
    bool m_PresentsWithTransaction = false;
    bool m_DrawsAsynchronously = false;
    bool m_FramebufferOnly = true;
    bool m_Opaque = true;
    float m_Background[4] = {0, 0, 0, 0};
    bool m_DrawablesAvailable = true;
    uint64_t m_Presents = 0;
    PresentHandler m_PresentHandler;
};
using LayerPtr = std::shared_ptr<Layer>;

}  // namespace metal
