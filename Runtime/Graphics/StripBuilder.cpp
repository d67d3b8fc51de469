#include "Runtime/Graphics/StripBuilder.h"

#include <algorithm>

// --- ChunkedIntBuffer

void ChunkedIntBuffer::Add(uint32_t value) {
    if (m_Chunks.empty() || m_Chunks.back().size() == m_Chunks.back().capacity()) {
        const size_t capacity = m_Chunks.empty() ? 4096 / sizeof(uint32_t) : m_Chunks.back().capacity() * 2;
        m_Chunks.emplace_back();
        m_Chunks.back().reserve(capacity);
    }
    m_Chunks.back().push_back(value);
    ++m_Size;
}

std::vector<uint32_t> ChunkedIntBuffer::Collect() const {
    std::vector<uint32_t> out;
    out.reserve(m_Size);
    for (const auto& chunk : m_Chunks) out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

void ChunkedIntBuffer::Clear() {
    m_Chunks.clear();
    m_Size = 0;
}

// --- RadixSorter

RadixSorter& RadixSorter::Sort(const uint32_t* keys, int count, bool isSigned) {
    if (count <= 0) {
        m_Ranks.clear();
        m_Count = 0;
        return *this;
    }
    const size_t n = size_t(count);
    if (count != m_Count) {
        m_Ranks.resize(n);
        m_Scratch.resize(n);
        for (size_t i = 0; i < n; ++i) m_Ranks[i] = uint32_t(i);
        m_Count = count;
    }
    const uint32_t flip = isSigned ? 0x80000000u : 0u;
    bool sorted = true;
    for (size_t i = 1; i < n && sorted; ++i)
        sorted = (keys[m_Ranks[i - 1]] ^ flip) <= (keys[m_Ranks[i]] ^ flip);
    if (sorted) return *this;

    for (int pass = 0; pass < 4; ++pass) {
        const int shift = pass * 8;
        size_t histogram[256] = {};
        for (size_t i = 0; i < n; ++i) ++histogram[((keys[i] ^ flip) >> shift) & 0xff];
        // Every key shares this byte: the pass changes nothing.
        if (histogram[((keys[0] ^ flip) >> shift) & 0xff] == n) continue;
        size_t offsets[256];
        size_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            offsets[b] = sum;
            sum += histogram[b];
        }
        for (size_t i = 0; i < n; ++i) {
            const uint32_t rank = m_Ranks[i];
            m_Scratch[offsets[((keys[rank] ^ flip) >> shift) & 0xff]++] = rank;
        }
        m_Ranks.swap(m_Scratch);
    }
    return *this;
}

// --- FaceAdjacency

int FaceAdjacency::EdgeNumber(const Face& f, uint32_t v0, uint32_t v1) {
    auto same = [v0, v1](uint32_t a, uint32_t b) { return (a == v0 && b == v1) || (a == v1 && b == v0); };
    if (same(f.v[0], f.v[1])) return 0;
    if (same(f.v[0], f.v[2])) return 1;
    if (same(f.v[1], f.v[2])) return 2;
    return -1;
}

int64_t FaceAdjacency::ThirdVertex(const Face& f, uint32_t v0, uint32_t v1) {
    switch (EdgeNumber(f, v0, v1)) {
        case 0: return f.v[2];
        case 1: return f.v[1];
        case 2: return f.v[0];
        default: return -1;
    }
}

bool FaceAdjacency::HasDirectedEdge(const Face& f, uint32_t from, uint32_t to) {
    return (f.v[0] == from && f.v[1] == to) || (f.v[2] == from && f.v[0] == to) || (f.v[1] == from && f.v[2] == to);
}

bool FaceAdjacency::LinkFaces(uint32_t face0, uint32_t face1, uint32_t v0, uint32_t v1) {
    Face& a = m_Faces[face0];
    Face& b = m_Faces[face1];
    const int ea = EdgeNumber(a, v0, v1), eb = EdgeNumber(b, v0, v1);
    if (ea < 0 || eb < 0) return false;
    a.links[ea] = int32_t(face1 | (uint32_t(eb) << 30));
    b.links[eb] = int32_t(face0 | (uint32_t(ea) << 30));
    return true;
}

template <class Index>
bool FaceAdjacency::BuildFrom(const Index* indices, int faceCount) {
    m_Built = false;
    m_Faces.clear();
    if (faceCount <= 0 || !indices || faceCount >= (1 << 30)) return false;
    const size_t faces = size_t(faceCount), edges = faces * 3;
    m_Faces.resize(faces);
    std::vector<uint32_t> smaller(edges), larger(edges), owner(edges);
    for (size_t f = 0; f < faces; ++f) {
        Face& face = m_Faces[f];
        for (int k = 0; k < 3; ++k) {
            face.v[k] = uint32_t(indices[f * 3 + size_t(k)]);
            face.links[k] = -1;
        }
        const uint32_t pairs[3][2] = {{face.v[0], face.v[1]}, {face.v[0], face.v[2]}, {face.v[1], face.v[2]}};
        for (int k = 0; k < 3; ++k) {
            const size_t e = f * 3 + size_t(k);
            smaller[e] = std::min(pairs[k][0], pairs[k][1]);
            larger[e] = std::max(pairs[k][0], pairs[k][1]);
            owner[e] = uint32_t(f);
        }
    }
    RadixSorter sorter;
    const uint32_t* ranks = sorter.Sort(owner.data(), int(edges)).Sort(smaller.data(), int(edges)).Sort(larger.data(), int(edges)).GetRanks();

    size_t runStart = 0;
    for (size_t i = 1; i <= edges; ++i) {
        const bool same = i < edges && smaller[ranks[i]] == smaller[ranks[runStart]] &&
                          larger[ranks[i]] == larger[ranks[runStart]];
        if (same) {
            if (i - runStart >= 2) return false;  // a third face on one edge
            continue;
        }
        if (i - runStart == 2) {
            const uint32_t e0 = ranks[runStart], e1 = ranks[runStart + 1];
            if (!LinkFaces(owner[e0], owner[e1], smaller[e0], larger[e0])) return false;
        }
        runStart = i;
    }
    m_Built = true;
    return true;
}

bool FaceAdjacency::Build(const uint32_t* indices, int faceCount) { return BuildFrom(indices, faceCount); }
bool FaceAdjacency::Build(const uint16_t* indices, int faceCount) { return BuildFrom(indices, faceCount); }

// --- StripBuilder

int StripBuilder::FollowStrip(int face, uint32_t oldest, uint32_t middle, uint32_t* strip, uint32_t* faces,
                              std::vector<uint8_t>& tags, int parity) const {
    strip[0] = oldest;
    strip[1] = middle;
    int length = 2, faceCount = 0;
    for (;;) {
        const FaceAdjacency::Face& f = m_Adjacency.GetFace(face);
        const int64_t third = FaceAdjacency::ThirdVertex(f, oldest, middle);
        if (third < 0) break;
        const uint32_t newest = uint32_t(third);
        strip[length++] = newest;
        faces[faceCount++] = uint32_t(face);
        tags[size_t(face)] = 1;
        const int edge = FaceAdjacency::EdgeNumber(f, middle, newest);
        if (edge < 0 || f.links[edge] == -1) break;
        const int next = int(uint32_t(f.links[edge]) & 0x3fffffffu);
        const FaceAdjacency::Face& n = m_Adjacency.GetFace(next);
        const bool continues = parity == 0 ? FaceAdjacency::HasDirectedEdge(n, newest, middle)
                                           : FaceAdjacency::HasDirectedEdge(n, middle, newest);
        if (tags[size_t(next)] || !continues) break;
        parity ^= 1;
        oldest = middle;
        middle = newest;
        face = next;
    }
    return length;
}

int StripBuilder::BestStripFrom(int face) {
    const FaceAdjacency::Face& f = m_Adjacency.GetFace(face);
    const uint32_t starts[3][2] = {{f.v[0], f.v[1]}, {f.v[2], f.v[0]}, {f.v[1], f.v[2]}};
    const size_t room = size_t(m_Adjacency.GetFaceCount()) * 2 + 8;
    std::vector<uint32_t> bestStrip, bestFaces, strip(room), faces(room);
    int bestTotal = -1, bestForward = 0;
    for (const auto& start : starts) {
        // Each try tags the faces it takes and gives them back afterwards.
        std::vector<uint8_t>& tags = m_Tags;
        const int forward = FollowStrip(face, start[0], start[1], strip.data(), faces.data(), tags, 0);
        std::reverse(strip.begin(), strip.begin() + forward);
        std::reverse(faces.begin(), faces.begin() + (forward - 2));
        const int at = forward - 3;
        const int backward = FollowStrip(face, strip[size_t(at)], strip[size_t(at + 1)], strip.data() + at,
                                         faces.data() + at, tags, 1);
        const int total = forward + backward - 3;
        for (int i = 0; i < total - 2; ++i) tags[faces[size_t(i)]] = 0;
        if (total > bestTotal) {
            bestTotal = total;
            bestForward = forward;
            bestStrip.assign(strip.begin(), strip.begin() + total);
            bestFaces.assign(faces.begin(), faces.begin() + (total - 2));
        }
    }
    for (uint32_t used : bestFaces) m_Tags[used] = 1;
    if (bestForward & 1) {
        if (bestTotal == 3 || bestTotal == 4) {
            std::swap(bestStrip[1], bestStrip[2]);
        } else {
            std::reverse(bestStrip.begin(), bestStrip.end());
            if ((bestTotal - bestForward) & 1) bestStrip.insert(bestStrip.begin(), bestStrip.front());
        }
    }
    for (uint32_t v : bestStrip) m_StripIndices.Add(v);
    m_StripLengths.Add(uint32_t(bestStrip.size()));
    return bestTotal - 2;
}

void StripBuilder::JoinStrips(const std::vector<uint32_t>& lengths, const std::vector<uint32_t>& indices,
                              Result& result) const {
    std::vector<uint32_t> joined;
    size_t at = 0;
    uint32_t previousLast = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        const uint32_t* s = indices.data() + at;
        size_t length = lengths[i];
        at += length;
        if (i > 0) {
            const bool odd = (joined.size() & 1) != 0;
            joined.push_back(previousLast);
            joined.push_back(s[0]);
            if (odd) {
                if (length >= 2 && s[0] == s[1]) {
                    ++s;
                    --length;
                } else {
                    joined.push_back(s[0]);
                }
            }
        }
        joined.insert(joined.end(), s, s + length);
        if (length > 0) previousLast = s[length - 1];
    }
    result.stripCount = 1;
    result.lengths.assign(1, uint32_t(joined.size()));
    result.indices = std::move(joined);
}

bool StripBuilder::Compute(Result& result) {
    result = Result();
    if (!m_Adjacency.IsBuilt()) return false;
    const int faceCount = m_Adjacency.GetFaceCount();
    m_Tags.assign(size_t(faceCount), 0);
    m_StripLengths.Clear();
    m_StripIndices.Clear();
    std::vector<uint32_t> linked(static_cast<size_t>(faceCount));
    for (int f = 0; f < faceCount; ++f)
        for (int32_t link : m_Adjacency.GetFace(f).links) linked[size_t(f)] += link != -1 ? 1 : 0;
    RadixSorter sorter;
    const uint32_t* order = sorter.Sort(linked.data(), faceCount).GetRanks();
    int done = 0, strips = 0;
    for (int i = 0; i < faceCount && done < faceCount; ++i) {
        const int face = int(order[i]);
        if (m_Tags[size_t(face)]) continue;
        done += BestStripFrom(face);
        ++strips;
    }
    JoinStrips(m_StripLengths.Collect(), m_StripIndices.Collect(), result);
    return true;
}

bool TriangleListToStrip(const uint32_t* indices, int indexCount, std::vector<uint32_t>& strip) {
    strip.clear();
    if (indexCount <= 0 || !indices) return false;
    FaceAdjacency adjacency;
    if (!adjacency.Build(indices, indexCount / 3)) return false;
    StripBuilder builder(adjacency);
    StripBuilder::Result result;
    if (!builder.Compute(result) || result.stripCount != 1) return false;
    strip = std::move(result.indices);
    return true;
}
