#pragma once
#include "Runtime/NavMesh/Library/NavMeshQuery.h"

// Spreads path searches over ticks: eight slots share one query and an iteration budget.
class dtPathRequestQueue {
public:
    static constexpr int kSlots = 8;

    dtPathRequestQueue();
    ~dtPathRequestQueue();
    dtPathRequestQueue(const dtPathRequestQueue&) = delete;
    dtPathRequestQueue& operator=(const dtPathRequestQueue&) = delete;

    bool prepare(int pathCapacity, int searchNodes, const dtNavMesh* mesh);
    uint32_t enqueue(dtPolyHandle start, dtPolyHandle end, const float* startPos, const float* endPos, const dtQueryFilter& filter);
    void process(int budget);
    dtResult statusOf(uint32_t request) const;
    dtResult takeResult(uint32_t request, dtPolyHandle* path, int* count, int* stamp, int capacity);
    void outdateRequest(uint32_t request);

    dtNavMeshQuery* query() { return m_Query; }
    uint32_t head() const { return m_Head; }
    // Test access: the next handle to be issued.
    void setNextHandle(uint32_t next) { m_NextHandle = next; }

private:
    struct Slot {
        uint32_t handle = 0;
        float startPos[3] = {};
        float endPos[3] = {};
        dtPolyHandle start = 0, end = 0;
        dtPolyHandle* path = nullptr;
        int32_t pathCount = 0;
        dtResult status = 0;
        int32_t keepAlive = 0;
        int32_t stamp = 0;
        dtQueryFilter filter;
        bool outdated = false;
    };
    void release();
    Slot* find(uint32_t request);
    const Slot* find(uint32_t request) const;

    Slot m_Slots[kSlots];
    uint32_t m_NextHandle = 1;
    int32_t m_PathCapacity = 0;
    uint32_t m_Head = 0;
    dtNavMeshQuery* m_Query = nullptr;
};
