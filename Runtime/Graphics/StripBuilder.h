#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Triangle lists to one triangle strip: face adjacency from sorted edges,
// strips grown from the least connected faces, joined with degenerate
// triangles. Every triangle keeps its winding.

// A growable store of 32-bit values in chunks: 4096 bytes first, each
// further chunk twice the previous one; nothing moves until Collect.
class ChunkedIntBuffer {
public:
    void Add(uint32_t value);
    size_t Size() const { return m_Size; }
    // All values in one array; empty when nothing was added.
    std::vector<uint32_t> Collect() const;
    void Clear();

private:
    std::vector<std::vector<uint32_t>> m_Chunks;
    size_t m_Size = 0;
};

// A stable ascending order of 32-bit keys as a permutation (ranks). The
// previous call's ranks are the starting order while the count stays the
// same, so sorting by key A and then by key B orders by B, ties by A.
class RadixSorter {
public:
    RadixSorter& Sort(const uint32_t* keys, int count, bool isSigned = true);
    const uint32_t* GetRanks() const { return m_Ranks.data(); }
    // Back to the identity order for the next call.
    void ResetRanks() { m_Count = -1; }

private:
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Scratch;
    int m_Count = -1;
};

// Per face: its vertices A, B, C as given and one link per edge (0 = (A, B),
// 1 = (A, C), 2 = (B, C)): -1 on a border, else the neighbour's face index
// in the low 30 bits and the neighbour's own edge number in the top 2 bits.
class FaceAdjacency {
public:
    struct Face {
        uint32_t v[3];
        int32_t links[3];
    };
    // False when an edge is shared by three or more faces or a face does not
    // hold an edge it should.
    bool Build(const uint32_t* indices, int faceCount);
    bool Build(const uint16_t* indices, int faceCount);

    int GetFaceCount() const { return int(m_Faces.size()); }
    const Face& GetFace(int face) const { return m_Faces[size_t(face)]; }
    bool IsBuilt() const { return m_Built; }

    // The edge (unordered) of the face: 0 (A, B), 1 (A, C), 2 (B, C), or -1.
    static int EdgeNumber(const Face& face, uint32_t v0, uint32_t v1);
    // The vertex opposite the edge, or -1.
    static int64_t ThirdVertex(const Face& face, uint32_t v0, uint32_t v1);
    // Whether the face runs from -> to along one of A to B, B to C, C to A.
    static bool HasDirectedEdge(const Face& face, uint32_t from, uint32_t to);

private:
    template <class Index>
    bool BuildFrom(const Index* indices, int faceCount);
    bool LinkFaces(uint32_t face0, uint32_t face1, uint32_t v0, uint32_t v1);

    std::vector<Face> m_Faces;
    bool m_Built = false;
};

class StripBuilder {
public:
    struct Result {
        int stripCount = 0;
        std::vector<uint32_t> lengths;
        std::vector<uint32_t> indices;
    };
    explicit StripBuilder(const FaceAdjacency& adjacency) : m_Adjacency(adjacency) {}
    // Strips over every face, joined into one; false without an adjacency.
    bool Compute(Result& result);

private:
    int BestStripFrom(int face);
    int FollowStrip(int face, uint32_t oldest, uint32_t middle, uint32_t* strip, uint32_t* faces,
                    std::vector<uint8_t>& tags, int parity) const;
    void JoinStrips(const std::vector<uint32_t>& lengths, const std::vector<uint32_t>& indices, Result& result) const;

    const FaceAdjacency& m_Adjacency;
    std::vector<uint8_t> m_Tags;
    ChunkedIntBuffer m_StripLengths;
    ChunkedIntBuffer m_StripIndices;
};

// One strip for a connected or disconnected triangle list (degenerate joins
// between its separate runs). False, with an empty output, for no indices or an edge
// shared by three or more triangles; the caller keeps its list then.
bool TriangleListToStrip(const uint32_t* indices, int indexCount, std::vector<uint32_t>& strip);
