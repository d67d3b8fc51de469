#pragma once
#include <vector>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Misc/DynamicArray.h"

struct SpriteOutlineInput;

// The outline of a 2D polygon collider: closed paths of points in the
// collider's local space (the last point joins the first). Traced outlines
// deliver outer paths counter-clockwise and holes clockwise.
class Polygon2D {
public:
    using Path = DynamicArray<Vector2f>;

    Polygon2D() { Reset(); }

    // Exactly one path: the square (-1, -1), (-1, 1), (1, 1), (1, -1).
    void Reset();
    // New paths are empty; removed paths free their storage.
    void SetPathCount(int count);
    // Replaces a path's points. Index 0 of an empty polygon makes the one
    // path; other indices outside the list are refused with an error.
    void SetPath(int index, const Path& points);
    void Clear() { m_Paths.clear(); }

    int GetPathCount() const { return int(m_Paths.size()); }
    const Path& GetPath(int index) const { return m_Paths[size_t(index)]; }
    Path& GetPath(int index) { return m_Paths[size_t(index)]; }
    // Total number of points over all paths.
    int GetTotalPointCount() const;

    // Replaces every path by the traced outline of a sprite (a one-pixel
    // margin, see GenerateSpriteOutline), then moves every point by the
    // offset. Without a readable texture the polygon is left without paths.
    void GenerateFrom(const SpriteOutlineInput& sprite, const Vector2f& offset, int alphaTolerance, bool holeDetection,
                      float detail);

    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Paths, "m_Paths");
    }

private:
    std::vector<Path> m_Paths;
};
