#pragma once
#include <atomic>

// An object held by the main thread and the graphics worker alike: a
// reference count that starts at 1 and changes atomically on either thread;
// the last release destroys the object, on whichever thread it happens.
class ThreadSharedObject {
public:
    ThreadSharedObject() = default;
    virtual ~ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    void Release() {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1) DestroyShared();
    }
    int GetRefCount() const { return m_RefCount.load(std::memory_order_acquire); }

protected:
    // Frees the object (engine allocator, graphics-device label).
    virtual void DestroyShared();

private:
    std::atomic<int> m_RefCount{1};
};

// A recorded run of device commands that can be replayed any number of
// times, with the values that came from global shader properties refreshed
// at each call.
class GfxDisplayList : public ThreadSharedObject {
public:
    // Replays the list on the process-wide device.
    virtual void Call() = 0;
};
