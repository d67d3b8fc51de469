// Skinned mesh renderers on the recording device: the frame's batch, the
// choice between device and worker skinning, skinning on first draw, bounds
// that follow the bones, and the failures that come with their objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Threads/JobScheduler.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/SkinnedMeshRenderer.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

using CoreTest::DestroyHierarchy;
using CoreTest::NewGameObject;

class FakeGPUSkinning final : public GPUSkinningInfo {
public:
    int GetVertexCount() const override { return vertexCount; }
    uint32_t GetChannelMap() const override { return channelMap; }
    int GetStride() const override { return stride; }
    VBO* GetDestVBO() const override { return dest; }
    int GetBonesPerVertex() const override { return bones; }
    void SetVertexCount(int count) override { vertexCount = count; }
    void SetChannelMap(uint32_t map) override { channelMap = map; }
    void SetStride(int s) override { stride = s; }
    void SetDestVBO(VBO* vbo) override { dest = vbo; }
    void SetBonesPerVertex(int b) override { bones = b; }
    void UpdateSourceData(const void*, const BoneInfluence4*, bool) override {}
    void UpdateSourceBones(int, const Matrix4x4f*) override {}
    void SkinMesh(bool) override {}

    int vertexCount = 0, stride = 0, bones = 0;
    uint32_t channelMap = 0;
    VBO* dest = nullptr;
};

// The recording device with a skinning object, as the ES 3 device has.
class SkinningRecorder : public GfxDeviceRecorder {
public:
    GPUSkinningInfo* CreateGPUSkinningInfo() override {
        Record("CreateGPUSkinningInfo");
        return withGPUSkinning ? new FakeGPUSkinning : nullptr;
    }
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override { delete info; }
    bool withGPUSkinning = true;
};

bool s_GPUSkinning = false;

// The errors logged while it lives, with their objects.
class ErrorLog {
public:
    struct Entry {
        std::string message;
        int instanceID;
    };
    ErrorLog() : m_Previous(GetLogEntryCallback()) {
        s_Entries.clear();
        SetLogEntryCallback(&Record);
    }
    ~ErrorLog() { SetLogEntryCallback(m_Previous); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
    const std::vector<Entry>& Entries() const { return s_Entries; }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const Entry& e : s_Entries) out.push_back(e.message);
        return out;
    }
    void Clear() { s_Entries.clear(); }

private:
    static void Record(const char* text, int, const char*, int, int mode, int instanceID, int) {
        if (!(mode & kLogError)) return;
        std::string message(text);
        if (const size_t end = message.find('\n'); end != std::string::npos) message.resize(end);
        s_Entries.push_back({message, instanceID});
    }
    static inline std::vector<Entry> s_Entries;
    LogEntryCallback m_Previous;
};

// Two bones: bone 0 bound at the origin, bone 1 at x = 1.
void AddTwoBones(Mesh& mesh) {
    Matrix4x4f pose;
    pose.SetIdentity();
    mesh.GetBindPose().push_back(pose);
    pose.SetTranslate(Vector3f(-1.f, 0.f, 0.f));
    mesh.GetBindPose().push_back(pose);
    mesh.GetBoneNameHashes().assign({1u, 2u});
}

// A bar along x of three vertex pairs: x = 0 on bone 0, x = 1 half on each,
// x = 2 on bone 1. Bone 1's bind pose sits at x = 1.
Mesh* NewBarMesh(const std::vector<BoneInfluence>* skinOverride = nullptr) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    std::vector<BoneInfluence> skin(6);
    for (int v = 0; v < 6; ++v) {
        const int column = v / 2;
        skin[size_t(v)].boneIndex[0] = column == 2 ? 1 : 0;
        skin[size_t(v)].boneIndex[1] = 1;
        skin[size_t(v)].weight[0] = column == 1 ? 0.5f : 1.f;
        skin[size_t(v)].weight[1] = column == 1 ? 0.5f : 0.f;
    }
    if (skinOverride) skin = *skinOverride;
    mesh->GetSkin().assign(skin.begin(), skin.end());
    const Vector3f positions[6] = {{0, -0.5f, 0}, {0, 0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {2, -0.5f, 0}, {2, 0.5f, 0}};
    mesh->SetVertices(positions, 6);
    const uint32_t triangles[12] = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
    mesh->SetIndices(triangles, 12, 0, kPrimitiveTriangles, 0);
    AddTwoBones(*mesh);
    return mesh;
}

// A bar of `columns` pairs of vertices along x, column c weighted
// c / (columns − 1) to bone 1 and the rest to bone 0.
Mesh* NewLongBarMesh(int columns) {
    auto* mesh = static_cast<Mesh*>(Object::CreateByClassID(kClassMesh));
    mesh->Reset();
    mesh->OnAfterLoad(kAfterLoadCreatedFromCode);
    const int vertices = 2 * columns;
    std::vector<BoneInfluence> skin(static_cast<size_t>(vertices));
    std::vector<Vector3f> positions(static_cast<size_t>(vertices));
    for (int v = 0; v < vertices; ++v) {
        const float w = float(v / 2) / float(columns - 1);
        skin[size_t(v)].boneIndex[0] = 0;
        skin[size_t(v)].boneIndex[1] = 1;
        skin[size_t(v)].weight[0] = 1.f - w;
        skin[size_t(v)].weight[1] = w;
        positions[size_t(v)] = Vector3f(float(v / 2), v % 2 ? 0.5f : -0.5f, 0.f);
    }
    mesh->GetSkin().assign(skin.begin(), skin.end());
    mesh->SetVertices(positions.data(), vertices);
    std::vector<uint32_t> triangles;
    for (uint32_t c = 0; c + 1 < uint32_t(columns); ++c)
        triangles.insert(triangles.end(), {2 * c, 2 * c + 1, 2 * c + 3, 2 * c, 2 * c + 3, 2 * c + 2});
    mesh->SetIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles, 0);
    AddTwoBones(*mesh);
    return mesh;
}

class SkinnedRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGfxDevice(&device);
        SkinnedMeshHooks hooks;
        hooks.gpuSkinningEnabled = [] { return s_GPUSkinning; };
        SetSkinnedMeshHooks(hooks);
        s_GPUSkinning = false;
    }
    void TearDown() override {
        for (Orvan::GameObject* go : objects) DestroyHierarchy(go);
        for (Mesh* mesh : meshes) DestroySingleObject(mesh);
        SetSkinnedMeshHooks(SkinnedMeshHooks());
        Renderer::ClearRendererQueue();
        SetGfxDevice(nullptr);
    }

    Orvan::GameObject* Bone(const char* name, const Vector3f& position) {
        Orvan::GameObject* go = NewGameObject(name);
        go->GetTransform().SetPosition(position);
        objects.push_back(go);
        return go;
    }

    // A visible renderer of the mesh with bones at x = 0 and x = 1.
    SkinnedMeshRenderer* NewRenderer(Mesh* mesh, int boneCount = 2) {
        meshes.push_back(mesh);
        Orvan::GameObject* go = NewGameObject("Bar");
        objects.push_back(go);
        auto* renderer = CoreTest::CreateObject<SkinnedMeshRenderer>();
        go->AddComponentInternal(renderer);
        DynamicArray<PPtr<Transform>> bones(kMemDynamicArray);
        for (int b = 0; b < boneCount; ++b)
            bones.push_back(&Bone("Bone", Vector3f(float(b), 0.f, 0.f))->GetTransform());
        renderer->SetBones(bones);
        renderer->SetMesh(PPtr<Mesh>(mesh));
        renderer->SetQuality(4);
        renderer->OnAfterLoad(kAfterLoadCreatedFromCode);
        renderer->HandleBecameVisible();
        return renderer;
    }

    Transform& BoneOf(SkinnedMeshRenderer* renderer, int index) { return *renderer->GetBones()[size_t(index)].Get(); }

    static Vector3f SkinnedPosition(SkinnedMeshRenderer* renderer, int vertex) {
        auto* vbo = static_cast<BufferedVBO*>(renderer->GetVBO());
        Vector3f p;
        std::memcpy(&p, vbo->GetStreamPointer(0) + size_t(vertex) * vbo->GetStream(0).stride, sizeof(p));
        return p;
    }

    SkinningRecorder device;
    std::vector<Orvan::GameObject*> objects;
    std::vector<Mesh*> meshes;
};

TEST_F(SkinnedRendererTest, OneBatchSkinsEveryVisibleRendererOnTheWorkers) {
    if (!GetJobScheduler()) CreateJobScheduler();
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(GetJobScheduler()->GetWorkerCount(), 0);
    }
    SkinnedMeshRenderer* a = NewRenderer(NewBarMesh());
    SkinnedMeshRenderer* b = NewRenderer(NewBarMesh());
    // More jobs than one worker takes, so that several run at once.
    for (int i = 0; i < 6; ++i) NewRenderer(NewBarMesh());
    BoneOf(a, 1).SetPosition(Vector3f(1.f, 1.f, 0.f));
    device.ClearCalls();
    SkinnedMeshRenderer::SkinVisibleRenderers(1);

    EXPECT_EQ(1, device.CountCalls("BeginSkinning"));
    EXPECT_EQ(8, device.CountCalls("SkinMesh"));
    EXPECT_EQ(1, device.CountCalls("EndSkinning"));
    EXPECT_EQ(0, device.CountCalls("SkinOnGPU"));
    // Bone 1 raised by 1: the tip follows fully, the middle by half.
    EXPECT_NEAR(1.5f, SkinnedPosition(a, 5).y, 1e-5f);
    EXPECT_NEAR(1.f, SkinnedPosition(a, 3).y, 1e-5f);
    EXPECT_NEAR(0.5f, SkinnedPosition(a, 1).y, 1e-5f);
    EXPECT_NEAR(0.5f, SkinnedPosition(b, 5).y, 1e-5f);
    EXPECT_FALSE(a->GetSkinOnDraw());
}

// Small meshes are skinned by the caller, large ones by the workers: every
// vertex lands where its weights put it either way.
TEST_F(SkinnedRendererTest, SmallAndLargeMeshesSkinTheSameWhereverTheyRun) {
    if (!GetJobScheduler()) CreateJobScheduler();
    for (int columns : {3, 40, 700}) {
        std::vector<SkinnedMeshRenderer*> renderers;
        for (int i = 0; i < 6; ++i) renderers.push_back(NewRenderer(NewLongBarMesh(columns)));
        for (SkinnedMeshRenderer* r : renderers) BoneOf(r, 1).SetPosition(Vector3f(1.f, 1.f, 0.f));
        SkinnedMeshRenderer::SkinVisibleRenderers(1);
        for (SkinnedMeshRenderer* r : renderers) {
            int wrong = 0;
            for (int v = 0; v < 2 * columns; ++v) {
                const float w = float(v / 2) / float(columns - 1);
                const Vector3f p = SkinnedPosition(r, v);
                if (std::fabs(p.x - float(v / 2)) > 1e-4f || std::fabs(p.y - ((v % 2 ? 0.5f : -0.5f) + w)) > 1e-4f)
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0) << columns;
        }
        for (SkinnedMeshRenderer* r : renderers) r->HandleBecameInvisible();
    }
}

TEST_F(SkinnedRendererTest, DeviceSkinningOnlyForPureBoneSkinning) {
    struct Case {
        bool setting, object, blend;
        bool gpu;
    };
    const Case cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, false},
        {true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << c.object << c.blend);
        s_GPUSkinning = c.setting;
        device.withGPUSkinning = c.object;
        Mesh* mesh = NewBarMesh();
        BlendShapeData& shapes = mesh->GetBlendShapeData();
        shapes.vertices.push_back(BlendShapeVertex{Vector3f(0, 1, 0), {}, {}, 5});
        shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
        shapes.channels.push_back(MeshBlendShapeChannel{"Smile", 0, 0, 1});
        shapes.fullWeights.push_back(100.f);
        SkinnedMeshRenderer* renderer = NewRenderer(mesh);
        // Weights at or below 0.0001 do not count as blending.
        renderer->SetBlendShapeWeight(0, c.blend ? 50.f : 0.0001f);
        device.ClearCalls();
        SkinnedMeshRenderer::SkinVisibleRenderers(1);
        EXPECT_EQ(c.gpu ? 1 : 0, device.CountCalls("SkinOnGPU"));
        EXPECT_EQ(c.gpu ? 0 : 1, device.CountCalls("SkinMesh"));
        if (c.blend) {
            EXPECT_NEAR(1.f, SkinnedPosition(renderer, 5).y, 1e-5f);
        }
        renderer->HandleBecameInvisible();
    }
}

TEST_F(SkinnedRendererTest, SwitchingBetweenDeviceAndWorkerSkinningReplacesTheBufferOnce) {
    s_GPUSkinning = true;
    SkinnedMeshRenderer* renderer = NewRenderer(NewBarMesh());
    device.ClearCalls();
    for (bool gpu : {true, true, false, false, true}) {
        s_GPUSkinning = gpu;
        SkinnedMeshRenderer::SkinVisibleRenderers(1);
    }
    EXPECT_EQ(3, device.CountCalls("CreateVBO"));
    EXPECT_EQ(2, device.CountCalls("DeleteVBO"));
    EXPECT_EQ(3, device.CountCalls("SkinOnGPU"));
    EXPECT_EQ(2, device.CountCalls("SkinMesh"));
    EXPECT_EQ(renderer->GetVBO(), static_cast<FakeGPUSkinning*>(renderer->GetGPUSkinningInfo())->dest);
}

// An animator stand-in: bone i of the skeleton sits at (0, i, 0).
Object* s_Animator = nullptr;
int s_Bindings = 0, s_PoseJobs = 0;
bool s_OfferPose = false;

TEST_F(SkinnedRendererTest, AnimatorDrivenBonesBindOnceUntilTheAnimatorReleasesItsData) {
    SkinnedMeshHooks hooks = GetSkinnedMeshHooks();
    hooks.findAnimator = [](Orvan::GameObject&) { return s_Animator; };
    hooks.pathHashesToIndices = [](Object&, const uint32_t* hashes, int count, uint16_t* out) {
        ++s_Bindings;
        for (int i = 0; i < count; ++i) out[i] = uint16_t(hashes[i]);
        return true;
    };
    hooks.calculateSkinMatrices = [](Object&, const uint16_t* indices, int count, Matrix4x4f* out) {
        for (int i = 0; i < count; ++i) out[i].SetTranslate(Vector3f(float(i), float(indices[i]), 0.f));
        return true;
    };
    hooks.getGlobalSpaceSkeletonPose = [](Object&) -> const void* { return s_OfferPose ? &s_OfferPose : nullptr; };
    hooks.skinMatricesTask = [](void* data) -> void* {
        auto* job = static_cast<SkinMatrixJob*>(data);
        ++s_PoseJobs;
        for (int i = 0; i < job->boneCount; ++i) {
            Matrix4x4f m;
            m.SetTranslate(Vector3f(0.f, 5.f, 0.f));
            std::memcpy(job->output + 16 * i, m.GetPtr(), sizeof(m));
        }
        return nullptr;
    };
    SetSkinnedMeshHooks(hooks);
    s_Animator = &Bone("Animator", Vector3f(0, 0, 0))->GetTransform();
    s_Bindings = s_PoseJobs = 0;
    s_OfferPose = false;

    Mesh* mesh = NewBarMesh();  // name hashes 1 and 2
    SkinnedMeshRenderer* renderer = NewRenderer(mesh, 0);
    SkinnedMeshRenderer::SkinVisibleRenderers(1);
    SkinnedMeshRenderer::SkinVisibleRenderers(1);
    EXPECT_EQ(1, s_Bindings);
    // Bone 1 at (1, 2, 0) times its bind pose: the tip rises by 2.
    EXPECT_NEAR(2.5f, SkinnedPosition(renderer, 5).y, 1e-5f);

    Object::InvokeEvent(s_Animator, 3);
    s_OfferPose = true;
    SkinnedMeshRenderer::SkinVisibleRenderers(1);
    EXPECT_EQ(2, s_Bindings);
    EXPECT_EQ(1, s_PoseJobs);
    EXPECT_NEAR(5.5f, SkinnedPosition(renderer, 5).y, 1e-5f);
    renderer->HandleBecameInvisible();
    // The renderer goes before its animator.
    Orvan::GameObject* go = renderer->GetGameObjectPtr();
    std::erase(objects, go);
    DestroyHierarchy(go);
}

TEST_F(SkinnedRendererTest, ARendererSeenAfterTheBatchIsSkinnedOnItsFirstDrawOnTheCPU) {
    s_GPUSkinning = true;
    SkinnedMeshRenderer* renderer = NewRenderer(NewBarMesh());
    SkinnedMeshRenderer::SkinVisibleRenderers(1);
    ASSERT_EQ(1, device.CountCalls("SkinOnGPU"));
    renderer->HandleBecameInvisible();
    EXPECT_FALSE(renderer->IsInVisibleList());
    renderer->HandleBecameVisible();
    EXPECT_TRUE(renderer->GetSkinOnDraw());

    device.ClearCalls();
    ChannelAssigns channels;
    renderer->Render(0, channels);
    EXPECT_EQ(std::vector<std::string>({"BeginSkinning(1)"}), device.Filter({"BeginSkinning"}));
    EXPECT_EQ(1, device.CountCalls("SkinMesh"));
    EXPECT_EQ(0, device.CountCalls("SkinOnGPU"));
    EXPECT_FALSE(renderer->GetSkinOnDraw());
    // Drawing again uses the skinned buffer as it is.
    device.ClearCalls();
    renderer->Render(0, channels);
    EXPECT_EQ(0, device.CountCalls("SkinMesh"));
}

TEST_F(SkinnedRendererTest, BoundsFollowTheBonesWhenUpdatedOffscreen) {
    SkinnedMeshRenderer* renderer = NewRenderer(NewBarMesh());
    const AABB stored(Vector3f(7, 7, 7), Vector3f(1, 1, 1));
    renderer->SetLocalAABB(stored);
    renderer->SetUpdateWhenOffscreen(true);
    BoneOf(renderer, 1).SetPosition(Vector3f(1.f, 3.f, 0.f));
    renderer->UpdateTransformInfo();
    const AABB& world = renderer->GetTransformInfo().worldAABB;
    EXPECT_NEAR(-0.5f, world.center.y - world.extent.y, 1e-5f);
    EXPECT_NEAR(3.5f, world.center.y + world.extent.y, 1e-5f);
    EXPECT_NEAR(2.f, world.center.x + world.extent.x, 1e-5f);
    EXPECT_EQ(stored.center, renderer->GetLocalAABB().center);

    // Without it the stored box is used, moved with the root.
    renderer->SetUpdateWhenOffscreen(false);
    renderer->UpdateTransformInfo();
    EXPECT_EQ(stored.center, renderer->GetTransformInfo().worldAABB.center);
}

TEST_F(SkinnedRendererTest, ABoneBoxUnionWithoutVerticesIsTheZeroBox) {
    std::vector<BoneInfluence> unweighted(6);
    SkinnedMeshRenderer* renderer = NewRenderer(NewBarMesh(&unweighted));
    renderer->UpdateTransformInfo();
    const AABB& world = renderer->GetTransformInfo().worldAABB;
    EXPECT_EQ(Vector3f(0, 0, 0), world.center);
    EXPECT_EQ(Vector3f(0, 0, 0), world.extent);
    EXPECT_TRUE(renderer->GetDirtyAABB());
}

TEST_F(SkinnedRendererTest, FailuresComeWithTheirObjects) {
    ErrorLog log;
    // Too few bones: not skinned, nothing logged.
    SkinnedMeshRenderer* shortBones = NewRenderer(NewBarMesh(), 1);
    device.ClearCalls();
    SkinnedMeshRenderer::SkinVisibleRenderers(1);
    EXPECT_EQ(0, device.CountCalls("SkinMesh"));
    EXPECT_TRUE(log.Entries().empty());
    shortBones->HandleBecameInvisible();

    // Bone indices outside [0, bones), negative ones included.
    for (int bad : {2, -1}) {
        std::vector<BoneInfluence> skin(6);
        for (BoneInfluence& b : skin) b.weight[0] = 1.f;
        skin[3].boneIndex[2] = bad;
        SkinnedMeshRenderer* renderer = NewRenderer(NewBarMesh(&skin));
        ErrorLog scoped;
        device.ClearCalls();
        SkinnedMeshRenderer::SkinVisibleRenderers(1);
        EXPECT_EQ(0, device.CountCalls("SkinMesh")) << bad;
        ASSERT_EQ(1u, scoped.Entries().size()) << bad;
        EXPECT_EQ(std::string("Bone influences do not match bones."), scoped.Messages()[0]);
        EXPECT_EQ(renderer->GetInstanceID(), scoped.Entries()[0].instanceID);
        renderer->HandleBecameInvisible();
    }

    // Bones driven by an animator need one name hash per bind pose.
    {
        Mesh* mesh = NewBarMesh();
        mesh->GetBoneNameHashes().assign({1u});
        SkinnedMeshRenderer* renderer = NewRenderer(mesh, 0);
        ErrorLog scoped;
        SkinnedMeshRenderer::SkinVisibleRenderers(1);
        ASSERT_EQ(1u, scoped.Entries().size());
        EXPECT_EQ(std::string("Bones do not match bindpose."), scoped.Messages()[0]);
        EXPECT_EQ(mesh->GetInstanceID(), scoped.Entries()[0].instanceID);
        renderer->HandleBecameInvisible();
    }

    // A mesh with neither influences nor blend shapes is not drawn.
    {
        std::vector<BoneInfluence> none;
        Mesh* mesh = NewBarMesh(&none);
        SkinnedMeshRenderer* renderer = NewRenderer(mesh);
        ErrorLog scoped;
        device.ClearDraws();
        renderer->Render(0, ChannelAssigns());
        ASSERT_EQ(1u, scoped.Entries().size());
        EXPECT_EQ(std::string("SkinnedMeshRenderer requires a mesh with skinning or blendshape information."),
                  scoped.Messages()[0]);
        EXPECT_EQ(renderer->GetInstanceID(), scoped.Entries()[0].instanceID);
        EXPECT_TRUE(device.GetDraws().empty());
    }
}

TEST_F(SkinnedRendererTest, BlendShapeWeightsStayWithinTheChannels) {
    Mesh* mesh = NewBarMesh();
    for (int c = 0; c < 3; ++c)
        mesh->GetBlendShapeData().channels.push_back(MeshBlendShapeChannel{"c" + std::to_string(c), 0, 0, 1});
    SkinnedMeshRenderer* renderer = NewRenderer(mesh);
    EXPECT_EQ(3u, renderer->GetBlendShapeWeights().size());
    renderer->SetBlendShapeWeight(2, 40.f);
    EXPECT_FLOAT_EQ(40.f, renderer->GetBlendShapeWeight(2));
    EXPECT_FLOAT_EQ(0.f, renderer->GetBlendShapeWeight(3));
    ErrorLog log;
    renderer->SetBlendShapeWeight(3, 1.f);
    EXPECT_EQ(std::vector<std::string>({"Array index (3) is out of bounds (size=3)"}), log.Messages());
}

}  // namespace
