#include "Platform/Metal/MetalTypes.h"

#include <cstring>
#include <deque>
#include <thread>

namespace metal {

int BytesPerPixel(uint32_t pixelFormat) {
    switch (pixelFormat) {
        case kPixelFormatA8Unorm: return 1;
        case kPixelFormatRGBA8Unorm:
        case kPixelFormatRGBA8Unorm_sRGB:
        case kPixelFormatBGRA8Unorm_sRGB:
        case kPixelFormatBGRA8Unorm: return 4;
        case kPixelFormatDepth32Float: return 4;
        case kPixelFormatStencil8: return 1;
        default: return 0;
    }
}

TextureDescriptor TextureDescriptor::Texture2D(uint32_t pixelFormat, int width, int height, bool mipmapped) {
    TextureDescriptor d;
    d.pixelFormat = pixelFormat;
    d.width = width;
    d.height = height;
    if (mipmapped) {
        int levels = 1;
        for (int size = width > height ? width : height; size > 1; size /= 2) ++levels;
        d.mipmapLevelCount = levels;
    }
    return d;
}

Texture::Texture(const TextureDescriptor& descriptor) : m_Descriptor(descriptor) {
    m_Bytes.assign(size_t(bytesPerRow()) * size_t(descriptor.height), 0);
    for (int level = 1; level < descriptor.mipmapLevelCount; ++level)
        m_Levels.emplace_back(size_t(levelWidth(level)) * size_t(levelHeight(level)) * size_t(BytesPerPixel(descriptor.pixelFormat)), 0);
}

std::vector<uint8_t>& Texture::levelBytes(int level) {
    if (level == 0) return m_Bytes;
    if (level < 0 || level > int(m_Levels.size())) {
        m_None.clear();
        return m_None;
    }
    return m_Levels[size_t(level - 1)];
}

bool Texture::replaceRegion(int level, int x, int y, int width, int height, const void* bytes, int rowBytes) {
    const int pixel = BytesPerPixel(pixelFormat());
    if (!bytes || pixel == 0 || sampleCount() != 1 || level < 0 || level >= mipmapLevelCount()) return false;
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > levelWidth(level) || y + height > levelHeight(level))
        return false;
    std::vector<uint8_t>& target = levelBytes(level);
    const size_t row = size_t(levelWidth(level)) * size_t(pixel);
    for (int r = 0; r < height; ++r)
        std::memcpy(&target[size_t(y + r) * row + size_t(x) * size_t(pixel)],
                    static_cast<const uint8_t*>(bytes) + size_t(r) * size_t(rowBytes), size_t(width) * size_t(pixel));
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
    if (descriptor.width <= 0 || descriptor.height <= 0 || BytesPerPixel(descriptor.pixelFormat) == 0) return nullptr;
    if (descriptor.textureType != kTextureType2D && descriptor.textureType != kTextureType2DMultisample) return nullptr;
    if (descriptor.textureType == kTextureType2DMultisample && descriptor.sampleCount < 2) return nullptr;
    if (descriptor.textureType == kTextureType2D && descriptor.sampleCount != 1) return nullptr;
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
