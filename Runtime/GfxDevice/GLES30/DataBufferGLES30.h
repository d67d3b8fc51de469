#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class DataBufferPoolGLES30;

// What a pooled buffer holds; selects its GL target and usage.
enum DataBufferBinding : uint32_t {
    kDataBufferStaticVertex = 0,
    kDataBufferDynamicVertex = 1,
    kDataBufferTransformFeedback = 2,
    kDataBufferStaticIndex = 3,
    kDataBufferDynamicIndex = 4,
    kDataBufferStaticUniform = 5,
    kDataBufferDynamicUniform = 6,
    kDataBufferBindingCount = 7,
};

// One GL buffer object of the OpenGL ES 3 device. Users never delete it:
// they hand it back with Release, and the pool keeps it until the GPU can
// no longer be reading it. Every call that touches GL binds the buffer to
// its target and binds 0 afterwards.
class DataBufferGLES30 {
public:
    DataBufferGLES30(DataBufferPoolGLES30& pool, int size, uint32_t binding);
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // A draw of this frame or the previous one read it.
    bool IsInUse() const;
    void Allocate(int size, const void* data);
    void Reallocate(int size) { Allocate(size, nullptr); }
    void EnsureStorage(int size);
    void Upload(int offset, int size, const void* data);
    void* Map(int offset, int size, uint32_t access);
    void FlushMappedRange(int offset, int size);
    void Unmap();
    void MarkUsed();
    void MarkUpdated();
    // Back to the pool; the pointer must not be used afterwards.
    void Release();
    // The context that owned the name is gone: nothing is deleted later.
    void ForgetName() { m_Name = 0; }

    uint32_t GetName() const { return m_Name; }
    int GetSize() const { return m_Size; }
    uint32_t GetBinding() const { return m_Binding; }
    uint32_t GetTarget() const { return m_Target; }
    uint32_t GetUsage() const { return m_Usage; }
    bool HasStorage() const { return m_StorageAllocated; }
    uint32_t GetAllocationFrame() const { return m_AllocationFrame; }
    uint32_t GetUpdateFrame() const { return m_UpdateFrame; }
    uint32_t GetUseFrame() const { return m_UseFrame; }

private:
    void BindTarget(uint32_t name) const;

    DataBufferPoolGLES30* m_Pool;
    uint32_t m_Name = 0;
    int m_Size;
    uint32_t m_Binding;
    uint32_t m_Target;
    uint32_t m_Usage;
    bool m_StorageAllocated = false;
    uint32_t m_AllocationFrame = 0;
    uint32_t m_UpdateFrame = 0;
    // A new buffer counts as last read two frames before its creation: not
    // in use, and aged from then.
    uint32_t m_UseFrame = 0;
};

// Every GPU buffer of the OpenGL ES 3 device comes from this process-wide
// pool: requests are served from free buffers of the same binding that are
// at least as large and less than twice as large; released buffers wait
// while the GPU may read them; idle ones are deleted after a while, large
// ones sooner. Frames are counted only by the device's EndFrame.
class DataBufferPoolGLES30 {
public:
    static DataBufferPoolGLES30& Get();

    DataBufferPoolGLES30() = default;
    ~DataBufferPoolGLES30();
    DataBufferPoolGLES30(const DataBufferPoolGLES30&) = delete;
    DataBufferPoolGLES30& operator=(const DataBufferPoolGLES30&) = delete;

    DataBufferGLES30* AcquireBuffer(int size, uint32_t binding);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    void AdvanceFrame();
    // After a context loss: every pending and free buffer is freed without
    // GL calls.
    void DropAll();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount(uint32_t binding) const;
    // Deletes every pending and free buffer (tests, shut-down).
    void DeleteAll();

private:
    void Destroy(DataBufferGLES30* buffer, bool deleteName);

    // The free buffers of one size, the earliest freed first; its storage
    // stays while buffers come and go, so a frame's many short-lived
    // buffers allocate nothing once the pool has grown.
    struct FreeBuffers {
        std::vector<DataBufferGLES30*> buffers;
        size_t first = 0;  // buffers before it were taken
        bool Empty() const { return first == buffers.size(); }
        DataBufferGLES30* Take();
    };
    using FreeList = std::map<int, FreeBuffers>;
    void AddFree(DataBufferGLES30* buffer);

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    FreeList m_Free[kDataBufferBindingCount];
};
