#pragma once

class Mesh;
struct CompressedMesh;

// Quantises the mesh at a compression level (1 to 3 choose the widths; any
// other level packs with width 0). Bind poses are not stored.
void CompressMeshData(CompressedMesh& out, const Mesh& mesh, int level);
// Replaces the mesh's indices, vertices, bind poses (when stored) and skin
// with the stored ones. Data too short for its vertex count leaves the mesh
// empty, with one error naming the field.
void DecompressMeshData(const CompressedMesh& compressed, Mesh& mesh);
