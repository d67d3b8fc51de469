#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"

// What the builder makes for deferred lights and lens flares.

// The light volumes the deferred lights draw, by shape name, wound as the
// engine's front faces are seen from outside:
//   "icosahedron": 20 faces whose inner sphere is the unit sphere;
//   "icosphere":   80 faces (one subdivision), its inner sphere the unit sphere;
//   "pyramid":     apex at the origin, square base at z = 1 from -1 to 1 in
//                  x and y (holding the unit cone of a spot light).
// False for another name.
bool MakeLightVolumeShape(const std::string& shape, std::vector<Vector3f>& vertices, std::vector<uint32_t>& triangles);

// The names MakeLightVolumeShape takes, for messages.
inline constexpr const char* kLightVolumeShapeNames = "\"icosahedron\", \"icosphere\" or \"pyramid\"";

// The pixel (x, y) of a flare atlas ("flareatlas" pattern), rows bottom
// first, in the flare's layout 0: a large soft glow over the top half
// (image 0) and four images in the quarter cells of the bottom half, from
// the top left: a ring (1), a small glow (2), a four-pointed star (3) and a
// soft disc (4). Colour `a` at the centres, fading to `b`.
void FlareAtlasPixel(int x, int y, int width, int height, const uint8_t a[4], const uint8_t b[4], uint8_t out[4]);
