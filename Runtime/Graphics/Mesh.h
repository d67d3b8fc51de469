#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Math/VertexData.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Graphics/CompressedMesh.h"
#include "Runtime/Graphics/Kernels/BlendShapeData.h"

class ChannelAssigns;
class MessageIdentifier;
class IntermediateRenderer;
class VBO;
struct VertexUploadData;
struct IndexUploadData;

struct SubMesh {
    uint32_t firstByte = 0;  // of its first index in the index buffer
    uint32_t indexCount = 0;
    int32_t topology = kPrimitiveTriangles;  // a GfxPrimitiveType
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // largest used index - firstVertex + 1; 0 when empty
    AABB localAABB;

    static const char* GetTypeString() { return "SubMesh"; }
    static constexpr size_t kMinSerializedByteSize = 44;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(topology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
    }
};

struct BoneInfluence {
    float weight[4] = {0, 0, 0, 0};
    int32_t boneIndex[4] = {0, 0, 0, 0};

    static const char* GetTypeString() { return "BoneInfluence"; }
    static constexpr size_t kMinSerializedByteSize = 32;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static const char* const kWeights[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static const char* const kBones[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
        for (int i = 0; i < 4; ++i) transfer.Transfer(weight[i], kWeights[i]);
        for (int i = 0; i < 4; ++i) transfer.Transfer(boneIndex[i], kBones[i]);
    }
};

// A vertex's first two influences, weights renormalised to sum 1 (the layout
// of the two-bone skinning loops).
struct TwoBoneInfluence {
    float weight[2] = {0, 0};
    int32_t boneIndex[2] = {0, 0};
};

// A bone's box in its own space: minimum then maximum corner.
using BoundsMinMax = MinMaxBounds;

// The physics meshes cooked from a mesh and shared by its unscaled mesh
// colliders. The physics module cooks them and installs the releaser, which
// hands them back to its kit; without it they are only forgotten.
struct CollisionMeshData {
    void* convex = nullptr;
    void* triangle = nullptr;
    bool dirty = false;
    static inline void (*releaser)(CollisionMeshData& data) = nullptr;

    void MarkDirtyIfUsed() {
        if (convex || triangle) dirty = true;
    }
    void Release() {
        if ((convex || triangle) && releaser) releaser(*this);
        convex = nullptr;
        triangle = nullptr;
        dirty = false;
    }
};

// The engine's geometry asset: vertex channels in up to four streams, 16-bit
// indices divided into submeshes, skinning and blend-shape data, bounds, and
// the device buffer it keeps in step with them lazily. Its users (components
// in m_MessageUsers, one-frame renderers in m_IntermediateUsers) are told when
// it changes or dies.
class Mesh : public NamedObject {
    ORVAN_DECLARE_OBJECT_CLASS(Mesh, NamedObject)
    ORVAN_DECLARE_TRANSFER

public:
    using IndexContainer = std::vector<uint8_t, STLAllocator<uint8_t, kMemVertexData>>;
    using SubMeshContainer = std::vector<SubMesh, STLAllocator<SubMesh, kMemGeometry>>;
    template <class T>
    using MeshArray = std::vector<T, STLAllocator<T, kMemGeometry>>;

    // SetIndices flags.
    enum : int {
        k16BitIndices = 1,
        kDirtyCollisionMesh = 4,
        kDontAssignIndices = 8,
        kDontSupportSubMeshVertexRanges = 0x10,
        kDontRecalculateBounds = 0x20,
    };

    Mesh(MemoryLabel label, ObjectCreationMode mode);
    ~Mesh() override;

    // Users told, device buffer deleted, mesh ID returned. Answers true.
    bool ReleaseResources();
    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;
    void Reset() override;

    // --- Queries
    uint32_t GetVertexCount() const { return m_VertexData.GetVertexCount(); }
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    int GetSubMeshCount() const { return int(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(int index) const { return m_SubMeshes[size_t(index)]; }
    // Null when the buffer is empty or the submesh starts at or past its end.
    const uint16_t* GetSubMeshIndexData(int index) const;
    uint16_t* GetSubMeshIndexData(int index);
    uint32_t GetTotalIndexCount() const { return uint32_t(m_IndexBuffer.size() / 2); }
    uint32_t GetPrimitiveCount() const;
    const AABB& GetBounds() const { return m_LocalAABB; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetKeepVertices() const { return m_KeepVertices; }
    bool GetKeepIndices() const { return m_KeepIndices; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    uint32_t GetMeshID() const { return m_MeshID; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    // The level the mesh is quantised with when written (0: stored as is).
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    uint8_t GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(uint8_t level) { m_StreamCompression = level; }
    // The skinned layout with skin or blend-shape channels, else one stream.
    void GetStreamsLayout(VertexStreamsLayout out) const;
    // The format table of the stream-compression level the device supports.
    void GetChannelFormats(VertexChannelFormats out) const;
    const VertexData& GetVertexData() const { return m_VertexData; }
    VertexData& GetVertexDataForTest() {
        TakeContentVersion();
        return m_VertexData;
    }
    const IndexContainer& GetIndexBuffer() const { return m_IndexBuffer; }
    const MeshArray<BoneInfluence>& GetSkin() const { return m_Skin; }
    MeshArray<BoneInfluence>& GetSkin() { return m_Skin; }
    MeshArray<Matrix4x4f>& GetBindPose() { return m_BindPose; }
    BlendShapeData& GetBlendShapeData() { return m_Shapes; }
    const MeshArray<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    MeshArray<uint32_t>& GetBoneNameHashes() { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void SetRootBoneNameHash(uint32_t hash) { m_RootBoneNameHash = hash; }
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }

    // --- Skin caches (computed on first request, kept until the geometry changes)
    // The influences for 4 (the skin), 2 (TwoBoneInfluence) or 1 (bone index)
    // bones a vertex; null for another count or without a skin.
    const void* GetSkinInfluence(int bonesPerVertex);
    // The largest and the smallest bone index of all four influences of every
    // vertex, whatever their weights; both 0 without a skin. A skin whose
    // indices are not all within [0, bone count) cannot be skinned.
    int32_t GetMaxBoneIndex();
    int32_t GetMinBoneIndex();
    // One box per bind pose of the vertices the bone moves (blend shapes
    // included), in that bone's space; empty for a bone that moves none.
    const DynamicArray<BoundsMinMax>& GetBoneBounds();
    CollisionMeshData& GetCollisionData() { return m_CollisionData; }
    int GetOwnerInstanceID() const { return m_OwnerInstanceID; }
    bool IsDynamic() const { return m_IsDynamic; }
    bool GetVerticesDirty() const { return m_VerticesDirty; }
    bool GetIndicesDirty() const { return m_IndicesDirty; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    VBO* GetVBOForTest() const { return m_VBO; }

    // --- Editing (these wait for the render fence first)
    void Clear(bool keepVertexLayout);
    void SetSubMeshCount(int count, bool recalculateBounds = true);
    bool SetIndices(const void* indices, uint32_t count, int submesh, int topology, int flags);
    // SetIndices (16-bit indices, no flags) for indices the caller made
    // itself: they reference every vertex from firstVertex to firstVertex +
    // vertexCount - 1 and no other, and bounds is the box of those vertices
    // as SetIndices would compute it, so the indices are not read again to
    // check them, find their range or measure the submesh. Only the submesh
    // index and the topology's index count are checked.
    bool SetIndicesOfKnownRange(const uint16_t* indices, uint32_t count, int submesh, int topology,
                                uint32_t firstVertex, uint32_t vertexCount, const AABB& bounds);
    void GetTriangles(int submesh, std::vector<uint32_t>& out) const;
    void AppendTriangles(int submesh, std::vector<uint32_t>& out) const;
    void GetAllTriangles(std::vector<uint32_t>& out) const;
    // Answers the channels added.
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channels, const VertexStreamsLayout streams,
                            const VertexChannelFormats formats, bool zeroNewBytes = true);
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channels);
    // ResizeVertices in the mesh's layout for a caller that writes every byte
    // of the vertices itself: the bytes the resize would zero are left unset.
    uint32_t ResizeVerticesUnset(uint32_t vertexCount, uint32_t channels);
    void SetChannelsDirty(uint32_t channels, bool indicesChanged);
    void RecalculateBounds();
    void RecalculateBoundsAndNotify();
    void RecalculateSubMeshBounds(int index);
    void SetBounds(const AABB& bounds);
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    void MarkDynamic() { m_IsDynamic = true; }

    // --- Script access
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUv(int index, const Vector2f* uvs, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    bool SetTrianglesFromScript(const uint32_t* indices, uint32_t count, int submesh, int topology);
    // out holds GetVertexCount entries; nothing without colours.
    void GetColors(ColorRGBAf* out) const;
    // Packed copies; the channel must exist.
    void GetVertices(Vector3f* out) const;
    void GetUv(int index, Vector2f* out) const;
    // The mesh the owner may change freely (a copy made once per owner).
    static Mesh* GetInstantiatedMesh(Mesh* mesh, Object& owner);

    // --- Device buffers
    // The buffer, up to date for at least the channels (0: positions); null
    // for a mesh without indices.
    VBO* GetSharedVBO(uint32_t channels);
    void CreateOrUpdateVBO(uint32_t wanted);
    void GetVertexUploadData(VertexUploadData& out, uint32_t channels);
    void GetIndexUploadData(IndexUploadData& out) const;
    bool CopyToVBO(VBO& vbo, uint32_t channels);
    void UploadMeshData();
    void ConvertColorsToDeviceOrder();

    // --- Users
    using UserList = List<Object>;
    UserList& GetMessageUsers() { return m_MessageUsers; }
    List<IntermediateRenderer>& GetIntermediateUsers() { return m_IntermediateUsers; }

    // A number that changes whenever the vertices, indices or submeshes may
    // have changed (every edit and load takes a new one); unique among the
    // process's meshes, so a mesh made where another was is told apart.
    uint32_t GetContentVersion() const { return m_ContentVersion; }

    // --- Render fence
    void SetRenderFence(uint32_t fence) {
        m_RenderFence = fence;
        m_RenderFencePending = true;
    }
    // Every edit calls it first: it also takes a new content version.
    void WaitForRenderFence();

    // The mesh-ID pool (main thread only).
    static uint32_t TakeMeshID();
    static void ReturnMeshID(uint32_t id);

    // The class's start-up and clean-up: the format tables and the field
    // renames of the classes that reference meshes.
    static void InitializeClass();
    static void CleanupClass();

private:
    void TakeContentVersion();
    // The checks every index setter makes; false (logged) when one fails.
    bool CheckIndicesTarget(bool hasIndices, uint32_t count, int submesh, int topology);
    // The submesh's place in the index buffer made count indices long, and
    // filled from source when given; its start.
    uint16_t* ResizeSubMeshIndices(int submesh, uint32_t count, int topology, const uint16_t* source = nullptr);
    friend void DecompressMeshData(const CompressedMesh& compressed, Mesh& mesh);

    void NotifyUsers(const MessageIdentifier& message);
    void NotifyBoundsChanged();
    void FreeSkinCaches();
    bool ResizeVerticesIfNeeded(uint32_t vertexCount, uint32_t channels, const VertexStreamsLayout streams,
                                const VertexChannelFormats formats) const;
    // Ensures the channel exists (added with zeros); false for a compressed stream.
    template <class T>
    void SetChannel(int channel, const T* values, uint32_t count, const char* scriptName);
    // Clears everything of a mesh loaded with bad ranges; logs one error.
    void ValidateAfterLoad();

    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint32_t m_MeshID = 0;
    int32_t m_MeshUsageFlags = 0;
    IndexContainer m_IndexBuffer;
    SubMeshContainer m_SubMeshes;
    MeshArray<Matrix4x4f> m_BindPose;
    BlendShapeData m_Shapes;
    MeshArray<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    MeshArray<BoneInfluence> m_Skin;
    int32_t m_MaxBoneIndexCache = -1;  // -1: not computed
    int32_t m_MinBoneIndexCache = 0;
    DynamicArray<TwoBoneInfluence> m_TwoBoneSkinCache{kMemGeometry};
    DynamicArray<int32_t> m_OneBoneSkinCache{kMemGeometry};
    DynamicArray<BoundsMinMax> m_BoneBoundsCache{kMemGeometry};
    AABB m_LocalAABB;
    CollisionMeshData m_CollisionData;
    UserList m_MessageUsers;
    List<IntermediateRenderer> m_IntermediateUsers;
    uint32_t m_RenderFence = 0;
    bool m_RenderFencePending = false;
    uint32_t m_ContentVersion = 0;
    int32_t m_OwnerInstanceID = 0;
    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_IsDynamic = false;
    bool m_ColorsInDeviceOrder = false;
};
