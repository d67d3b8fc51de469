#pragma once
// The quad drawn until meshes carry vertex data: one unit square in the
// object's XY plane, centred on its origin, facing -Z (towards a camera
// looking along +Z), with texture coordinates 0..1.
class GfxDevice;

void DrawStandInQuad(GfxDevice& device);
