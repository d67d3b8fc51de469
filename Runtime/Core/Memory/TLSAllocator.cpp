#include "Runtime/Core/Memory/TLSAllocator.h"

#include <atomic>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StackAllocator.h"

namespace {
// Every instance shares the one binding per thread.
thread_local void* t_ThreadAllocator = nullptr;
std::atomic<int> g_InstanceCount{0};
}  // namespace

template <class Stack>
TLSAllocator<Stack>::TLSAllocator(const char* name) : BaseAllocator(name) {
    if (g_InstanceCount.fetch_add(1) > 0)
        ErrorString("Only one instance of the TLS allocator is allowed because of TLS implementation");
}

template <class Stack>
TLSAllocator<Stack>::~TLSAllocator() {
    g_InstanceCount.fetch_sub(1);
}

template <class Stack>
Stack* TLSAllocator<Stack>::GetCurrentThreadAllocator() {
    return static_cast<Stack*>(t_ThreadAllocator);
}

template <class Stack>
int TLSAllocator<Stack>::GetInstanceCount() {
    return g_InstanceCount.load();
}

template <class Stack>
void* TLSAllocator<Stack>::Allocate(size_t size, int align) {
    Stack* s = GetCurrentThreadAllocator();
    return s ? s->Allocate(size, align) : nullptr;
}

template <class Stack>
void* TLSAllocator<Stack>::Reallocate(void* ptr, size_t size, int align) {
    Stack* s = GetCurrentThreadAllocator();
    if (!s || !s->Contains(ptr)) return nullptr;
    return s->Reallocate(ptr, size, align);
}

template <class Stack>
void TLSAllocator<Stack>::Deallocate(void* ptr) {
    if (Stack* s = GetCurrentThreadAllocator()) s->Deallocate(ptr);
}

template <class Stack>
bool TLSAllocator<Stack>::TryDeallocate(void* ptr) {
    Stack* s = GetCurrentThreadAllocator();
    if (!s || !s->Contains(ptr)) return false;
    s->Deallocate(ptr);
    return true;
}

template <class Stack>
bool TLSAllocator<Stack>::Contains(const void* ptr) {
    Stack* s = GetCurrentThreadAllocator();
    return s && s->Contains(ptr);
}

template <class Stack>
bool TLSAllocator<Stack>::IsReady() {
    return GetCurrentThreadAllocator() != nullptr;
}

template <class Stack>
template <class Getter>
size_t TLSAllocator<Stack>::Sum(Getter get) const {
    MutexLock lock(m_TableMutex);
    size_t total = 0;
    for (Stack* s : m_Threads)
        if (s) total += get(s);
    return total;
}

template <class Stack>
size_t TLSAllocator<Stack>::GetUsedSize() const {
    return Sum([](Stack* s) { return s->GetUsedSize(); });
}

template <class Stack>
size_t TLSAllocator<Stack>::GetUsedSizeWithOverhead() const {
    return Sum([](Stack* s) { return s->GetUsedSizeWithOverhead(); });
}

template <class Stack>
uint64_t TLSAllocator<Stack>::GetAllocationsMade() const {
    return Sum([](Stack* s) { return size_t(s->GetAllocationsMade()); });
}

template <class Stack>
size_t TLSAllocator<Stack>::GetReservedSize() const {
    return Sum([](Stack* s) { return s->GetReservedSize(); });
}

template <class Stack>
size_t TLSAllocator<Stack>::GetBlockSize(const void* ptr) const {
    Stack* s = GetCurrentThreadAllocator();
    return s ? s->GetBlockSize(ptr) : 0;
}

template <class Stack>
int TLSAllocator<Stack>::GetAttachedCount() const {
    MutexLock lock(m_TableMutex);
    int n = 0;
    for (Stack* s : m_Threads)
        if (s) ++n;
    return n;
}

template <class Stack>
void TLSAllocator<Stack>::AttachThread(BaseAllocator* threadAllocator) {
    Stack* s = static_cast<Stack*>(threadAllocator);
    t_ThreadAllocator = s;
    MutexLock lock(m_TableMutex);
    for (Stack*& slot : m_Threads)
        if (!slot) {
            slot = s;
            return;
        }
    // All slots taken: the thread keeps its binding but is not counted.
}

template <class Stack>
void TLSAllocator<Stack>::DetachThread() {
    Stack* s = GetCurrentThreadAllocator();
    if (!s) return;
    t_ThreadAllocator = nullptr;
    {
        MutexLock lock(m_TableMutex);
        for (Stack*& slot : m_Threads)
            if (slot == s) slot = nullptr;
    }
    s->~Stack();
    GetMemoryManager().Deallocate(s, kMemManager);
}

template class TLSAllocator<StackAllocator>;
