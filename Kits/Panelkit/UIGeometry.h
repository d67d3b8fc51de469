#pragma once
#include <cstdint>
#include <vector>

#include "ScriptAPI/Color.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"

namespace Panelkit {

// What a widget fills: quads (four corners each, counter-clockwise from
// the bottom left) in the widget's own space, with their texture
// coordinates and colours.
struct UIGeometry {
    std::vector<OrvanEngine::Vector3> positions;
    std::vector<OrvanEngine::Vector2> uvs;
    std::vector<OrvanEngine::Color> colors;

    void Clear() {
        positions.clear();
        uvs.clear();
        colors.clear();
    }
    int32_t QuadCount() const { return int32_t(positions.size() / 4); }
    // The rectangle x0..x1, y0..y1 showing u0..u1, v0..v1.
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 OrvanEngine::Color color) {
        positions.insert(positions.end(), {{x0, y0, 0.f}, {x0, y1, 0.f}, {x1, y1, 0.f}, {x1, y0, 0.f}});
        uvs.insert(uvs.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
        colors.insert(colors.end(), 4, color);
    }
};

}  // namespace Panelkit
