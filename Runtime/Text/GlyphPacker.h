#pragma once
#include <set>
#include <vector>

// Places glyph boxes in one square block of a font texture at a time: boxes
// go to the first corner candidate (ordered by x + y, then x) where they
// fit, then slide left and up as far as they stay clear of the others.
class GlyphPacker {
public:
    struct Point {
        int x = 0, y = 0;
        friend bool operator<(const Point& a, const Point& b) {
            const int sa = a.x + a.y, sb = b.x + b.y;
            return sa != sb ? sa < sb : a.x < b.x;
        }
        friend bool operator==(const Point&, const Point&) = default;
    };
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    GlyphPacker() { Reset(); }

    // Empties the block: one candidate at (0, 0).
    void Reset();
    int GetBlockSize() const { return m_BlockSize; }
    void SetBlockSize(int size) { m_BlockSize = size; }

    bool Fits(const Box& box) const;
    // Places a width x height box in the block; false when no candidate
    // takes it.
    bool Place(int width, int height, int& x, int& y);

    const std::set<Point>& GetCandidates() const { return m_Candidates; }

private:
    bool TryFrom(std::set<Point>::iterator from, int width, int height, int& x, int& y);

    int m_BlockSize = 1;
    std::set<Point> m_Candidates;
    std::set<Point>::iterator m_Current;
    std::vector<Box> m_Occupied;
};
