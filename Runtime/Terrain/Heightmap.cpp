#include "Runtime/Terrain/Heightmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Physics/PhysicsMeshes.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Player/Modules/IPhysics.h"
#include "Runtime/Terrain/TerrainData.h"

namespace {

// A sample's world height is sample * scale.y / 32766 (not 32767): the
// stored files were made with this divisor.
constexpr float kHeightDivisor = 32766.0f;

// A float grid coordinate in [0, last] as an index; NaN reads as 0 so that
// no undefined conversion happens on odd input.
int ClampToIndex(float f, int last) {
    if (!(f > 0.0f)) return 0;
    if (f >= float(last)) return last;
    return int(f);
}

float ClampCoordinate(float f, int last) {
    if (!(f > 0.0f)) return 0.0f;
    return std::min(f, float(last));
}

// The normal of a sample from its 3 x 3 neighbourhood; the 8 in (−dx, 8, −dz)
// is the stencil's weight sum, kept as the stored shading expects.
template <class HeightAt>
Vector3f StencilNormal(const HeightAt& H, int x, int z, const Vector3f& scale) {
    const float dx =
        (H(x + 1, z - 1) + 2 * H(x + 1, z) + H(x + 1, z + 1) - H(x - 1, z - 1) - 2 * H(x - 1, z) - H(x - 1, z + 1)) /
        scale.x;
    const float dz =
        (H(x - 1, z + 1) + 2 * H(x, z + 1) + H(x + 1, z + 1) - H(x - 1, z - 1) - 2 * H(x, z - 1) - H(x + 1, z - 1)) /
        scale.z;
    const float k = dx * dx + 64.0f + dz * dz;
    const float root = std::sqrt(k);
    return Vector3f(-dx / root, 8.0f / root, -dz / root);
}

}  // namespace

int HeightmapPatchCount(int levels) {
    if (levels < 0 || levels > Heightmap::kMaxLevels) return 0;
    return int(((int64_t(1) << (2 * (levels + 1))) - 1) / 3);
}

Heightmap::Heightmap(TerrainData* owner) : m_Owner(owner) {}

Heightmap::~Heightmap() {
    ReleaseNxHeightField();
    // No collider may keep a link into a destroyed heightmap.
    m_TerrainColliders.Clear();
}

bool Heightmap::ValidateLayout() const {
    if (m_Width == 0 && m_Height == 0 && m_Heights.empty()) return false;
    if (m_Levels < 0 || m_Levels > kMaxLevels) return false;
    const int side = 16 * (1 << m_Levels) + 1;
    if (m_Width != side || m_Height != side) return false;
    const size_t patches = size_t(HeightmapPatchCount(m_Levels));
    return m_Heights.size() == size_t(side) * size_t(side) && m_PrecomputedError.size() == patches &&
           m_MinMaxPatchHeights.size() == 2 * patches;
}

bool Heightmap::ValidateAfterLoad() {
    m_Usable = ValidateLayout();
    const bool empty = m_Width == 0 && m_Height == 0 && m_Heights.empty() && m_PrecomputedError.empty() &&
                       m_MinMaxPatchHeights.empty();
    if (!m_Usable && !empty) {
        std::string text = "The heightmap of terrain data '";
        text += m_Owner ? m_Owner->GetName() : "";
        text += "' does not match its size (width " + std::to_string(m_Width) + ", height " +
                std::to_string(m_Height) + ", levels " + std::to_string(m_Levels) +
                "): it is used as an empty heightmap without physics.";
        ErrorStringObject(text.c_str(), m_Owner ? m_Owner->GetInstanceID() : 0);
    }
    return m_Usable;
}

int16_t Heightmap::Sample(int x, int z) const {
    if (!m_Usable) return 0;
    x = std::clamp(x, 0, m_Width - 1);
    z = std::clamp(z, 0, m_Height - 1);
    return m_Heights[size_t(x) * size_t(m_Height) + size_t(z)];
}

float Heightmap::GetHeight(int x, int z) const { return float(Sample(x, z)) * m_Scale.y / kHeightDivisor; }

float Heightmap::GetHeightAcrossNeighbors(int x, int z, const HeightmapNeighbors* neighbors) const {
    const Heightmap* current = this;
    const HeightmapNeighbors* around = neighbors;
    auto step = [&](int side) {
        const Heightmap* next = around ? around->heightmaps[side] : nullptr;
        if (!next) return false;
        around = around->neighbors[side];
        current = next;
        return true;
    };
    if (x < 0 && around && around->heightmaps[HeightmapNeighbors::kNegativeX]) {
        x += around->heightmaps[HeightmapNeighbors::kNegativeX]->m_Width - 1;
        step(HeightmapNeighbors::kNegativeX);
    }
    if (x >= current->m_Width && around && around->heightmaps[HeightmapNeighbors::kPositiveX]) {
        x += 1 - current->m_Width;
        step(HeightmapNeighbors::kPositiveX);
    }
    if (z < 0 && around && around->heightmaps[HeightmapNeighbors::kNegativeZ]) {
        z += around->heightmaps[HeightmapNeighbors::kNegativeZ]->m_Height - 1;
        step(HeightmapNeighbors::kNegativeZ);
    }
    if (z >= current->m_Height && around && around->heightmaps[HeightmapNeighbors::kPositiveZ]) {
        z += 1 - current->m_Height;
        step(HeightmapNeighbors::kPositiveZ);
    }
    return current->GetHeight(x, z);
}

float Heightmap::GetInterpolatedHeight(float u, float v) const {
    if (!m_Usable) return 0.0f;
    // Clamped in floating point first: converting an out-of-range or NaN
    // float to int is undefined.
    const float fx = ClampCoordinate(float(m_Width - 1) * u, m_Width - 1);
    const float fz = ClampCoordinate(float(m_Height - 1) * v, m_Height - 1);
    const int ix = ClampToIndex(fx, m_Width - 1), iz = ClampToIndex(fz, m_Height - 1);
    const float tx = fx - float(ix), tz = fz - float(iz);
    const float h00 = GetHeight(ix, iz);
    const float h11 = GetHeight(ix + 1, iz + 1);
    if (tx > tz) {
        const float h10 = GetHeight(ix + 1, iz);
        return (h00 + tx * (h10 - h00)) + tz * (h11 - h10);
    }
    const float h01 = GetHeight(ix, iz + 1);
    return (h00 + tx * (h11 - h01)) + tz * (h01 - h00);
}

Vector3f Heightmap::CalculateSampleNormal(int x, int z) const {
    if (!m_Usable) return Vector3f(0, 1, 0);
    return StencilNormal([&](int a, int b) { return GetHeight(a, b); }, x, z, m_Scale);
}

Vector3f Heightmap::CalculateSampleNormalAcrossNeighbors(int x, int z, const HeightmapNeighbors* neighbors) const {
    if (!m_Usable) return Vector3f(0, 1, 0);
    return StencilNormal([&](int a, int b) { return GetHeightAcrossNeighbors(a, b, neighbors); }, x, z, m_Scale);
}

Vector3f Heightmap::SampleNormalCache::Get(const Heightmap& heightmap, int x, int z) {
    const int cx = x - m_X, cz = z - m_Z;
    if (cx < 0 || cz < 0 || cx >= m_Side || cz >= m_Side) return heightmap.CalculateSampleNormal(x, z);
    const size_t index = size_t(cz) * size_t(m_Side) + size_t(cx);
    if (!m_Known[index]) {
        m_Normals[index] = heightmap.CalculateSampleNormal(x, z);
        m_Known[index] = 1;
    }
    return m_Normals[index];
}

Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const { return GetInterpolatedNormal(u, v, nullptr); }

Vector3f Heightmap::GetInterpolatedNormal(float u, float v, SampleNormalCache* cache) const {
    if (!m_Usable) return Vector3f(0, 1, 0);
    const float fx = ClampCoordinate(float(m_Width - 1) * u, m_Width - 1);
    const float fz = ClampCoordinate(float(m_Height - 1) * v, m_Height - 1);
    const int ix = ClampToIndex(fx, m_Width - 1), iz = ClampToIndex(fz, m_Height - 1);
    const float tx = fx - float(ix), tz = fz - float(iz);
    auto sample = [&](int x, int z) { return cache ? cache->Get(*this, x, z) : CalculateSampleNormal(x, z); };
    const Vector3f n00 = sample(ix, iz), n10 = sample(ix + 1, iz);
    const Vector3f n01 = sample(ix, iz + 1), n11 = sample(ix + 1, iz + 1);
    const Vector3f n = (n00 * (1 - tx) + n10 * tx) * (1 - tz) + (n01 * (1 - tx) + n11 * tx) * tz;
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return length > 0 ? n / length : n;
}

Vector3f Heightmap::GetSize() const {
    return Vector3f(m_Scale.x * float(m_Width - 1), m_Scale.y, m_Scale.z * float(m_Height - 1));
}

int Heightmap::GetPatchIndex(int x, int z, int level) const {
    int offset = 0;
    for (int i = 0; i < level; ++i) offset += 1 << (2 * (m_Levels - i));
    return offset + x + z * (1 << (m_Levels - level));
}

int Heightmap::GetPatchCount() const { return HeightmapPatchCount(m_Levels); }

float Heightmap::GetMaximumHeightError(int x, int z, int level) const {
    const int index = GetPatchIndex(x, z, level);
    if (!m_Usable || index < 0 || size_t(index) >= m_PrecomputedError.size()) return 0.0f;
    return m_PrecomputedError[size_t(index)];
}

void Heightmap::PatchGrid(int x, int z, int level, float grid[kPatchSide][kPatchSide]) const {
    const int step = 1 << level;
    for (int i = 0; i < kPatchSide; ++i)
        for (int j = 0; j < kPatchSide; ++j)
            grid[i][j] = m_Scale.y / kHeightDivisor * float(Sample((16 * x + i) * step, (16 * z + j) * step));
}

float Heightmap::ComputeMaximumHeightError(int x, int z, int level) const {
    if (level == 0 || !m_Usable) return 0.0f;
    float grid[kPatchSide][kPatchSide];
    PatchGrid(x, z, level, grid);
    const int n = 16 * (1 << level) + 1;
    const float step = 1.0f / float(17 * (1 << level));
    float largest = 0.0f;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float a = 17.0f * (step * float(i)), b = 17.0f * (step * float(j));
            const int i0 = std::min(int(a), 16), j0 = std::min(int(b), 16);
            const int i1 = std::min(i0 + 1, 16), j1 = std::min(j0 + 1, 16);
            const float fa = a - float(i0), fb = b - float(j0);
            const float surface = (1 - fb) * ((1 - fa) * grid[i0][j0] + fa * grid[i1][j0]) +
                                  fb * ((1 - fa) * grid[i0][j1] + fa * grid[i1][j1]);
            const float actual = GetHeight(16 * x * (1 << level) + i, 16 * z * (1 << level) + j);
            largest = std::max(largest, std::fabs(actual - surface));
        }
    return largest;
}

void Heightmap::ComputePatchMinMax(int x, int z, int level) {
    const int index = GetPatchIndex(x, z, level);
    if (!m_Usable || index < 0 || size_t(2 * index + 1) >= m_MinMaxPatchHeights.size()) return;
    float grid[kPatchSide][kPatchSide];
    PatchGrid(x, z, level, grid);
    float low = std::numeric_limits<float>::infinity(), high = -std::numeric_limits<float>::infinity();
    for (const auto& row : grid)
        for (float h : row) low = std::min(low, h), high = std::max(high, h);
    m_MinMaxPatchHeights[size_t(2 * index)] = low / m_Scale.y;
    m_MinMaxPatchHeights[size_t(2 * index + 1)] = high / m_Scale.y;
}

void Heightmap::RecomputeInvalidPatches(std::vector<int>& recomputed) {
    recomputed.clear();
    if (!m_Usable) return;
    for (int level = 0; level <= m_Levels; ++level) {
        const int count = 1 << (m_Levels - level);
        for (int z = 0; z < count; ++z)
            for (int x = 0; x < count; ++x) {
                const int index = GetPatchIndex(x, z, level);
                if (m_PrecomputedError[size_t(index)] != std::numeric_limits<float>::infinity()) continue;
                m_PrecomputedError[size_t(index)] = ComputeMaximumHeightError(x, z, level);
                ComputePatchMinMax(x, z, level);
                recomputed.push_back(index);
            }
    }
}

void Heightmap::RecomputeAllPatches() {
    const size_t patches = size_t(HeightmapPatchCount(m_Levels));
    m_PrecomputedError.assign(patches, std::numeric_limits<float>::infinity());
    m_MinMaxPatchHeights.assign(2 * patches, 0.0f);
    MarkUsable();
    std::vector<int> recomputed;
    RecomputeInvalidPatches(recomputed);
}

AABB Heightmap::GetPatchBounds(int x, int z, int level) const {
    const int index = GetPatchIndex(x, z, level);
    float lowest = 0, highest = 0;
    if (m_Usable && index >= 0 && size_t(2 * index + 1) < m_MinMaxPatchHeights.size()) {
        lowest = m_MinMaxPatchHeights[size_t(2 * index)];
        highest = m_MinMaxPatchHeights[size_t(2 * index + 1)];
    }
    const float s = float(16 * (1 << level));
    const Vector3f mn(float(x) * s * m_Scale.x, lowest * m_Scale.y, float(z) * s * m_Scale.z);
    const Vector3f mx(float(x + 1) * s * m_Scale.x, highest * m_Scale.y, float(z + 1) * s * m_Scale.z);
    return AABB((mn + mx) * 0.5f, (mx - mn) * 0.5f);
}

void Heightmap::FillPatchVertices(Vector3f* positions, int positionStride, Vector3f* normals, int normalStride,
                                  Vector2f* uvs, int uvStride, int x, int z, int level,
                                  const HeightmapNeighbors* neighbors) const {
    auto advance = [](auto*& pointer, int stride) {
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(reinterpret_cast<uint8_t*>(pointer) +
                                                                                 stride);
    };
    const int step = 1 << level;
    const float fstep = float(step);
    const float du = fstep / float(m_Width - 1), dv = fstep / float(m_Height - 1);
    const float u0 = float(16 * x * step) / float(m_Width - 1), v0 = float(16 * z * step) / float(m_Height - 1);
    for (int i = 0; i < kPatchSide; ++i)
        for (int j = 0; j < kPatchSide; ++j) {
            const int vx = 16 * x + i, vz = 16 * z + j;
            *positions = Vector3f(fstep * (m_Scale.x * float(vx)),
                                  m_Scale.y / kHeightDivisor * float(Sample(vx * step, vz * step)),
                                  fstep * (m_Scale.z * float(vz)));
            *uvs = Vector2f(u0 + du * float(i), v0 + dv * float(j));
            *normals = CalculateSampleNormalAcrossNeighbors(vx * step, vz * step, neighbors);
            advance(positions, positionStride);
            advance(normals, normalStride);
            advance(uvs, uvStride);
        }
}

void Heightmap::UpdatePatchMesh(VBO& vbo, TerrainPatchDrawRecord& record, int x, int z, int level,
                                const HeightmapNeighbors* neighbors) const {
    VertexUploadData data;
    const int channels[3] = {kVertexChannelPosition, kVertexChannelNormal, kVertexChannelTexCoord0};
    uint32_t stride = 0;
    for (int channel : channels) data.AddDefaultChannel(channel, stride);
    // Lightmap coordinates are the patch coordinates: the second set reads the first's bytes.
    data.m_Channels[kVertexChannelTexCoord1] = data.m_Channels[kVertexChannelTexCoord0];
    data.m_Streams[0].channelMask = kVertexPositionBit | kVertexNormalBit | kVertexUV0Bit | kVertexUV1Bit;
    data.m_Streams[0].stride = uint8_t(stride);
    data.m_VertexCount = kPatchVertexCount;
    data.m_DataSize = (stride * kPatchVertexCount + 15u) & ~15u;
    std::vector<uint8_t> buffer(data.m_DataSize, 0);
    data.m_Data = buffer.data();
    uint8_t* base = buffer.data();
    FillPatchVertices(reinterpret_cast<Vector3f*>(base + data.m_Channels[kVertexChannelPosition].offset), int(stride),
                      reinterpret_cast<Vector3f*>(base + data.m_Channels[kVertexChannelNormal].offset), int(stride),
                      reinterpret_cast<Vector2f*>(base + data.m_Channels[kVertexChannelTexCoord0].offset), int(stride),
                      x, z, level, neighbors);
    vbo.UpdateVertexData(data);
    record.bounds = GetPatchBounds(x, z, level);
    record.vertexCount = kPatchVertexCount;
}

void Heightmap::UpdatePatchIndices(VBO& vbo, TerrainPatchDrawRecord& record, const uint16_t* strip,
                                   uint32_t count) const {
    constexpr int kTriangleStrip = 1;
    IndexUploadData data;
    data.indices = count ? strip : nullptr;
    data.count = count;
    data.topologyMask = 1u << kTriangleStrip;
    vbo.UpdateIndexData(data);
    record.indexCount = count;
    record.topology = kTriangleStrip;
}

// --- Physics

int Heightmap::GetDefaultPhysicMaterialIndex() const {
    PhysicMaterial* material = m_DefaultPhysicMaterial.Get();
    return material ? material->GetMaterialIndex() : 0;
}

void Heightmap::BuildNxHeightFieldDesc(HeightFieldDescription& description, std::vector<uint32_t>& samples) const {
    const uint32_t material = uint32_t(GetDefaultPhysicMaterialIndex()) & 0x7Fu;
    const size_t count = m_Usable ? size_t(m_Width) * size_t(m_Height) : 0;
    samples.resize(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = uint32_t(uint16_t(m_Heights[i])) | (material << 16) | (1u << 23) | (material << 24);
    description = HeightFieldDescription{};
    description.nbRows = uint32_t(m_Width);
    description.nbColumns = uint32_t(m_Height);
    description.format = 1;
    description.sampleStride = 4;
    description.samples = samples.empty() ? nullptr : samples.data();
    description.verticalExtent = 0;
    description.thickness = 0;
    description.convexEdgeThreshold = 4.0f;
    description.flags = 0;
}

void Heightmap::CreateOrUpdateNxHeightField() {
    if (!HasIPhysics() || !m_Usable) return;
    if (m_NxHeightField) {
        LoadNxHeightFieldSamples();
        return;
    }
    HeightFieldDescription description;
    std::vector<uint32_t> samples;
    BuildNxHeightFieldDesc(description, samples);
    m_NxHeightField = GetIPhysics().CreateNxHeightField(description);
}

void Heightmap::LoadNxHeightFieldSamples() {
    if (!HasIPhysics() || !m_NxHeightField) return;
    HeightFieldDescription description;
    std::vector<uint32_t> samples;
    BuildNxHeightFieldDesc(description, samples);
    GetIPhysics().LoadNxHeightField(m_NxHeightField, description);
}

void* Heightmap::GetNxHeightField() {
    if (!m_NxHeightField) CreateOrUpdateNxHeightField();
    return m_NxHeightField;
}

void Heightmap::ReleaseNxHeightField() {
    if (!m_NxHeightField) return;
    GetIPhysics().ReleaseNxHeightField(m_NxHeightField);
    m_NxHeightField = nullptr;
}

void Heightmap::RefreshPhysics() {
    CreateOrUpdateNxHeightField();
    // Re-creating moves each collider to the front; walk a snapshot.
    std::vector<TerrainCollider*> colliders;
    for (auto* node = m_TerrainColliders.First(); node; node = m_TerrainColliders.Next(node))
        colliders.push_back(node->GetOwner());
    for (TerrainCollider* collider : colliders) collider->Create(nullptr);
}
