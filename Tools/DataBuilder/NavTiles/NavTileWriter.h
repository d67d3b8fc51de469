#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/NavMesh/Library/NavTypes.h"

// Writes navigation tiles in the library's binary layout from a polygon
// description. Engine-free, so library tests build their meshes with it.

struct NavTilePolygon {
    std::vector<uint16_t> verts;  // at most 6, clockwise seen from above (x right, z up)
    uint8_t area = 0;
    uint32_t flags = 1;
};

struct NavTileOffMeshLink {
    float start[3] = {};
    float end[3] = {};
    float radius = 0.5f;
    bool bidirectional = true;
    uint8_t area = 0;
    uint32_t flags = 1;
    uint32_t userValue = 0;
};

struct NavTileSource {
    int cellX = 0, cellY = 0, layer = 0;
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<NavTilePolygon> polygons;
    std::vector<NavTileOffMeshLink> offMeshLinks;
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentClimb = 0.5f;
    bool boundsTree = false;
    // Extra link room per border edge, for edges that meet several polygons.
    int linksPerBorderEdge = 4;
};

// The tile datum, or an empty vector with the reason in *error.
std::vector<unsigned char> WriteNavTile(const NavTileSource& source, const dtMeshSetup& setup, std::string* error = nullptr);

// A tile set of the given tiles; record i is saved with the handle of slot i (salt 1).
std::vector<unsigned char> WriteNavTileSet(const dtMeshSetup& setup, const std::vector<std::vector<unsigned char>>& tiles);

// The handle slot i gets with salt 1 under the setup's bit layout.
dtPolyHandle NavTileSetHandle(const dtMeshSetup& setup, int slot);

// A grid of square tiles of one quad each (or n × n quads), for tests and the showcase level.
NavTileSource MakeQuadTile(const dtMeshSetup& setup, int cellX, int cellY, int quadsPerSide, float height = 0.0f);
