#include "Runtime/UI/CanvasBatches.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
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

bool Overlap(const Rectf& a, const Rectf& b) {
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y);
}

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
    c = c < 0.f ? 0.f : (c > 1.f ? 1.f : c);
    return uint8_t(int(c * 255.f + 0.5f));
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
        uint32_t sp, sn, sc, su0, su1, st;
        auto* pos = data.GetChannelBegin<uint8_t>(kVertexChannelPosition, sp);
        auto* nor = data.GetChannelBegin<uint8_t>(kVertexChannelNormal, sn);
        auto* col = data.GetChannelBegin<uint8_t>(kVertexChannelColor, sc);
        auto* uv0 = data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord0, su0);
        auto* uv1 = data.GetChannelBegin<uint8_t>(kVertexChannelTexCoord1, su1);
        auto* tan = data.GetChannelBegin<uint8_t>(kVertexChannelTangent, st);
        // The mesh's usual layout is the UI vertex itself, written whole.
        const bool interleaved = pos && sp == sizeof(UIVertex) && sn == sp && sc == sp && su0 == sp && su1 == sp &&
                                 st == sp && nor == pos + offsetof(UIVertex, normal) &&
                                 col == pos + offsetof(UIVertex, color) && uv0 == pos + offsetof(UIVertex, uv0) &&
                                 uv1 == pos + offsetof(UIVertex, uv1) && tan == pos + offsetof(UIVertex, tangent);

        Box batchBox;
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
                    float er = r.color[0], eg = r.color[1], eb = r.color[2];
                    if (linear) {
                        er = ToLinear(er);
                        eg = ToLinear(eg);
                        eb = ToLinear(eb);
                    }
                    const float ia = a8 * r.color[3];
                    const float alpha = r.groupAlpha * ia;
                    const Matrix4x4f& mat = r.matrix;
                    const float length = std::sqrt(mat.Get(0, 0) * mat.Get(0, 0) + mat.Get(1, 0) * mat.Get(1, 0) +
                                                   mat.Get(2, 0) * mat.Get(2, 0));
                    const float scale = length > 1e-6f ? 1.f / length : 1.f;
                    for (int i = 0; i < r.vertexCount; ++i, ++w) {
                        const UIVertex& v = r.vertices[i];
                        UIVertex o;
                        o.position = mat.MultiplyPoint3(v.position);
                        o.normal = mat.MultiplyVector3(v.normal) * scale;
                        const Vector3f t3 = mat.MultiplyVector3(Vector3f(v.tangent.x, v.tangent.y, v.tangent.z)) * scale;
                        o.tangent = Vector4f(t3.x, t3.y, t3.z, v.tangent.w);
                        o.uv0 = v.uv0;
                        o.uv1 = v.uv1;
                        float cr = v.color.r / 255.f, cg = v.color.g / 255.f, cb = v.color.b / 255.f;
                        if (linear) {
                            cr = ToLinear(cr);
                            cg = ToLinear(cg);
                            cb = ToLinear(cb);
                        }
                        o.color = ColorRGBA32(PackChannel(er * cr), PackChannel(eg * cg), PackChannel(eb * cb),
                                              PackChannel(alpha * (v.color.a / 255.f)));
                        if (interleaved) {
                            std::memcpy(pos + size_t(w) * sizeof(UIVertex), &o, sizeof o);
                        } else {
                            std::memcpy(pos + size_t(w) * sp, &o.position, sizeof o.position);
                            std::memcpy(nor + size_t(w) * sn, &o.normal, sizeof o.normal);
                            std::memcpy(col + size_t(w) * sc, &o.color, sizeof o.color);
                            std::memcpy(uv0 + size_t(w) * su0, &o.uv0, sizeof o.uv0);
                            std::memcpy(uv1 + size_t(w) * su1, &o.uv1, sizeof o.uv1);
                            std::memcpy(tan + size_t(w) * st, &o.tangent, sizeof o.tangent);
                        }
                        groupBox.Grow(o.position);
                    }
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
            mesh.SetIndices(indices.data(), uint32_t(indices.size()), k, kTopologyTriangles,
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
    std::vector<float> edges(blockCount * 4);
    float* minX = edges.data();
    float* minY = minX + blockCount;
    float* maxX = minY + blockCount;
    float* maxY = maxX + blockCount;
    // Sixteen blocks make a super-block, whose union skips them all at once.
    const size_t superCount = (blockCount + kDepthBlock - 1) / kDepthBlock;
    std::vector<float> superEdges(superCount * 4);
    float* superMinX = superEdges.data();
    float* superMinY = superMinX + superCount;
    float* superMaxX = superMinY + superCount;
    float* superMaxY = superMaxX + superCount;
    for (int i = 0; i < recordCount; ++i) {
        const CanvasRenderRecord& record = records[i];
        const Rectf& r = record.canvasRect;
        const float right = r.x + r.width, top = r.y + r.height;
        const size_t block = size_t(i / kDepthBlock);
        if (i % kDepthBlock == 0) {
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
        if (i % (kDepthBlock * kDepthBlock) == 0) {
            superMinX[super] = r.x;
            superMinY[super] = r.y;
            superMaxX[super] = right;
            superMaxY[super] = top;
        } else {
            superMinX[super] = std::min(superMinX[super], r.x);
            superMinY[super] = std::min(superMinY[super], r.y);
            superMaxX[super] = std::max(superMaxX[super], right);
            superMaxY[super] = std::max(superMaxY[super], top);
        }
        if (!IsDrawable(record)) {
            outDepths[i] = -1;
            continue;
        }
        // Blocks holding earlier records: every block before this one, and
        // this one when the record is not its first.
        const size_t searched = block + (i % kDepthBlock != 0 ? 1 : 0);
        int32_t depth = 0;
        for (size_t b = 0; b < searched; ++b) {
            if (b % kDepthBlock == 0) {
                const size_t sb = b / kDepthBlock;
                if (!(superMaxX[sb] >= r.x && right >= superMinX[sb] && superMaxY[sb] >= r.y && top >= superMinY[sb])) {
                    b += kDepthBlock - 1;
                    continue;
                }
            }
            if (!(maxX[b] >= r.x && right >= minX[b] && maxY[b] >= r.y && top >= minY[b])) continue;
            const int begin = int(b) * kDepthBlock;
            const int end = std::min(i, begin + kDepthBlock);
            for (int k = begin; k < end; ++k) {
                const int32_t d = outDepths[k];
                if (d == -1 || !Overlap(records[k].canvasRect, r)) continue;
                const bool same = records[k].material == record.material && records[k].texture == record.texture;
                depth = std::max(depth, same ? d : d + 1);
            }
        }
        outDepths[i] = depth;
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
