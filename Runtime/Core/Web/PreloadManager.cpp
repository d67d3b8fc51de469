#include "Runtime/Core/Web/PreloadManager.h"

#include <vector>

#include "Runtime/Core/Memory/MemoryManager.h"

namespace {
std::atomic<PreloadManager*> s_Installed{nullptr};

ThreadedPreloadManager& GetBuiltIn() {
    static ThreadedPreloadManager manager;
    return manager;
}
}  // namespace

void AsyncOperation::Release() {
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1) delete this;
}

PreloadManager& GetPreloadManager() {
    PreloadManager* installed = s_Installed.load();
    return installed ? *installed : GetBuiltIn();
}

void SetPreloadManager(PreloadManager* manager) { s_Installed.store(manager); }

ThreadedPreloadManager::~ThreadedPreloadManager() { Stop(); }

void ThreadedPreloadManager::Enqueue(PreloadManagerOperation* operation) {
    if (!operation) return;
    {
        MutexLock lock(m_Mutex);
        operation->Retain();
        m_Queue.push_back(operation);
        if (!m_Started) {
            m_Started = true;
            m_Thread.SetName("OrvanPreload");
            m_Thread.Run(&ThreadedPreloadManager::ThreadMain, this);
        }
    }
    m_Wake.Signal();
}

void* ThreadedPreloadManager::ThreadMain(void* self) {
    GetMemoryManager().ResizeThreadStack(262144);
    static_cast<ThreadedPreloadManager*>(self)->Run();
    return nullptr;
}

void ThreadedPreloadManager::Run() {
    for (;;) {
        m_Wake.WaitForSignal();
        for (;;) {
            PreloadManagerOperation* operation = nullptr;
            {
                MutexLock lock(m_Mutex);
                if (m_Thread.IsQuitSignaled()) return;
                if (m_Queue.empty()) break;
                operation = m_Queue.front();
                m_Queue.pop_front();
            }
            operation->RunOnPreloadThread();
            MutexLock lock(m_Mutex);
            m_Finished.push_back(operation);
        }
    }
}

void ThreadedPreloadManager::Pump() {
    for (;;) {
        PreloadManagerOperation* operation = nullptr;
        {
            MutexLock lock(m_Mutex);
            if (m_Finished.empty()) return;
            operation = m_Finished.front();
            m_Finished.pop_front();
        }
        if (operation->NeedsMainThreadFinish()) operation->FinishOnMainThread();
        operation->Release();
    }
}

int ThreadedPreloadManager::GetQueuedCount() {
    MutexLock lock(m_Mutex);
    return int(m_Queue.size() + m_Finished.size());
}

void ThreadedPreloadManager::Stop() {
    bool started;
    {
        MutexLock lock(m_Mutex);
        started = m_Started;
        m_Started = false;
        if (started) m_Thread.SignalQuit();
    }
    if (started) {
        m_Wake.Signal();
        m_Thread.WaitForExit(true);
    }
    // Whatever is left is never run.
    std::vector<PreloadManagerOperation*> left;
    {
        MutexLock lock(m_Mutex);
        left.assign(m_Queue.begin(), m_Queue.end());
        left.insert(left.end(), m_Finished.begin(), m_Finished.end());
        m_Queue.clear();
        m_Finished.clear();
    }
    for (PreloadManagerOperation* op : left) op->Release();
}
