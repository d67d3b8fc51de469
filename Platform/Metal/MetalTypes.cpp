#include "Platform/Metal/MetalTypes.h"

#include <cstring>
#include <deque>
#include <thread>

namespace metal {

int BytesPerPixel(uint32_t pixelFormat) {
    switch (pixelFormat) {
        case kPixelFormatA8Unorm: return 1;
        case kPixelFormatR16Unorm:
        case kPixelFormatB5G6R5Unorm:
        case kPixelFormatABGR4Unorm: return 2;
        case kPixelFormatRGBA8Unorm:
        case kPixelFormatRGBA8Unorm_sRGB:
        case kPixelFormatBGRA8Unorm_sRGB:
        case kPixelFormatBGRA8Unorm: return 4;
        case kPixelFormatRGBA16Float: return 8;
        case kPixelFormatRGBA32Float: return 16;
        case kPixelFormatDepth32Float: return 4;
        case kPixelFormatStencil8: return 1;
        default: return 0;
    }
}

PixelFormatLayout GetPixelFormatLayout(uint32_t pixelFormat) {
    switch (pixelFormat) {
        // PVRTC: 64-bit blocks of 8 x 4 texels at 2 bits, 4 x 4 at 4 bits,
        // and never fewer than 2 x 2 blocks.
        case kPixelFormatPVRTC_RGB_2BPP:
        case kPixelFormatPVRTC_RGB_2BPP_sRGB:
        case kPixelFormatPVRTC_RGBA_2BPP:
        case kPixelFormatPVRTC_RGBA_2BPP_sRGB: return {8, 4, 8, 2};
        case kPixelFormatPVRTC_RGB_4BPP:
        case kPixelFormatPVRTC_RGB_4BPP_sRGB:
        case kPixelFormatPVRTC_RGBA_4BPP:
        case kPixelFormatPVRTC_RGBA_4BPP_sRGB: return {4, 4, 8, 2};
        case kPixelFormatEAC_R11Unorm:
        case kPixelFormatEAC_R11Snorm:
        case kPixelFormatETC2_RGB8:
        case kPixelFormatETC2_RGB8_sRGB:
        case kPixelFormatETC2_RGB8A1:
        case kPixelFormatETC2_RGB8A1_sRGB: return {4, 4, 8, 1};
        case kPixelFormatEAC_RG11Unorm:
        case kPixelFormatEAC_RG11Snorm:
        case kPixelFormatEAC_RGBA8:
        case kPixelFormatEAC_RGBA8_sRGB: return {4, 4, 16, 1};
        default: {
            const int pixel = BytesPerPixel(pixelFormat);
            return pixel ? PixelFormatLayout{1, 1, pixel, 1} : PixelFormatLayout{};
        }
    }
}

bool IsCompressedPixelFormat(uint32_t pixelFormat) { return GetPixelFormatLayout(pixelFormat).blockWidth > 1; }

bool IsPVRTCPixelFormat(uint32_t pixelFormat) {
    return pixelFormat >= kPixelFormatPVRTC_RGB_2BPP && pixelFormat <= kPixelFormatPVRTC_RGBA_4BPP_sRGB;
}

namespace {
int BlocksAcross(const PixelFormatLayout& layout, int texels, int blockSide) {
    return std::max((std::max(texels, 0) + blockSide - 1) / blockSide, layout.minimumBlocks);
}
}  // namespace

size_t BytesPerBlockRow(uint32_t pixelFormat, int width) {
    const PixelFormatLayout layout = GetPixelFormatLayout(pixelFormat);
    if (!layout.blockBytes) return 0;
    return size_t(BlocksAcross(layout, width, layout.blockWidth)) * size_t(layout.blockBytes);
}

size_t BytesPerImage(uint32_t pixelFormat, int width, int height) {
    const PixelFormatLayout layout = GetPixelFormatLayout(pixelFormat);
    if (!layout.blockBytes) return 0;
    return BytesPerBlockRow(pixelFormat, width) * size_t(BlocksAcross(layout, height, layout.blockHeight));
}

namespace {
int FullChain(int width, int height) {
    int levels = 1;
    for (int size = width > height ? width : height; size > 1; size /= 2) ++levels;
    return levels;
}
}  // namespace

TextureDescriptor TextureDescriptor::Texture2D(uint32_t pixelFormat, int width, int height, bool mipmapped) {
    TextureDescriptor d;
    d.pixelFormat = pixelFormat;
    d.width = width;
    d.height = height;
    if (mipmapped) d.mipmapLevelCount = FullChain(width, height);
    return d;
}

TextureDescriptor TextureDescriptor::TextureCube(uint32_t pixelFormat, int size, bool mipmapped) {
    TextureDescriptor d = Texture2D(pixelFormat, size, size, mipmapped);
    d.textureType = kTextureTypeCube;
    return d;
}

Texture::Texture(const TextureDescriptor& descriptor)
    : m_Descriptor(descriptor), m_Slices(descriptor.textureType == kTextureTypeCube ? 6 : 1) {
    const int levels = std::max(descriptor.mipmapLevelCount, 1);
    m_Descriptor.mipmapLevelCount = levels;
    for (int slice = 0; slice < m_Slices; ++slice)
        for (int level = 0; level < levels; ++level) {
            size_t size = BytesPerImage(descriptor.pixelFormat, levelWidth(level), levelHeight(level));
            if (level == 0 && !IsCompressedPixelFormat(descriptor.pixelFormat))
                size = size_t(bytesPerRow()) * size_t(descriptor.height);
            m_Images.emplace_back(size, 0);
        }
}

std::vector<uint8_t>& Texture::levelBytes(int level, int slice) {
    if (level < 0 || level >= mipmapLevelCount() || slice < 0 || slice >= m_Slices) {
        m_None.clear();
        return m_None;
    }
    return m_Images[size_t(slice) * size_t(mipmapLevelCount()) + size_t(level)];
}

bool Texture::replaceRegion(int level, int x, int y, int width, int height, const void* bytes, int rowBytes) {
    return replaceRegion(level, 0, x, y, width, height, bytes, rowBytes, 0);
}

bool Texture::replaceRegion(int level, int slice, int x, int y, int width, int height, const void* bytes,
                            int rowBytes, int imageBytes) {
    const PixelFormatLayout layout = GetPixelFormatLayout(pixelFormat());
    if (!bytes || layout.blockBytes == 0 || sampleCount() != 1 || level < 0 || level >= mipmapLevelCount() ||
        slice < 0 || slice >= m_Slices)
        return false;
    const int levelW = levelWidth(level), levelH = levelHeight(level);
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > levelW || y + height > levelH) return false;
    std::vector<uint8_t>& target = levelBytes(level, slice);
    if (IsPVRTCPixelFormat(pixelFormat())) {
        if (rowBytes != 0 || imageBytes != 0 || x != 0 || y != 0 || width != levelW || height != levelH) return false;
        std::memcpy(target.data(), bytes, target.size());
        return true;
    }
    // Rectangles of whole blocks; a block format's last row or column of
    // blocks may hang over the level's edge.
    const int bw = layout.blockWidth, bh = layout.blockHeight;
    if (x % bw || y % bh || (width % bw && x + width != levelW) || (height % bh && y + height != levelH)) return false;
    const size_t rowLength = size_t((width + bw - 1) / bw) * size_t(layout.blockBytes);
    if (rowBytes < 0 || size_t(rowBytes) < rowLength) return false;
    const size_t row = BytesPerBlockRow(pixelFormat(), levelW);
    const int rows = (height + bh - 1) / bh;
    for (int r = 0; r < rows; ++r)
        std::memcpy(&target[size_t(y / bh + r) * row + size_t(x / bw) * size_t(layout.blockBytes)],
                    static_cast<const uint8_t*>(bytes) + size_t(r) * size_t(rowBytes), rowLength);
    return true;
}

// --- Drawables and layers

void Drawable::present() {
    if (m_Presented) return;
    m_Presented = true;
    if (std::shared_ptr<Layer> layer = m_Layer.lock()) layer->presented(*m_Texture);
}

void Layer::setBackgroundColor(float r, float g, float b, float a) {
    m_Background[0] = r;
    m_Background[1] = g;
    m_Background[2] = b;
    m_Background[3] = a;
}

DrawablePtr Layer::nextDrawable() {
    if (!m_Device || !m_DrawablesAvailable || m_DrawableWidth <= 0 || m_DrawableHeight <= 0) return nullptr;
    TexturePtr texture =
        m_Device->newTexture(TextureDescriptor::Texture2D(m_PixelFormat, m_DrawableWidth, m_DrawableHeight, false));
    if (!texture) return nullptr;
    return std::make_shared<Drawable>(weak_from_this(), std::move(texture));
}

void Layer::presented(const Texture& texture) {
    ++m_Presents;
    if (m_PresentHandler) m_PresentHandler(*this, texture);
}

// --- Devices

TexturePtr Device::newTexture(const TextureDescriptor& descriptor) {
    if (descriptor.width <= 0 || descriptor.height <= 0 || GetPixelFormatLayout(descriptor.pixelFormat).blockBytes == 0)
        return nullptr;
    switch (descriptor.textureType) {
        case kTextureType2D:
            if (descriptor.sampleCount != 1) return nullptr;
            break;
        case kTextureType2DMultisample:
            if (descriptor.sampleCount < 2 || IsCompressedPixelFormat(descriptor.pixelFormat)) return nullptr;
            break;
        case kTextureTypeCube:
            if (descriptor.sampleCount != 1 || descriptor.width != descriptor.height) return nullptr;
            break;
        default: return nullptr;
    }
    ++m_TexturesMade;
    return std::make_shared<Texture>(descriptor);
}

CommandQueuePtr Device::newCommandQueue() { return std::make_shared<CommandQueue>(shared_from_this()); }

DevicePtr CreateSystemDefaultDevice() {
    static DevicePtr device = std::make_shared<Device>();
    return device;
}

// --- Command queues: one worker thread each, started with the first commit.

struct CommandQueue::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<CommandBufferPtr> pending;
    bool busy = false;
    bool quit = false;
    int latency = 0;
    int draining = 0;
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] {
                return quit || (!pending.empty() && (draining > 0 || int(pending.size()) > latency));
            });
            if (pending.empty()) break;
            CommandBufferPtr buffer = std::move(pending.front());
            pending.pop_front();
            busy = true;
            lock.unlock();
            buffer->complete();
            buffer.reset();
            lock.lock();
            busy = false;
            if (pending.empty()) idle.notify_all();
        }
    }
};

CommandQueue::~CommandQueue() {
    if (!m_Worker) return;
    {
        std::lock_guard<std::mutex> lock(m_Worker->mutex);
        m_Worker->quit = true;
    }
    m_Worker->wake.notify_all();
    if (m_Worker->thread.joinable()) {
        if (m_Worker->thread.get_id() == std::this_thread::get_id())
            m_Worker->thread.detach();
        else
            m_Worker->thread.join();
    }
}

CommandBufferPtr CommandQueue::commandBuffer() { return std::make_shared<CommandBuffer>(shared_from_this()); }

void CommandQueue::enqueue(CommandBufferPtr buffer) {
    if (!m_Worker) {
        m_Worker = std::make_shared<Worker>();
        // The thread keeps its worker: the last buffer may release the queue
        // on that very thread.
        m_Worker->thread = std::thread([worker = m_Worker] { worker->run(); });
    }
    {
        std::lock_guard<std::mutex> lock(m_Worker->mutex);
        m_Worker->pending.push_back(std::move(buffer));
    }
    m_Worker->wake.notify_one();
}

void CommandQueue::drain() {
    if (!m_Worker) return;
    std::unique_lock<std::mutex> lock(m_Worker->mutex);
    ++m_Worker->draining;
    m_Worker->wake.notify_one();
    m_Worker->idle.wait(lock, [&] { return m_Worker->pending.empty() && !m_Worker->busy; });
    --m_Worker->draining;
}

void CommandQueue::setCompletionLatency(int buffers) {
    if (!m_Worker) {
        m_Worker = std::make_shared<Worker>();
        m_Worker->thread = std::thread([worker = m_Worker] { worker->run(); });
    }
    {
        std::lock_guard<std::mutex> lock(m_Worker->mutex);
        m_Worker->latency = buffers > 0 ? buffers : 0;
    }
    m_Worker->wake.notify_one();
}

// --- Command buffers

void CommandBuffer::presentDrawable(DrawablePtr drawable) {
    if (drawable) m_Drawables.push_back(std::move(drawable));
}

void CommandBuffer::addCompletedHandler(CompletedHandler handler) {
    if (handler) m_Handlers.push_back(std::move(handler));
}

void CommandBuffer::commit() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Status != Status::NotEnqueued) return;
        m_Status = Status::Committed;
    }
    m_Queue->enqueue(shared_from_this());
}

void CommandBuffer::complete() {
    for (const DrawablePtr& drawable : m_Drawables) drawable->present();
    for (const CompletedHandler& handler : m_Handlers) handler(*this);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Status = Status::Completed;
    }
    m_Completed.notify_all();
}

void CommandBuffer::waitUntilCompleted() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Completed.wait(lock, [&] { return m_Status != Status::Committed; });
}

CommandBuffer::Status CommandBuffer::status() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Status;
}

}  // namespace metal
