#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"

// The pixels of a dynamic font's texture: 8-bit coverage, row 0 at the top,
// filled shelf by shelf. Glyphs keep one empty pixel between them so that
// filtering never bleeds a neighbour in.
class GlyphAtlas {
public:
    static constexpr int kInitialSize = 256;
    static constexpr int kMaxSize = 4096;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    const uint8_t* GetPixels() const { return m_Pixels.data(); }

    // Empties it at that size (both at most kMaxSize).
    void Reset(int width, int height);
    // Places a width x height block and copies the rows in; false when it
    // does not fit. An empty block takes no room and lands at (0, 0).
    bool Insert(int width, int height, const uint8_t* rows, int& x, int& y);

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_ShelfX = 0;
    int m_ShelfY = 0;
    int m_ShelfHeight = 0;
    std::vector<uint8_t, STLAllocator<uint8_t, kMemFont>> m_Pixels;
};
