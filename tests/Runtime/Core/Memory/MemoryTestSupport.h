#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"

namespace MemoryTest {

// The engine start-up may or may not have run in this binary: attach the
// main thread (building the default allocators) only when nobody did.
inline MemoryManager& AttachedManager() {
    if (!Thread::IsMainThread()) Thread::SetMainThread();
    MemoryManager& m = GetMemoryManager();
    if (!m.IsCurrentThreadAttached()) MemoryManagerAttachThread(0);
    return m;
}

inline std::string OwnerName(const void* p) {
    BaseAllocator* a = GetMemoryManager().FindOwningAllocator(p);
    return a ? a->GetName() : "(none)";
}

inline BaseAllocator* ListedAllocator(const char* name) {
    MemoryManager& m = GetMemoryManager();
    for (int i = 0; i < m.GetAllocatorCount(); ++i)
        if (std::string(m.GetAllocator(i)->GetName()) == name) return m.GetAllocator(i);
    return nullptr;
}

// Console and log output both end up on standard output.
class StdoutCapture {
public:
    StdoutCapture() { testing::internal::CaptureStdout(); }
    ~StdoutCapture() {
        if (!m_Done) testing::internal::GetCapturedStdout();
    }
    std::string Take() {
        m_Done = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool m_Done = false;
};

// The system refuses anything above `bytes` while this lives.
class SystemSizeLimit {
public:
    explicit SystemSizeLimit(size_t bytes) : m_Old(LowLevelAllocator::GetSizeLimit()) {
        LowLevelAllocator::SetSizeLimit(bytes);
    }
    ~SystemSizeLimit() { LowLevelAllocator::SetSizeLimit(m_Old); }

private:
    size_t m_Old;
};

inline size_t CountOccurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace MemoryTest
