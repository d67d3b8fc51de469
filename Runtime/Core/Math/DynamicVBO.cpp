#include "Runtime/Core/Math/DynamicVBO.h"

#include <algorithm>

DynamicVBO::~DynamicVBO() = default;

void DynamicVBO::Recreate() {}

uint16_t* CopyQuadIndicesAsTriangles(uint16_t* destination, int destinationBytes, const uint16_t* quadIndices,
                                     int quadCount) {
    const int quads = std::min(quadCount, destinationBytes / 12);
    for (int q = 0; q < quads; ++q, quadIndices += 4) {
        *destination++ = quadIndices[0];
        *destination++ = quadIndices[1];
        *destination++ = quadIndices[2];
        *destination++ = quadIndices[0];
        *destination++ = quadIndices[2];
        *destination++ = quadIndices[3];
    }
    return destination;
}

void FillQuadTriangleIndices(uint16_t* destination, int quadCount) {
    for (int q = 0; q < quadCount; ++q, destination += 6) {
        const uint16_t v = uint16_t(4 * q);
        destination[0] = uint16_t(v + 1);
        destination[1] = uint16_t(v + 2);
        destination[2] = v;
        destination[3] = uint16_t(v + 2);
        destination[4] = uint16_t(v + 3);
        destination[5] = v;
    }
}
