#include "Runtime/Text/GlyphPacker.h"

void GlyphPacker::Reset() {
    m_Candidates.clear();
    m_Occupied.clear();
    m_Candidates.insert(Point{0, 0});
    m_Current = m_Candidates.begin();
}

bool GlyphPacker::Fits(const Box& box) const {
    if (box.x < 0 || box.y < 0 || box.x + box.width > m_BlockSize || box.y + box.height > m_BlockSize) return false;
    for (const Box& o : m_Occupied)
        if (o.x + o.width > box.x && o.y + o.height > box.y && o.x < box.x + box.width && o.y < box.y + box.height)
            return false;
    return true;
}

bool GlyphPacker::TryFrom(std::set<Point>::iterator from, int width, int height, int& x, int& y) {
    for (auto it = from; it != m_Candidates.end(); ++it) {
        Box box{it->x, it->y, width, height};
        if (!Fits(box)) continue;
        // Slide left, then up, but never onto the block's edge unless the
        // candidate was there.
        while (box.x - 1 >= 1 && Fits(Box{box.x - 1, box.y, width, height})) --box.x;
        while (box.y - 1 >= 1 && Fits(Box{box.x, box.y - 1, width, height})) --box.y;
        m_Occupied.push_back(box);
        m_Current = m_Candidates.erase(it);
        m_Candidates.insert(Point{box.x + width, box.y});
        m_Candidates.insert(Point{box.x, box.y + height});
        x = box.x;
        y = box.y;
        return true;
    }
    return false;
}

bool GlyphPacker::Place(int width, int height, int& x, int& y) {
    const bool fromFirst = m_Current == m_Candidates.begin();
    if (TryFrom(m_Current, width, height, x, y)) return true;
    if (fromFirst) return false;
    m_Current = m_Candidates.begin();
    return TryFrom(m_Current, width, height, x, y);
}
