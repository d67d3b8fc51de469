#include "Runtime/UI/CanvasBatches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshObject.h"
#include "Runtime/Graphics/Texture.h"

namespace UI {

namespace {

constexpr int kHideFlagsDontSave = 13;
constexpr uint32_t kUIVertexChannels = 0x3f;
constexpr int kDepthBlock = 16;

struct DepthEntry {
    int32_t depth, recordIndex, orderIndex, material, texture;
};

struct DrawGroup {
    int32_t vertexCount = 0;
    const CanvasRenderRecord* const* first = nullptr;
    uint32_t recordCount = 0;
    bool hasGeometry = true;
};

bool IsDrawable(const CanvasRenderRecord& r) { return (r.vertexCount != 0 && r.material != 0) || r.nestedCanvas; }

bool CompareDepthEntries(const DepthEntry& a, const DepthEntry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.material != b.material) return a.material < b.material;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.orderIndex < b.orderIndex;
}

float ToLinear(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    if (c >= 1.f) return std::pow(c, 2.4f);
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct Box {
    Vector3f min{CanvasRenderRecord::kInfinity, CanvasRenderRecord::kInfinity, CanvasRenderRecord::kInfinity};
    Vector3f max{-CanvasRenderRecord::kInfinity, -CanvasRenderRecord::kInfinity, -CanvasRenderRecord::kInfinity};
    bool empty = true;
    void Grow(const Vector3f& p) {
        min = Vector3f(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = Vector3f(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        empty = false;
    }
    void Grow(const Box& b) {
        if (b.empty) return;
        Grow(b.min);
        Grow(b.max);
    }
    AABB ToAABB() const {
        AABB out;
        if (!empty) {
            out.center = (min + max) * 0.5f;
            out.extent = (max - min) * 0.5f;
        }
        return out;
    }
};

// ColorRGBA32::FromColorRGBA, inline for the vertex loop: each channel
// clamped to [0, 1], then int(value * 255 + 0.5).
inline uint8_t PackChannel(float c) {
    // As min and max instructions; NaN and -0 pass through as they would a
    // compare-and-branch clamp.
    c = std::min(std::max(c, 0.f), 1.f);
    return uint8_t(int(c * 255.f + 0.5f));
}

// The exact union of some records' rectangles, kept only to skip searches
// that could find nothing: a NaN edge sticks, so that such a union never
// rules out a record the overlap test would count.
struct EarlierUnion {
    float minX = CanvasRenderRecord::kInfinity, minY = CanvasRenderRecord::kInfinity;
    float maxX = -CanvasRenderRecord::kInfinity, maxY = -CanvasRenderRecord::kInfinity;
    static float Min(float a, float b) { return b < a || b != b ? b : a; }
    static float Max(float a, float b) { return b > a || b != b ? b : a; }
    void Fold(float x, float y, float right, float top) {
        minX = Min(minX, x);
        minY = Min(minY, y);
        maxX = Max(maxX, right);
        maxY = Max(maxY, top);
    }
    void Fold(const EarlierUnion& u) {
        minX = Min(minX, u.minX);
        minY = Min(minY, u.minY);
        maxX = Max(maxX, u.maxX);
        maxY = Max(maxY, u.maxY);
    }
    // False only when no rectangle folded in can overlap the given one.
    bool MayOverlap(float x, float y, float right, float top) const {
        return !(maxX < x || right < minX || maxY < y || top < minY);
    }
};

// Stores floats one after another at an address of any alignment.
template <class... Floats>
inline void PutFloats(uint8_t* destination, Floats... values) {
    const float floats[] = {values...};
    for (size_t i = 0; i < sizeof...(values); ++i) std::memcpy(destination + i * sizeof(float), &floats[i], sizeof(float));
}

// byte / 255 for every byte, as the division gives it: the vertex loop
// reads the quotients instead of dividing four times a vertex.
struct ByteToUnit {
    float values[256];
    constexpr ByteToUnit() : values() {
        for (int i = 0; i < 256; ++i) values[i] = float(i) / 255.f;
    }
    float operator[](uint8_t byte) const { return values[byte]; }
};
constexpr ByteToUnit kByteToUnit;

// Where each channel of the batch mesh starts and its stride.
struct BatchChannels {
    uint8_t *pos, *nor, *col, *uv0, *uv1, *tan;
    uint32_t sp, sn, sc, su0, su1, st;
};

// Writes one record's vertices in canvas space from vertex w on, its colour
// and alpha multiplied in (converted to linear first in a linear colour
// space), and grows the group's box by their positions.
// The normal scale of a matrix, 1 / the length of its first column (1 for
// a degenerate one); the last one is kept, since a canvas's elements mostly
// share their matrix's scale.
class NormalScale {
public:
    float Of(const Matrix4x4f& mat) {
        const float x = mat.Get(0, 0), y = mat.Get(1, 0), z = mat.Get(2, 0);
        if (std::memcmp(&x, &m_Column[0], sizeof x) != 0 || std::memcmp(&y, &m_Column[1], sizeof y) != 0 ||
            std::memcmp(&z, &m_Column[2], sizeof z) != 0 || !m_Known) {
            const float length = std::sqrt(x * x + y * y + z * z);
            m_Scale = length > 1e-6f ? 1.f / length : 1.f;
            m_Column[0] = x;
            m_Column[1] = y;
            m_Column[2] = z;
            m_Known = true;
        }
        return m_Scale;
    }

private:
    float m_Column[3] = {};
    float m_Scale = 1.f;
    bool m_Known = false;
};

template <bool Linear>
void WriteRecordVertices(const CanvasRenderRecord& r, float a8, float scale, const BatchChannels& c, uint32_t& w,
                         Box& box) {
    float er = r.color[0], eg = r.color[1], eb = r.color[2];
    if (Linear) {
        er = ToLinear(er);
        eg = ToLinear(eg);
        eb = ToLinear(eb);
    }
    const float ia = a8 * r.color[3];
    const float alpha = r.groupAlpha * ia;
    const Matrix4x4f& mat = r.matrix;
    // Each value goes straight from registers into its channel: a vertex
    // assembled on the stack and copied whole stalls on reading back what
    // was just stored.
    uint8_t* pos = c.pos + size_t(w) * c.sp;
    uint8_t* nor = c.nor + size_t(w) * c.sn;
    uint8_t* col = c.col + size_t(w) * c.sc;
    uint8_t* uv0 = c.uv0 + size_t(w) * c.su0;
    uint8_t* uv1 = c.uv1 + size_t(w) * c.su1;
    uint8_t* tan = c.tan + size_t(w) * c.st;
    for (int i = 0; i < r.vertexCount; ++i, ++w) {
        const UIVertex& v = r.vertices[i];
        const Vector3f position = mat.MultiplyPoint3(v.position);
        const Vector3f normal = mat.MultiplyVector3(v.normal) * scale;
        const Vector3f t3 = mat.MultiplyVector3(Vector3f(v.tangent.x, v.tangent.y, v.tangent.z)) * scale;
        float cr = kByteToUnit[v.color.r], cg = kByteToUnit[v.color.g], cb = kByteToUnit[v.color.b];
        if (Linear) {
            cr = ToLinear(cr);
            cg = ToLinear(cg);
            cb = ToLinear(cb);
        }
        const ColorRGBA32 color(PackChannel(er * cr), PackChannel(eg * cg), PackChannel(eb * cb),
                                PackChannel(alpha * kByteToUnit[v.color.a]));
        PutFloats(pos, position.x, position.y, position.z);
        PutFloats(nor, normal.x, normal.y, normal.z);
        std::memcpy(col, &color, sizeof color);
        PutFloats(uv0, v.uv0.x, v.uv0.y);
        PutFloats(uv1, v.uv1.x, v.uv1.y);
        PutFloats(tan, t3.x, t3.y, t3.z, v.tangent.w);
        pos += c.sp;
        nor += c.sn;
        col += c.sc;
        uv0 += c.su0;
        uv1 += c.su1;
        tan += c.st;
        box.Grow(position);
    }
}

void CreateBatchMesh(CanvasBatch& batch) {
    if (batch.mesh) return;
    batch.mesh = CreateMeshObject(kAfterLoadCreatedFromCode, kMemGeometry);
    batch.mesh->SetHideFlags(kHideFlagsDontSave);
    batch.mesh->SetName("BatchedMesh");
    // A new mesh has one empty submesh; a batch that fails its vertex limit
    // must have none, so that nothing of it draws.
    batch.mesh->SetSubMeshCount(0, false);
}

void FillBatchMesh(const DrawGroup* groups, int groupCount, CanvasBatch& batch, float canvasAlpha) {
    int64_t total = 0;
    for (int k = 0; k < groupCount; ++k) total += groups[k].vertexCount;
    Mesh& mesh = *batch.mesh;
    if (total > kMaxBatchVertices) {
        LogMessage(Format("Canvas element contains more than %d vertices. This is not supported", kMaxBatchVertices)
                       .c_str(),
                   0, __FILE__, __LINE__, kLogError, 0, 0);
    } else {
        mesh.ResizeVertices(uint32_t(total), kUIVertexChannels);
        mesh.SetSubMeshCount(groupCount, false);

        const int alphaByte = int(std::floor(canvasAlpha * 255.f + 0.5f)) & 0xff;
        const float a8 = float(alphaByte) / 255.f;
        const bool linear = Texture::GetActiveColorSpace() == 1;

        const VertexData& data = mesh.GetVertexData();
        BatchChannels channels;
        channels.pos = data.GetChannelBegin<uint8_t>(kVertexChannelPosition, channels.sp);
        channels.nor = data.GetChannelBegin<uint8_t>(kVertexChannelNormal, channels.sn);
        channels.col = data.GetChannelBegin<uint8_t>(kVertexChannelColor, channels.sc);
        channels.uv0 = data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord0, channels.su0);
        channels.uv1 = data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord1, channels.su1);
        channels.tan = data.GetChannelBegin<uint8_t>(kVertexChannelTangent, channels.st);

        Box batchBox;
        NormalScale normalScale;
        std::vector<uint16_t> indices;
        uint32_t w = 0;
        for (int k = 0; k < groupCount; ++k) {
            const DrawGroup& group = groups[k];
            const uint32_t firstVertex = w;
            Box groupBox;
            if (group.hasGeometry) {
                for (uint32_t m = 0; m < group.recordCount; ++m) {
                    const CanvasRenderRecord& r = *group.first[m];
                    if (r.vertexCount <= 0) continue;
                    const float scale = normalScale.Of(r.matrix);
                    if (linear)
                        WriteRecordVertices<true>(r, a8, scale, channels, w, groupBox);
                    else
                        WriteRecordVertices<false>(r, a8, scale, channels, w, groupBox);
                }
                batchBox.Grow(groupBox);
            }
            // Six indices per whole quad of the group.
            const uint32_t quads = uint32_t(group.vertexCount) / 4;
            indices.resize(size_t(quads) * 6);
            for (uint32_t q = 0; q < quads; ++q) {
                const uint16_t f = uint16_t(firstVertex + q * 4);
                uint16_t* out = indices.data() + size_t(q) * 6;
                out[0] = f;
                out[1] = uint16_t(f + 1);
                out[2] = uint16_t(f + 2);
                out[3] = uint16_t(f + 2);
                out[4] = uint16_t(f + 3);
                out[5] = f;
            }
            // When the group's quads index every vertex it wrote, the group's
            // box and vertex range are the submesh's: the mesh need not
            // read the indices again to find them.
            const uint32_t written = w - firstVertex;
            if (group.hasGeometry && quads > 0 && written == uint32_t(group.vertexCount) && written % 4 == 0)
                mesh.SetIndicesOfKnownRange(indices.data(), uint32_t(indices.size()), k, kPrimitiveTriangles, firstVertex,
                                            written, groupBox.ToAABB());
            else
                mesh.SetIndices(indices.data(), uint32_t(indices.size()), k, kPrimitiveTriangles,
                                Mesh::k16BitIndices | (group.hasGeometry ? 0 : Mesh::kDontRecalculateBounds));
        }
        mesh.SetBounds(batchBox.ToAABB());
        mesh.SetChannelsDirty(kUIVertexChannels, true);
    }

    batch.materials.resize(size_t(groupCount));
    batch.properties.assign(size_t(groupCount), nullptr);
    batch.nestedFlags.resize(size_t(groupCount));
    static const int mainTex = GetShaderPropertyID("_MainTex");
    for (int k = 0; k < groupCount; ++k) {
        const DrawGroup& group = groups[k];
        const CanvasRenderRecord& first = **group.first;
        batch.materials[size_t(k)] = group.hasGeometry ? first.material : 0;
        batch.nestedFlags[size_t(k)] = group.hasGeometry ? 0 : 1;
        if (!group.hasGeometry || first.texture == 0) continue;
        Object* object = PPtr<Object>::Resolve(first.texture);
        if (!object || !Object::IsDerivedFrom(object, kClassTexture)) continue;
        auto* texture = static_cast<Texture*>(object);
        auto* block = new MaterialPropertyBlock;
        block->AddPropertyTexture(mainTex, int(texture->GetDimension()), uint32_t(texture->GetTextureID().m_ID));
        batch.properties[size_t(k)] = block;
    }
}

}  // namespace

void ComputeElementDepths(const CanvasRenderRecord* records, int recordCount, int32_t* outDepths) {
    // The block rectangles as edges in separate arrays: the test of every
    // earlier block against a record is the quadratic part, kept to one
    // branch-free pass the compiler can vectorise.
    const size_t blockCount = size_t((recordCount + kDepthBlock - 1) / kDepthBlock);
    // Each box starts empty (minima +inf, maxima -inf) and takes in only
    // the drawn records with finite rectangles: the others get no depth and
    // are never overlapped, and a NaN edge (a renderer that draws nothing)
    // would make the whole box skip the overlap search.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<float> edges(blockCount * 4);
    std::fill(edges.begin(), edges.begin() + std::ptrdiff_t(blockCount * 2), kInf);
    std::fill(edges.begin() + std::ptrdiff_t(blockCount * 2), edges.end(), -kInf);
    float* minX = edges.data();
    float* minY = minX + blockCount;
    float* maxX = minY + blockCount;
    float* maxY = maxX + blockCount;
    // Sixteen blocks make a super-block, whose union skips them all at once.
    const size_t superCount = (blockCount + kDepthBlock - 1) / kDepthBlock;
    std::vector<float> superEdges(superCount * 4);
    std::fill(superEdges.begin(), superEdges.begin() + std::ptrdiff_t(superCount * 2), kInf);
    std::fill(superEdges.begin() + std::ptrdiff_t(superCount * 2), superEdges.end(), -kInf);
    float* superMinX = superEdges.data();
    float* superMinY = superMinX + superCount;
    float* superMaxX = superMinY + superCount;
    float* superMaxY = superMaxX + superCount;
    // What the scan of a block reads of each earlier record, packed: its
    // edges (right and top summed as the overlap test sums them) and
    // whether it batches with the record at hand.
    const size_t count = size_t(std::max(recordCount, 0));
    std::vector<float> recordEdges(count * 4);
    float* recordX = recordEdges.data();
    float* recordY = recordX + count;
    float* recordRight = recordY + count;
    float* recordTop = recordRight + count;
    std::vector<int32_t> recordKeys(count * 2);
    int32_t* recordMaterial = recordKeys.data();
    int32_t* recordTexture = recordMaterial + count;
    // The drawn records before the current one in its own block, and those
    // of the earlier blocks of its own super-block: in a list that overlaps
    // little these rule out most of the blocks the unions above let through.
    std::vector<EarlierUnion> blockDrawn(blockCount);
    EarlierUnion superDrawn, beforeSuperDrawn;
    for (int i = 0; i < recordCount; ++i) {
        const CanvasRenderRecord& record = records[i];
        const Rectf& r = record.canvasRect;
        const float right = r.x + r.width, top = r.y + r.height;
        recordX[i] = r.x;
        recordY[i] = r.y;
        recordRight[i] = right;
        recordTop[i] = top;
        recordMaterial[i] = record.material;
        recordTexture[i] = record.texture;
        const size_t block = size_t(i / kDepthBlock);
        if (i % kDepthBlock == 0 && block > 0) {
            superDrawn.Fold(blockDrawn[block - 1]);
            if (block % kDepthBlock == 0) {
                beforeSuperDrawn.Fold(superDrawn);
                superDrawn = EarlierUnion{};
            }
        }
        const bool drawable = IsDrawable(record);
        if (drawable && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(right) && std::isfinite(top)) {
            if (minX[block] > maxX[block]) {
                minX[block] = r.x;
                minY[block] = r.y;
                maxX[block] = right;
                maxY[block] = top;
            } else {
                // The width and height are kept as the rectangle stores them.
                const float x = std::min(minX[block], r.x), y = std::min(minY[block], r.y);
                const float w = std::max(maxX[block], right) - x, h = std::max(maxY[block], top) - y;
                minX[block] = x;
                minY[block] = y;
                maxX[block] = x + w;
                maxY[block] = y + h;
            }
            const size_t super = block / kDepthBlock;
            superMinX[super] = std::min(superMinX[super], r.x);
            superMinY[super] = std::min(superMinY[super], r.y);
            superMaxX[super] = std::max(superMaxX[super], right);
            superMaxY[super] = std::max(superMaxY[super], top);
        }
        if (!drawable) {
            outDepths[i] = -1;
            continue;
        }
        // Blocks holding earlier records: every block before this one, and
        // this one when the record is not its first.
        const size_t searched = block + (i % kDepthBlock != 0 ? 1 : 0);
        int32_t depth = 0;
        // The earlier super-blocks only when some drawn record in them can overlap.
        const size_t ownFirst = block - block % kDepthBlock;
        const size_t start = beforeSuperDrawn.MayOverlap(r.x, r.y, right, top) ? 0 : ownFirst;
        for (size_t first = start; first < searched; first += kDepthBlock) {
            const size_t sb = first / kDepthBlock;
            if (!(superMaxX[sb] >= r.x && right >= superMinX[sb] && superMaxY[sb] >= r.y && top >= superMinY[sb]))
                continue;
            // The super-block's blocks tested all at once, without a branch
            // each, then only the overlapping ones scanned.
            const bool ownSuper = first == ownFirst;
            // In the own super-block, its earlier blocks and then the own
            // block are tested only when some drawn record in them can overlap.
            size_t last = std::min(searched, first + kDepthBlock);
            if (ownSuper && !superDrawn.MayOverlap(r.x, r.y, right, top)) last = first;
            uint32_t hits = 0;
            for (size_t b = first; b < last && b < block; ++b)
                hits |= uint32_t((maxX[b] >= r.x) & (right >= minX[b]) & (maxY[b] >= r.y) & (top >= minY[b]))
                        << (b - first);
            if (ownSuper && searched > block && blockDrawn[block].MayOverlap(r.x, r.y, right, top) &&
                maxX[block] >= r.x && right >= minX[block] && maxY[block] >= r.y && top >= minY[block])
                hits |= 1u << (block - first);
            for (; hits != 0; hits &= hits - 1) {
                const int begin = int(first + size_t(__builtin_ctz(hits))) * kDepthBlock;
                const int end = std::min(i, begin + kDepthBlock);
                for (int k = begin; k < end; ++k) {
                    const int32_t d = outDepths[k];
                    // Touching edges overlap.
                    const bool overlaps = !(recordRight[k] < r.x || right < recordX[k] || recordTop[k] < r.y ||
                                            top < recordY[k]);
                    const bool same = recordMaterial[k] == record.material && recordTexture[k] == record.texture;
                    const int32_t above = same ? d : d + 1;
                    depth = std::max(depth, d != -1 && overlaps ? above : 0);
                }
            }
        }
        outDepths[i] = depth;
        blockDrawn[block].Fold(r.x, r.y, right, top);
    }
}

CanvasBatch& GetOrCreateCanvasBatch(CanvasBatchMap& batches, uint32_t index) { return batches[index]; }

void ClearCanvasBatches(CanvasBatchMap& batches) {
    for (auto& [index, batch] : batches) {
        if (batch.mesh) DestroySingleObject(batch.mesh);
        batch.mesh = nullptr;
        std::vector<int32_t>().swap(batch.materials);
        for (MaterialPropertyBlock* block : batch.properties) delete block;
        std::vector<MaterialPropertyBlock*>().swap(batch.properties);
    }
}

int CountBatchSubmeshes(const CanvasBatchMap& batches) {
    int count = 0;
    for (const auto& [index, batch] : batches) count += batch.mesh ? batch.mesh->GetSubMeshCount() : 0;
    return count;
}

void BuildCanvasBatches(const CanvasRenderRecord* records, int recordCount, float canvasAlpha,
                        CanvasBatchMap& batches) {
    ClearCanvasBatches(batches);

    std::vector<int32_t> depths(static_cast<size_t>(recordCount));
    ComputeElementDepths(records, recordCount, depths.data());
    std::vector<DepthEntry> entries;
    entries.reserve(size_t(recordCount));
    for (int i = 0; i < recordCount; ++i) {
        if (depths[size_t(i)] == -1) continue;
        const CanvasRenderRecord& r = records[i];
        entries.push_back({depths[size_t(i)], i, r.orderIndex, r.material, r.texture});
    }
    // Elements that overlap nothing and share a material come in list order,
    // already sorted: the common case costs one pass.
    const auto less = [](const DepthEntry& a, const DepthEntry& b) { return CompareDepthEntries(a, b); };
    if (!std::is_sorted(entries.begin(), entries.end(), less)) std::sort(entries.begin(), entries.end(), less);
    std::vector<const CanvasRenderRecord*> sorted;
    sorted.reserve(entries.size());
    for (const DepthEntry& e : entries) sorted.push_back(&records[e.recordIndex]);

    std::vector<DrawGroup> groups;
    for (size_t i = 0; i < sorted.size();) {
        DrawGroup group;
        group.first = &sorted[i];
        if (sorted[i]->nestedCanvas) {
            group.hasGeometry = false;
            group.recordCount = 1;
            ++i;
        } else {
            const int32_t material = sorted[i]->material, texture = sorted[i]->texture;
            while (i < sorted.size() && !sorted[i]->nestedCanvas && sorted[i]->material == material &&
                   sorted[i]->texture == texture) {
                group.vertexCount += sorted[i]->vertexCount;
                ++group.recordCount;
                ++i;
            }
        }
        groups.push_back(group);
    }

    uint32_t b = 0;
    CreateBatchMesh(GetOrCreateCanvasBatch(batches, 0));
    int64_t sum = 0;
    size_t start = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        sum += groups[i].vertexCount;
        if (sum > kMaxBatchVertices) {
            FillBatchMesh(groups.data() + start, int(i - start), batches[b], canvasAlpha);
            ++b;
            CreateBatchMesh(GetOrCreateCanvasBatch(batches, b));
            sum = groups[i].vertexCount;
            start = i;
        }
    }
    if (!groups.empty()) FillBatchMesh(groups.data() + start, int(groups.size() - start), batches[b], canvasAlpha);
}

}  // namespace UI
