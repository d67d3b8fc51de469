#include "Platform/Host/MotionManager.h"

#include <atomic>

#include "Platform/Host/Device.h"

namespace host {
namespace {
std::atomic<int> s_LiveManagers{0};
}

OperationQueue::OperationQueue() : m_Thread([this] { run(); }) {}

OperationQueue::~OperationQueue() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void OperationQueue::addOperation(Task task) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Tasks.push_back(std::move(task));
    }
    m_Wake.notify_all();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    if (std::this_thread::get_id() == m_Thread.get_id()) return;
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Tasks.empty() && !m_Busy; });
}

void OperationQueue::run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stop || !m_Tasks.empty(); });
        if (m_Tasks.empty()) return;
        Task task = std::move(m_Tasks.front());
        m_Tasks.pop_front();
        m_Busy = true;
        lock.unlock();
        task();
        lock.lock();
        m_Busy = false;
        if (m_Tasks.empty()) m_Idle.notify_all();
    }
}

MotionManager::MotionManager() { ++s_LiveManagers; }

MotionManager::~MotionManager() {
    stopAccelerometerUpdates();
    --s_LiveManagers;
}

int MotionManager::liveCount() { return s_LiveManagers.load(); }

void MotionManager::startAccelerometerUpdates(OperationQueue* queue, AccelerometerHandler handler) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Queue = queue;
        m_Handler = std::move(handler);
    }
    Device::current().setAccelerometerHandler(
        [this](float x, float y, float z, double timestamp) { deliver(x, y, z, timestamp); });
}

void MotionManager::stopAccelerometerUpdates() {
    bool active;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        active = m_Queue != nullptr;
        m_Queue = nullptr;
        m_Handler = nullptr;
    }
    if (active) Device::current().setAccelerometerHandler(nullptr);
}

bool MotionManager::isAccelerometerActive() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Queue != nullptr;
}

void MotionManager::deliver(float x, float y, float z, double timestamp) {
    OperationQueue* queue;
    AccelerometerHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        queue = m_Queue;
        handler = m_Handler;
    }
    if (!queue || !handler) return;
    AccelerometerData data{x, y, z, timestamp};
    queue->addOperation([handler, data] { handler(data); });
    queue->waitUntilAllOperationsAreFinished();
}

}  // namespace host
