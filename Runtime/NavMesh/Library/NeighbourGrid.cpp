#include "Runtime/NavMesh/Library/NeighbourGrid.h"

#include <cmath>
#include <cstring>

#include "Runtime/NavMesh/Library/NavMath.h"
#include "Runtime/NavMesh/Library/NavServices.h"

dtNeighbourGrid::~dtNeighbourGrid() {
    dtFree(m_Items);
    dtFree(m_Buckets);
}

bool dtNeighbourGrid::createGrid(int itemCapacity) {
    dtFree(m_Items);
    dtFree(m_Buckets);
    m_Items = nullptr;
    m_Buckets = nullptr;
    m_ItemCapacity = itemCapacity < 0 ? 0 : (itemCapacity > 65535 ? 65535 : itemCapacity);
    m_BucketCount = m_ItemCapacity > 0 ? static_cast<int>(dtmath::nextPow2(static_cast<unsigned>(m_ItemCapacity))) : 1;
    m_Items = static_cast<Item*>(dtAlloc(sizeof(Item) * (m_ItemCapacity ? m_ItemCapacity : 1)));
    m_Buckets = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * m_BucketCount));
    if (!m_Items || !m_Buckets) {
        m_ItemCapacity = 0;
        return false;
    }
    m_InvWidth = m_InvDepth = 1;
    clear();
    return true;
}

void dtNeighbourGrid::clear() {
    if (m_Buckets) std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * m_BucketCount);
    m_ItemCount = 0;
    m_MinX = m_MinY = 65535;
    m_MaxX = m_MaxY = -65535;
}

void dtNeighbourGrid::setCellSize(float width, float depth) {
    clear();
    m_InvWidth = 1.0f / width;
    m_InvDepth = 1.0f / depth;
}

int dtNeighbourGrid::cellOf(float value, float inverseSize) {
    // Clamped before converting: a far or invalid position must not leave the range an item stores.
    float c = std::floor(value * inverseSize);
    if (c != c) return 0;
    if (c < -32768.0f) c = -32768.0f;
    if (c > 32767.0f) c = 32767.0f;
    return static_cast<int>(c);
}

uint32_t dtNeighbourGrid::bucketOf(int x, int y) const {
    uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
    return h & static_cast<uint32_t>(m_BucketCount - 1);
}

void dtNeighbourGrid::insertBox(uint16_t id, float minX, float minZ, float maxX, float maxZ) {
    const int x0 = cellOf(minX, m_InvWidth), y0 = cellOf(minZ, m_InvDepth);
    const int x1 = cellOf(maxX, m_InvWidth), y1 = cellOf(maxZ, m_InvDepth);
    if (x0 < m_MinX) m_MinX = x0;
    if (y0 < m_MinY) m_MinY = y0;
    if (x1 > m_MaxX) m_MaxX = x1;
    if (y1 > m_MaxY) m_MaxY = y1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (m_ItemCount >= m_ItemCapacity) return;
            const uint32_t b = bucketOf(x, y);
            const uint16_t index = static_cast<uint16_t>(m_ItemCount++);
            Item& item = m_Items[index];
            item.id = id;
            item.x = static_cast<int16_t>(x);
            item.y = static_cast<int16_t>(y);
            item.next = m_Buckets[b];
            m_Buckets[b] = index;
        }
    }
}

int dtNeighbourGrid::gatherBox(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int capacity, int flags) const {
    int x0 = cellOf(minX, m_InvWidth), y0 = cellOf(minZ, m_InvDepth);
    int x1 = cellOf(maxX, m_InvWidth), y1 = cellOf(maxZ, m_InvDepth);
    if (x0 < m_MinX) x0 = m_MinX;
    if (y0 < m_MinY) y0 = m_MinY;
    if (x1 > m_MaxX) x1 = m_MaxX;
    if (y1 > m_MaxY) y1 = m_MaxY;
    int n = 0;
    if (x0 == x1 && y0 == y1) {
        for (uint16_t i = m_Buckets[bucketOf(x0, y0)]; i != 0xFFFF && n < capacity; i = m_Items[i].next)
            if (m_Items[i].x == x0 && m_Items[i].y == y0) ids[n++] = m_Items[i].id;
        return n;
    }
    if (y0 > y1 || x0 > x1) return 0;
    const int ystep = (flags & 2) ? -1 : 1, xstep = (flags & 1) ? -1 : 1;
    const int ys = (flags & 2) ? y1 : y0, ye = (flags & 2) ? y0 - 1 : y1 + 1;
    const int xs = (flags & 1) ? x1 : x0, xe = (flags & 1) ? x0 - 1 : x1 + 1;
    for (int y = ys; y != ye; y += ystep) {
        for (int x = xs; x != xe; x += xstep) {
            for (uint16_t i = m_Buckets[bucketOf(x, y)]; i != 0xFFFF; i = m_Items[i].next) {
                const Item& item = m_Items[i];
                if (item.x != x || item.y != y) continue;
                bool seen = false;
                for (int k = 0; k < n && !seen; ++k) seen = ids[k] == item.id;
                if (seen) continue;
                if (n >= capacity) return n;
                ids[n++] = item.id;
            }
        }
    }
    return n;
}
