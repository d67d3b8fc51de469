#pragma once
#include <cstdint>

// A hashed uniform grid over x/z holding item ids per covered cell.
class dtNeighbourGrid {
public:
    dtNeighbourGrid() = default;
    ~dtNeighbourGrid();
    dtNeighbourGrid(const dtNeighbourGrid&) = delete;
    dtNeighbourGrid& operator=(const dtNeighbourGrid&) = delete;

    bool createGrid(int itemCapacity);
    void setCellSize(float width, float depth);
    void insertBox(uint16_t id, float minX, float minZ, float maxX, float maxZ);
    // Flag bit 0 walks columns from the maximum down, bit 1 rows.
    int gatherBox(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int capacity, int directionFlags) const;

    int itemCount() const { return m_ItemCount; }
    int itemCapacity() const { return m_ItemCapacity; }
    // Cell of a coordinate, clamped to the range the items store.
    static int cellOf(float value, float inverseSize);

private:
    struct Item {
        uint16_t id;
        uint16_t next;
        int16_t x;
        int16_t y;
    };
    void clear();
    uint32_t bucketOf(int x, int y) const;

    float m_InvWidth = 1, m_InvDepth = 1;
    Item* m_Items = nullptr;
    int32_t m_ItemCount = 0;
    int32_t m_ItemCapacity = 0;
    uint16_t* m_Buckets = nullptr;
    int32_t m_BucketCount = 0;
    int32_t m_MinX = 65535, m_MinY = 65535, m_MaxX = -65535, m_MaxY = -65535;
};
