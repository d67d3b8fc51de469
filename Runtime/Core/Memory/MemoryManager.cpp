#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/OrvanDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "Runtime/Core/Memory/TempString.h"
#include "Runtime/Core/Threads/Thread.h"

namespace {
using FallbackHeap = DynamicHeapAllocator<LowLevelAllocator>;
using DefaultAllocator = OrvanDefaultAllocator<LowLevelAllocator>;
using ThreadAllocator = TLSAllocator<StackAllocator>;

constexpr size_t kMainThreadStackSize = 524288;
constexpr size_t kThreadStackSize = 65536;
constexpr size_t kFallbackPoolSize = 1048576;
constexpr size_t kReportReserve = 30720;

// The static reserve: the manager and the allocators it builds itself,
// placed by advancing a cursor. None of them ever comes from the heap, and
// none is ever freed.
constexpr size_t kSlot = 64;
constexpr size_t SlotSize(size_t bytes) { return (bytes + kSlot - 1) & ~(kSlot - 1); }
constexpr size_t kReserveSize = SlotSize(sizeof(MemoryManager)) + SlotSize(sizeof(FallbackHeap)) +
                                SlotSize(sizeof(ThreadAllocator)) + 4 * SlotSize(sizeof(DefaultAllocator)) +
                                SlotSize(sizeof(IphoneNewLabelAllocator));
alignas(kSlot) unsigned char g_Reserve[kReserveSize];
size_t g_ReserveCursor = 0;

template <class T, class... Args>
T* PlaceInReserve(Args&&... args) {
    static_assert(alignof(T) <= kSlot, "reserve slots are 64-byte aligned");
    size_t bytes = SlotSize(sizeof(T));
    if (g_ReserveCursor + bytes > kReserveSize) {
        // A programming error with no heap to report through.
        std::fputs("MemoryManager: static allocator reserve overrun\n", stderr);
        std::abort();
    }
    void* at = g_Reserve + g_ReserveCursor;
    g_ReserveCursor += bytes;
    return ::new (at) T(std::forward<Args>(args)...);
}

// Set while this thread builds an out-of-memory report, so that a failure
// inside the report does not report again.
thread_local bool t_Reporting = false;
}  // namespace

// Made on first use, which may come from several threads at once when no
// allocation of the process's start-up came first.
MemoryManager& GetMemoryManager() {
    static MemoryManager* const manager = [] {
        InitializeMemoryLabels();
        return PlaceInReserve<MemoryManager>();
    }();
    return *manager;
}

MemoryManager::MemoryManager() {
    m_FallbackHeap = PlaceInReserve<FallbackHeap>(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), m_FallbackHeap);
}

BaseAllocator* MemoryManager::GetFallbackHeap() const { return m_FallbackHeap; }

BaseAllocator* MemoryManager::GetAllocator(int index) const {
    return index >= 0 && index < m_AllocatorCount ? m_Allocators[index] : nullptr;
}

bool MemoryManager::IsCurrentThreadAttached() const {
    return ThreadAllocator::GetCurrentThreadAllocator() != nullptr;
}

void MemoryManager::AddAllocator(BaseAllocator* allocator) {
    if (m_AllocatorCount.load() >= kMaxAllocators) {
        std::fputs("MemoryManager: too many allocators\n", stderr);
        std::abort();
    }
    // Entered before it is counted: a reader on another thread never walks
    // into an empty slot.
    int32_t n = m_AllocatorCount.load();
    m_Allocators[n] = allocator;
    m_AllocatorCount.store(n + 1);
}

void MemoryManager::InitializeDefaultAllocators() {
    if (m_DefaultsCreated) return;  // built once; the reserve holds one set
    m_TLSAllocator = PlaceInReserve<ThreadAllocator>("ALLOC_TEMP_THREAD");

    BaseAllocator* defaultAllocator = PlaceInReserve<DefaultAllocator>("ALLOC_DEFAULT");
    AddAllocator(defaultAllocator);
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), defaultAllocator);
    m_LabelAllocators[kMemTempAlloc] = m_TLSAllocator.load();
    m_LabelAllocators[kMemStaticString] = m_FallbackHeap;

    BaseAllocator* newDelete = PlaceInReserve<IphoneNewLabelAllocator>();
    AddAllocator(newDelete);
    m_LabelAllocators[kMemNewDelete] = newDelete;

    BaseAllocator* gameObject = PlaceInReserve<DefaultAllocator>("ALLOC_GAMEOBJECT");
    AddAllocator(gameObject);
    BaseAllocator* gfx = PlaceInReserve<DefaultAllocator>("ALLOC_GFX");
    AddAllocator(gfx);
    BaseAllocator* profiler = PlaceInReserve<DefaultAllocator>("ALLOC_PROFILER");
    AddAllocator(profiler);

    for (MemoryLabel l : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                          kMemBatchedGeometry, kMemTexture})
        m_LabelAllocators[l] = gfx;
    m_LabelAllocators[kMemBaseObject] = gameObject;
    for (MemoryLabel l : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString}) m_LabelAllocators[l] = profiler;

    m_DefaultsCreated = true;
    m_RoutingActive = true;
}

void MemoryManager::AttachThread(size_t stackSize) {
    MutexLock lock(m_AttachMutex);
    size_t size = kThreadStackSize;
    if (Thread::IsMainThread() && !m_DefaultsCreated) {
        InitializeDefaultAllocators();
        size = kMainThreadStackSize;
    }
    if (stackSize) size = stackSize;
    // Without the TLS allocator (before the defaults, after shut-down) there
    // is nothing to bind to: the thread's temporaries go to label 0.
    ThreadAllocator* tls = m_TLSAllocator.load();
    if (!tls) return;
    void* memory = Allocate(sizeof(StackAllocator), 16, kMemManager, 0, "", __LINE__);
    if (!memory) return;
    tls->AttachThread(::new (memory) StackAllocator(size, "ALLOC_TEMP_THREAD"));
}

void MemoryManager::DetachThread() {
    // A worker ending while the main thread cleans up would otherwise find
    // the thread allocator gone between its check and its call.
    MutexLock lock(m_AttachMutex);
    for (int i = 0, n = m_AllocatorCount.load(); i < n; ++i) m_Allocators[i]->DetachThread();
    if (ThreadAllocator* tls = m_TLSAllocator.load()) tls->DetachThread();
    if (!Thread::IsMainThread()) return;
    // Routing off first: from here on every request goes to the fall-back
    // heap. The allocators stay as they are, outside the tables: a thread that
    // read one before this point may still be inside it, and its blocks may
    // still be freed (and are then ignored).
    m_RoutingActive.store(false);
    m_TLSAllocator.store(nullptr);
    m_AllocatorCount.store(0);
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), m_FallbackHeap);
}

void MemoryManager::ResizeThreadStack(size_t size) {
    if (StackAllocator* s = ThreadAllocator::GetCurrentThreadAllocator()) s->Resize(size);
}

void MemoryManager::EndFrame(bool cleanup) {
    if (ThreadAllocator* tls = m_TLSAllocator.load()) tls->EndFrame(cleanup);
    for (int i = 0, n = m_AllocatorCount.load(); i < n; ++i) m_Allocators[i]->EndFrame(cleanup);
}

BaseAllocator* MemoryManager::AllocatorForLabel(MemoryLabel label) const {
    return label >= 0 && label < kMemLabelCount ? m_LabelAllocators[label] : nullptr;
}

// A label outside the table is served like label 0 rather than followed
// into a null allocator; its report still names it "Custom".
BaseAllocator* MemoryManager::RouteLabel(MemoryLabel label) const {
    BaseAllocator* a = AllocatorForLabel(label);
    return a ? a : m_LabelAllocators[kMemDefault];
}

void* MemoryManager::Allocate(size_t size, int align, MemoryLabel label, int options, const char* file, int line) {
    align = RoundAllocationAlignment(align);
    if (!m_RoutingActive.load()) return m_FallbackHeap->Allocate(size, align);
    if (label == kMemTempAlloc) {
        if (ThreadAllocator* tls = m_TLSAllocator.load())
            if (void* p = tls->Allocate(size, align)) return p;
        label = kMemDefault;
    }
    if (void* p = RouteLabel(label)->Allocate(size, align)) return p;
    if (!(options & kAllocateOptionReturnNullIfOutOfMemory)) ReportOutOfMemory(size, align, label, line, file);
    return nullptr;
}

void* MemoryManager::AllocateZeroed(size_t size, int align, MemoryLabel label, int options, const char* file,
                                    int line) {
    // The thread's stack allocator reuses its space: its blocks are filled.
    if (!m_RoutingActive.load() || label == kMemTempAlloc) {
        void* p = Allocate(size, align, label, options, file, line);
        if (p) std::memset(p, 0, size);
        return p;
    }
    align = RoundAllocationAlignment(align);
    if (void* p = RouteLabel(label)->AllocateZeroed(size, align)) return p;
    if (!(options & kAllocateOptionReturnNullIfOutOfMemory)) ReportOutOfMemory(size, align, label, line, file);
    return nullptr;
}

void MemoryManager::Deallocate(void* ptr, MemoryLabel label) {
    if (!ptr) return;
    if (!m_RoutingActive.load()) {
        DeallocateByOwner(ptr);
        return;
    }
    if (label == kMemTempAlloc) {
        ThreadAllocator* tls = m_TLSAllocator.load();
        if (tls && tls->TryDeallocate(ptr)) return;
        label = kMemDefault;
    }
    if (!RouteLabel(label)->DeallocateIfOwned(ptr)) DeallocateByOwner(ptr);
}

void* MemoryManager::Reallocate(void* ptr, size_t size, int align, MemoryLabel label, int options, const char* file,
                                int line) {
    if (!ptr) return Allocate(size, align, label, options, file, line);
    align = RoundAllocationAlignment(align);
    if (!m_RoutingActive.load()) return m_FallbackHeap->Reallocate(ptr, size, align);
    if (label == kMemTempAlloc) {
        if (ThreadAllocator* tls = m_TLSAllocator.load())
            if (void* p = tls->Reallocate(ptr, size, align)) return p;
        label = kMemDefault;
    }
    BaseAllocator* a = RouteLabel(label);
    if (a->Contains(ptr)) {
        void* p = a->Reallocate(ptr, size, align);
        if (!p && !(options & kAllocateOptionReturnNullIfOutOfMemory)) ReportOutOfMemory(size, align, label, line, file);
        return p;
    }
    // The block belongs elsewhere: move it to the label's allocator.
    BaseAllocator* owner = FindOwningAllocator(ptr);
    if (!owner) {
        // Its size is unknown, so it cannot be copied; leave it alone.
        ReportUnownedBlock(ptr, "reallocate");
        return nullptr;
    }
    void* p = Allocate(size, align, label, options, file, line);
    if (!p) return nullptr;
    std::memcpy(p, ptr, std::min(size, owner->GetBlockSize(ptr)));
    owner->Deallocate(ptr);
    return p;
}

BaseAllocator* MemoryManager::FindOwningAllocator(const void* ptr) const {
    for (int i = 0, n = m_AllocatorCount.load(); i < n; ++i) {
        BaseAllocator* a = m_Allocators[i];
        if (a->IsReady() && a->Contains(ptr)) return a;
    }
    if (m_FallbackHeap->Contains(ptr)) return m_FallbackHeap;
    ThreadAllocator* tls = m_TLSAllocator.load();
    if (tls && tls->Contains(ptr)) return tls;
    return nullptr;
}

void MemoryManager::DeallocateByOwner(void* ptr) {
    if (BaseAllocator* owner = FindOwningAllocator(ptr)) {
        owner->Deallocate(ptr);
        return;
    }
    // After shut-down the block belonged to a destroyed allocator. Before
    // it, nobody knows where the block came from: handing it to the system
    // would corrupt whatever does own it, so it is leaked.
    if (m_RoutingActive.load()) ReportUnownedBlock(ptr, "free");
}

void MemoryManager::ReportUnownedBlock(const void* ptr, const char* operation) {
    TempString text = FormatTempString("Could not %s memory at %p: no allocator owns it. The block is leaked.",
                                       operation, ptr);
    ErrorString(text.c_str());
}

void MemoryManager::ReportOutOfMemory(size_t size, int align, MemoryLabel label, int line, const char* file) {
    if (t_Reporting) return;
    t_Reporting = true;
    try {
        TempString text;
        text.reserve(kReportReserve);
        text += "Could not allocate memory: System out of memory!\n";
        text += FormatTempString("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, align,
                                 GetMemoryLabelName(label));
        text += FormatTempString("Allocation happend at: Line:%d in %s\n", line, file ? file : "");
        AppendMemoryOverview(text);
        ConsolePrintf("%s", text.c_str());
        LogMessage(text.c_str(), 0, ORVAN_LOG_HERE, kLogDataError, 0, 0);
    } catch (const std::bad_alloc&) {
        // Not even the report fits: say the least, without allocating.
        ConsolePrintf("Could not allocate memory: System out of memory!\n"
                      "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n",
                      size, align, GetMemoryLabelName(label));
    }
    t_Reporting = false;
}

void MemoryManager::AppendMemoryOverview(TempString& text) const {
    text += "Memory overview\n\n";
    for (int i = 0, n = m_AllocatorCount.load(); i < n; ++i) {
        BaseAllocator* a = m_Allocators[i];
        text += FormatTempString("\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", a->GetName(),
                                 a->GetUsedSize(), a->GetPeakUsedSize(), a->GetReservedSize());
    }
}

void* MallocWithLabel(size_t size, int align, MemoryLabel label, int options, const char* file, int line) {
    return GetMemoryManager().Allocate(size, align, label, options, file, line);
}

void* MallocZeroedWithLabel(size_t size, int align, MemoryLabel label, int options, const char* file, int line) {
    return GetMemoryManager().AllocateZeroed(size, align, label, options, file, line);
}

void* ReallocWithLabel(void* ptr, size_t size, int align, MemoryLabel label, int options, const char* file, int line) {
    return GetMemoryManager().Reallocate(ptr, size, align, label, options, file, line);
}

void FreeWithLabel(void* ptr, MemoryLabel label) { GetMemoryManager().Deallocate(ptr, label); }

void* NewWithLabel(size_t size, MemoryLabel label, bool, int align, const char* file, int line) {
    return GetMemoryManager().Allocate(size, align, label, 0, file, line);
}

void DeleteWithLabel(void* ptr, MemoryLabel label) { GetMemoryManager().Deallocate(ptr, label); }

void MemoryManagerAttachThread(size_t stackSize) { GetMemoryManager().AttachThread(stackSize); }

void MemoryManagerDetachThread() { GetMemoryManager().DetachThread(); }
