#include "Runtime/NavMesh/Library/PathRequestQueue.h"

#include <cstring>

#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/Library/NavServices.h"

dtPathRequestQueue::dtPathRequestQueue() = default;

dtPathRequestQueue::~dtPathRequestQueue() { release(); }

void dtPathRequestQueue::release() {
    dtNavMeshQuery::destroy(m_Query);
    m_Query = nullptr;
    for (Slot& s : m_Slots) {
        dtFree(s.path);
        s.path = nullptr;
    }
}

bool dtPathRequestQueue::prepare(int pathCapacity, int searchNodes, const dtNavMesh* mesh) {
    release();
    m_Query = dtNavMeshQuery::create(mesh, searchNodes);
    if (!m_Query) return false;
    m_PathCapacity = pathCapacity;
    for (Slot& s : m_Slots) {
        s.path = static_cast<dtPolyHandle*>(dtAlloc(sizeof(dtPolyHandle) * (pathCapacity > 0 ? pathCapacity : 1)));
        if (!s.path) return false;
        s.handle = 0;
        s.status = 0;
        s.pathCount = 0;
    }
    m_Head = 0;
    return true;
}

uint32_t dtPathRequestQueue::enqueue(dtPolyHandle start, dtPolyHandle end, const float* startPos, const float* endPos,
                                     const dtQueryFilter& filter) {
    for (Slot& s : m_Slots) {
        if (s.handle != 0) continue;
        s.handle = m_NextHandle;
        m_NextHandle = m_NextHandle == 0xFFFFFFFFu ? 1u : m_NextHandle + 1;
        dtmath::copy(s.startPos, startPos);
        dtmath::copy(s.endPos, endPos);
        s.start = start;
        s.end = end;
        s.filter = filter;
        s.pathCount = 0;
        s.status = 0;
        s.keepAlive = 0;
        s.outdated = false;
        return s.handle;
    }
    return 0;
}

void dtPathRequestQueue::process(int budget) {
    if (!m_Query) return;
    for (int visited = 0; visited < kSlots; ++visited) {
        Slot& s = m_Slots[m_Head & 7];
        if (s.handle == 0) {
            ++m_Head;
            continue;
        }
        if (s.status == 0 || s.status < DT_RESULT_OK) {
            if (s.status == 0) {
                s.status = m_Query->beginPathSearch(s.start, s.end, s.startPos, s.endPos, &s.filter);
                s.stamp = s.outdated ? 0 : m_Query->mesh()->changeStamp();
            }
            if (dtRunning(s.status)) {
                int done = 0;
                s.status = m_Query->continuePathSearch(budget, &done);
                budget -= done;
            }
            if (dtSucceeded(s.status)) {
                int n = 0;
                s.status = m_Query->finishPathSearch(s.path, &n, m_PathCapacity);
                s.pathCount = n;
            }
            if (budget <= 0) return;
            ++m_Head;
            continue;
        }
        if (s.keepAlive > 1) {
            s.handle = 0;
            s.status = 0;
        } else {
            ++s.keepAlive;
        }
        ++m_Head;
    }
}

dtPathRequestQueue::Slot* dtPathRequestQueue::find(uint32_t request) {
    if (!request) return nullptr;
    for (Slot& s : m_Slots)
        if (s.handle == request) return &s;
    return nullptr;
}

const dtPathRequestQueue::Slot* dtPathRequestQueue::find(uint32_t request) const {
    return const_cast<dtPathRequestQueue*>(this)->find(request);
}

dtResult dtPathRequestQueue::statusOf(uint32_t request) const {
    const Slot* s = find(request);
    return s ? s->status : DT_RESULT_FAILED;
}

dtResult dtPathRequestQueue::takeResult(uint32_t request, dtPolyHandle* path, int* count, int* stamp, int capacity) {
    Slot* s = find(request);
    if (!s) return DT_RESULT_FAILED;
    int n = s->pathCount < capacity ? s->pathCount : capacity;
    if (n > 0) std::memcpy(path, s->path, sizeof(dtPolyHandle) * n);
    *count = n;
    if (stamp) *stamp = s->stamp;
    s->handle = 0;
    s->status = 0;
    return DT_RESULT_OK;
}

void dtPathRequestQueue::outdateRequest(uint32_t request) {
    Slot* s = find(request);
    if (!s || !(s->status == 0 || dtRunning(s->status))) return;
    // A request not started yet keeps the mark for when its search starts.
    s->stamp = 0;
    s->outdated = true;
}
