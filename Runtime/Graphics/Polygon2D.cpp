#include "Runtime/Graphics/Polygon2D.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Graphics/SpriteOutline.h"

void Polygon2D::Reset() {
    m_Paths.clear();
    m_Paths.resize(1);
    Path& square = m_Paths[0];
    square.push_back(Vector2f(-1.f, -1.f));
    square.push_back(Vector2f(-1.f, 1.f));
    square.push_back(Vector2f(1.f, 1.f));
    square.push_back(Vector2f(1.f, -1.f));
}

void Polygon2D::SetPathCount(int count) { m_Paths.resize(size_t(std::max(count, 0))); }

void Polygon2D::SetPath(int index, const Path& points) {
    if (index < 0) {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    if (index == 0 && m_Paths.empty()) {
        m_Paths.resize(1);
    } else if (index >= GetPathCount()) {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    Path& path = m_Paths[size_t(index)];
    if (&path == &points) return;
    // Borrowed storage is never written; owned storage is kept when large
    // enough.
    if (!path.owns_data()) path.Clear();
    path.Reserve(points.size());
    path.Resize(0);
    for (const Vector2f& point : points) path.push_back(point);
}

int Polygon2D::GetTotalPointCount() const {
    int total = 0;
    for (const Path& path : m_Paths) total += int(path.size());
    return total;
}

void Polygon2D::GenerateFrom(const SpriteOutlineInput& sprite, const Vector2f& offset, int alphaTolerance,
                             bool holeDetection, float detail) {
    m_Paths.clear();
    GenerateSpriteOutline(sprite.texture, sprite.rect, sprite.offset, alphaTolerance, holeDetection, 0, *this,
                          sprite.pixelsToUnits, detail);
    if (offset.x == 0.f && offset.y == 0.f) return;
    for (Path& path : m_Paths)
        for (Vector2f& point : path) {
            point.x += offset.x;
            point.y += offset.y;
        }
}
