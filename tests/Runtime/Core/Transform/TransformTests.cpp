#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"
#include "Runtime/Core/Objects/TransformInternals.h"
#include "Runtime/Core/Transform/Transform.h"

namespace {

using CoreTest::Attach;
using CoreTest::MeshFilter;
using CoreTest::NewGameObject;
using CoreTest::TransformOf;
using Orvan::GameObject;

void ExpectNear(const Vector3f& a, const Vector3f& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void ExpectMatrixNear(const Matrix4x4f& a, const Matrix4x4f& b, float eps) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], eps) << "element " << i;
}

// Game objects made here are deleted with the fixture.
class TransformTest : public ::testing::Test {
protected:
    GameObject* Make(const char* name, GameObject* parent = nullptr, std::initializer_list<int> components = {}) {
        GameObject* go = NewGameObject(name, components);
        if (parent) Attach(go, parent);
        if (!parent) m_Roots.push_back(go);
        return go;
    }
    void TearDown() override {
        for (GameObject* go : m_Roots) CoreTest::DestroyHierarchy(go);
    }
    std::vector<GameObject*> m_Roots;
};

TEST(TransformType, LocalScaleClassification) {
    const struct {
        Vector3f scale;
        uint8_t type;
    } cases[] = {
        {{1, 1, 1}, 0},   {{1, 1.00005f, 1}, 0}, {{2, 2, 2}, 1},   {{-1, -1, -1}, 6},
        {{1, 2, 3}, 2},   {{1, 1, -1}, 6},       {{0, 0, 0}, 1},   {{1, NAN, 1}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyLocalScale(c.scale), c.type) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
}

TEST_F(TransformTest, MirroringFollowsTheParityOfThePath) {
    GameObject* grandparent = Make("gp");
    GameObject* parent = Make("p", grandparent);
    GameObject* child = Make("c", parent);
    TransformOf(grandparent).SetLocalScale({1, -1, 1});
    TransformOf(parent).SetLocalScale({-1, 1, 1});
    Matrix4x4f m;
    EXPECT_EQ(TransformOf(child).GetLocalToWorldMatrix(m), NonUniformScale);
    TransformOf(child).SetLocalScale({1, 1, -1});
    EXPECT_EQ(TransformOf(child).GetLocalToWorldMatrix(m), NonUniformScale | MirroredScale);
    Vector3f p;
    Quaternionf q;
    EXPECT_EQ(TransformOf(child).GetPositionRotationAndType(p, q), NonUniformScale | MirroredScale);
    TransformOf(child).SetLocalScale({2, 2, 2});
    TransformOf(parent).SetLocalScale({1, 1, 1});
    TransformOf(grandparent).SetLocalScale({1, 1, 1});
    EXPECT_EQ(TransformOf(child).GetLocalToWorldMatrix(m), UniformScale);
}

TEST_F(TransformTest, LocalSettersNormaliseAndNotify) {
    GameObject* go = Make("go", nullptr, {kClassMeshFilter});
    Transform& t = TransformOf(go);
    auto* listener = go->QueryComponent<MeshFilter>();
    ASSERT_TRUE(go->GetSupportedFlags() & kGameObjectWantsTransformChanged);
    listener->messages.clear();

    t.SetLocalRotation({0, 0, 0, 0});
    EXPECT_EQ(t.GetLocalRotation(), Quaternionf::Identity());
    t.SetLocalRotation({0, 0, 0, 2});
    EXPECT_EQ(t.GetLocalRotation(), Quaternionf::Identity());
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    EXPECT_EQ(t.GetLocalScaleType(), UniformScale);
    EXPECT_EQ(listener->messages, (std::vector<std::string>{"OnTransformChanged(2)", "OnTransformChanged(2)",
                                                            "OnTransformChanged(1)", "OnTransformChanged(11)"}));

    t.SetLocalEulerAngles({0, -90, 0});
    ExpectNear(t.GetLocalEulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST_F(TransformTest, DeferredSettersRecordAndFlushOncePerSubtree) {
    GameObject* root = Make("root", nullptr, {kClassMeshFilter});
    GameObject* child = Make("child", root, {kClassMeshFilter});
    Transform& t = TransformOf(root);
    auto* rootListener = root->QueryComponent<MeshFilter>();
    auto* childListener = child->QueryComponent<MeshFilter>();
    Matrix4x4f m;
    TransformOf(child).GetLocalToWorldMatrix(m);
    rootListener->messages.clear();
    childListener->messages.clear();

    t.SetLocalPositionWithoutNotification(t.GetLocalPosition() + Vector3f(5e-6f, 0, 0));
    const Quaternionf q = t.GetLocalRotation();
    t.SetLocalRotationWithoutNotification(-q);
    EXPECT_EQ(t.GetPendingChangeMask(), 0u);
    t.SetLocalPositionWithoutNotification({4, 0, 0});
    t.SetLocalScaleWithoutNotification({3, 3, 3});
    EXPECT_EQ(t.GetPendingChangeMask(), TransformChangePosition | TransformChangeScale);
    EXPECT_TRUE(TransformOf(child).IsCacheValid());
    EXPECT_TRUE(rootListener->messages.empty());

    t.SendPendingTransformChanged();
    EXPECT_EQ(rootListener->messages, std::vector<std::string>{"OnTransformChanged(9)"});
    EXPECT_EQ(childListener->messages, std::vector<std::string>{"OnTransformChanged(265)"});
    EXPECT_FALSE(TransformOf(child).IsCacheValid());
    EXPECT_EQ(t.GetLocalScaleType(), UniformScale);
}

// The combined deferred setter leaves a transform as the three setters do,
// part by part: values, pending bits and scale type.
TEST_F(TransformTest, CombinedDeferredSetterMatchesTheThreeSetters) {
    const float nan = std::nanf("");
    const Quaternionf turn = EulerToQuaternion({0, 1.0f, 0});
    struct Case {
        const char* name;
        bool mirrored;  // the world type already mirrors
        std::optional<Vector3f> position;
        std::optional<Quaternionf> rotation;
        std::optional<Vector3f> scale;
    };
    const Case cases[] = {
        {"nothing given", false, {}, {}, {}},
        {"changes below the threshold", false, Vector3f(5e-6f, 0, 0), Quaternionf(0, 0, 0, -1), Vector3f(1, 1, 1)},
        {"every part", false, Vector3f(4, 0, 0), turn, Vector3f(-2, 2, 2)},
        {"rotation under a mirror", true, {}, turn, {}},
        {"a NaN position", false, Vector3f(nan, 0, 0), {}, {}},
        {"scale only", false, {}, {}, Vector3f(3, 3, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& a = TransformOf(Make("a"));
        Transform& b = TransformOf(Make("b"));
        for (Transform* t : {&a, &b}) {
            if (c.mirrored) t->SetLocalScale({-1, 1, 1});
            Matrix4x4f m;
            t->GetLocalToWorldMatrix(m);
            t->SendPendingTransformChanged();
        }
        if (c.position) a.SetLocalPositionWithoutNotification(*c.position);
        if (c.rotation) a.SetLocalRotationWithoutNotification(*c.rotation);
        if (c.scale) a.SetLocalScaleWithoutNotification(*c.scale);
        b.SetLocalTRSWithoutNotification(c.position ? &*c.position : nullptr, c.rotation ? &*c.rotation : nullptr,
                                         c.scale ? &*c.scale : nullptr);
        EXPECT_EQ(a.GetPendingChangeMask(), b.GetPendingChangeMask());
        EXPECT_EQ(a.GetLocalScaleType(), b.GetLocalScaleType());
        const float av[10] = {a.GetLocalPosition().x, a.GetLocalPosition().y, a.GetLocalPosition().z,
                              a.GetLocalRotation().x, a.GetLocalRotation().y, a.GetLocalRotation().z,
                              a.GetLocalRotation().w, a.GetLocalScale().x,    a.GetLocalScale().y,
                              a.GetLocalScale().z};
        const float bv[10] = {b.GetLocalPosition().x, b.GetLocalPosition().y, b.GetLocalPosition().z,
                              b.GetLocalRotation().x, b.GetLocalRotation().y, b.GetLocalRotation().z,
                              b.GetLocalRotation().w, b.GetLocalScale().x,    b.GetLocalScale().y,
                              b.GetLocalScale().z};
        EXPECT_EQ(std::memcmp(av, bv, sizeof av), 0);
        if (c.mirrored) {
            EXPECT_EQ(b.GetPendingChangeMask(), TransformChangeRotation | TransformChangeScale);
        }
    }
}

TEST_F(TransformTest, WorldQueriesWalkTheParents) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent);
    Transform& p = TransformOf(parent);
    Transform& c = TransformOf(child);
    p.SetLocalTRS({1, 0, 0}, EulerToQuaternion({0, 3.14159265f / 2, 0}), {2, 2, 2});
    c.SetLocalPosition({0, 0, 1});

    ExpectNear(c.GetPosition(), {3, 0, 0});
    ExpectNear(c.TransformPoint({0, 0, 0}), c.GetPosition());
    ExpectNear(c.InverseTransformPoint(c.GetPosition()), {0, 0, 0});
    ExpectNear(c.GetLossyScale(), {2, 2, 2});
    Matrix4x4f world = c.GetLocalToWorldMatrix();
    ExpectNear(world.MultiplyPoint3({0, 0, 0}), {3, 0, 0});
    const Matrix4x4f roundTrip = c.GetWorldToLocalMatrix() * world;
    Matrix4x4f identity;
    identity.SetIdentity();
    ExpectMatrixNear(roundTrip, identity, 1e-5f);

    c.SetPosition({0, 5, 0});
    ExpectNear(c.GetPosition(), {0, 5, 0});
    c.MovePointTo({1, 1, 1}, {0, 0, 0});
    ExpectNear(c.GetPosition(), {1, 1, 1});

    // A zero scale component inverts to 0 instead of dividing by it.
    c.SetLocalScale({0, 1, 1});
    c.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(c.InverseTransformPoint(c.TransformPoint({0, 0, 0}) + p.TransformDirection({1, 0, 0})).x, 0.0f);
}

TEST_F(TransformTest, KeepingTheWorldPoseUnderAScaledParent) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child");
    TransformOf(parent).SetLocalScale({2, 2, 2});
    TransformOf(child).SetLocalPosition({4, 2, 0});
    TransformOf(child).SetLocalScale({3, 3, 3});
    m_Roots.pop_back();  // the child now belongs to the parent
    EXPECT_TRUE(TransformOf(child).SetParent(&TransformOf(parent), kWorldPositionStays));
    ExpectNear(TransformOf(child).GetLocalPosition(), {2, 1, 0});
    ExpectNear(TransformOf(child).GetLocalScale(), {1.5f, 1.5f, 1.5f});
    ExpectNear(TransformOf(child).GetPosition(), {4, 2, 0});

    GameObject* flat = Make("flat");
    TransformOf(flat).SetLocalScale({0, 0, 0});
    EXPECT_TRUE(TransformOf(child).SetParent(&TransformOf(flat), kWorldPositionStays));
    ExpectNear(TransformOf(child).GetLocalScale(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingRulesAndMessages) {
    GameObject* root = Make("root", nullptr, {kClassMeshFilter});
    GameObject* a = Make("a", root, {kClassMeshFilter});
    GameObject* b = Make("b", root, {kClassMeshFilter});
    GameObject* below = Make("below", a);

    // Under itself or a descendant: refused silently.
    EXPECT_FALSE(TransformOf(a).SetParent(&TransformOf(a)));
    EXPECT_FALSE(TransformOf(a).SetParent(&TransformOf(below)));
    EXPECT_EQ(TransformOf(below).GetParent(), &TransformOf(a));

    // To the same parent: done, and the transform becomes the last child.
    auto* rootListener = root->QueryComponent<MeshFilter>();
    auto* aListener = a->QueryComponent<MeshFilter>();
    rootListener->messages.clear();
    aListener->messages.clear();
    EXPECT_TRUE(TransformOf(a).SetParent(&TransformOf(root)));
    EXPECT_EQ(TransformOf(root).GetChild(1), &TransformOf(a));
    EXPECT_EQ(TransformOf(root).FindChild(&TransformOf(b)), 0);
    EXPECT_EQ(aListener->messages, (std::vector<std::string>{"OnBeforeTransformParentChanged",
                                                             "OnTransformChanged(32)", "OnTransformParentChanged"}));
    EXPECT_EQ(rootListener->messages,
              (std::vector<std::string>{"OnTransformChildrenChanged", "OnTransformChildrenChanged"}));

    // Silent: nothing sent, the local pose stays.
    aListener->messages.clear();
    TransformOf(a).SetLocalPosition({7, 0, 0});
    aListener->messages.clear();
    m_Roots.push_back(a);
    EXPECT_TRUE(TransformOf(a).SetParent(nullptr, kWorldPositionStays | kSetParentSilently));
    EXPECT_TRUE(aListener->messages.empty());
    ExpectNear(TransformOf(a).GetLocalPosition(), {7, 0, 0});
    EXPECT_EQ(TransformOf(root).GetChildrenCount(), 1);

    // While a parent's game object is being activated the hierarchy stays.
    LogCapture log;
    auto* bListener = b->QueryComponent<MeshFilter>();
    bListener->onDeactivate = [&](MeshFilter&, int) {
        EXPECT_FALSE(TransformOf(b).SetParent(&TransformOf(a)));
    };
    root->Deactivate();
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Cannot change GameObject hierarchy while activating or deactivating the parent."});
    EXPECT_EQ(TransformOf(b).GetParent(), &TransformOf(root));
    bListener->onDeactivate = nullptr;
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* inactive = Make("inactive", nullptr, {kClassMeshFilter});
    inactive->Deactivate();
    GameObject* go = Make("go", nullptr, {kClassMeshFilter});
    go->QueryComponent<MeshFilter>()->tag = "moved";
    m_Roots.pop_back();
    CoreTest::ClearEventLog();
    TransformOf(go).SetParent(&TransformOf(inactive));
    EXPECT_FALSE(go->IsActive());
    EXPECT_EQ(CoreTest::EventLog(), std::vector<std::string>{"moved.Deactivate0"});
}

TEST_F(TransformTest, SiblingOrderAndDetaching) {
    GameObject* root = Make("root");
    GameObject* a = Make("a", root, {kClassMeshFilter});
    GameObject* b = Make("b", root);
    GameObject* c = Make("c", root);
    Matrix4x4f m;
    TransformOf(c).GetLocalToWorldMatrix(m);
    TransformOf(c).SetHasChanged(false);

    auto* aListener = a->QueryComponent<MeshFilter>();
    aListener->messages.clear();
    TransformOf(a).SetAsFirstSibling();  // already first
    EXPECT_TRUE(aListener->messages.empty());
    TransformOf(c).SetAsFirstSibling();
    EXPECT_EQ(TransformOf(root).GetChild(0), &TransformOf(c));
    EXPECT_EQ(TransformOf(root).GetChild(1), &TransformOf(a));
    EXPECT_EQ(TransformOf(root).GetChild(2), &TransformOf(b));
    // Nobody listens on c: no message, but its cache is stale and it has changed.
    EXPECT_FALSE(TransformOf(c).IsCacheValid());
    EXPECT_TRUE(TransformOf(c).GetHasChanged());

    TransformOf(b).RemoveFromParent(true);
    EXPECT_EQ(TransformOf(root).GetChildrenCount(), 2);
    EXPECT_EQ(TransformOf(b).GetParent(), &TransformOf(root));  // the destroy rules rely on it
    TransformOf(b).SetParentInstanceIDInternal(0);
    m_Roots.push_back(b);
    EXPECT_EQ(TransformOf(a).GetRoot(), &TransformOf(root));
    EXPECT_TRUE(TransformOf(a).IsChildOf(&TransformOf(root)));
    EXPECT_FALSE(TransformOf(root).IsChildOf(&TransformOf(a)));
    EXPECT_EQ(TransformOf(a).GetAncestorCount(), 1);
}

TEST_F(TransformTest, AFortyLevelStaleChain) {
    std::vector<GameObject*> levels;
    levels.push_back(Make("0"));
    for (int i = 1; i < 40; ++i) levels.push_back(Make(std::to_string(i).c_str(), levels.back()));
    Matrix4x4f expected;
    expected.SetIdentity();
    for (int i = 0; i < 40; ++i) {
        Transform& t = TransformOf(levels[size_t(i)]);
        t.SetLocalTRS({float(i % 3), 0.5f, -0.25f * float(i % 5)}, EulerToQuaternion({0.01f * float(i), 0.02f, 0}),
                      i % 7 == 0 ? Vector3f(1.01f, 1.0f, 0.99f) : Vector3f(1, 1, 1));
        Matrix4x4f local;
        if (t.GetLocalScaleType() == NoScale)
            local.SetTR(t.GetLocalPosition(), t.GetLocalRotation());
        else
            local.SetTRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
        expected = expected * local;
    }
    TransformOf(levels[0]).InvalidateCacheRecursive();

    Matrix4x4f leaf;
    EXPECT_EQ(TransformOf(levels.back()).GetLocalToWorldMatrix(leaf), NonUniformScale);
    ExpectMatrixNear(leaf, expected, 1e-4f);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(TransformOf(levels[size_t(i)]).IsCacheValid(), i >= 8) << "level " << i;
}

TEST_F(TransformTest, WorldMatrixAndScaleForRenderers) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent);
    TransformOf(parent).SetLocalTRS({1, 2, 3}, EulerToQuaternion({0.3f, 0.2f, 0.1f}), {1, 2, 3});
    Matrix4x4f matrix, scale;
    float uniform = 0;
    EXPECT_EQ(TransformOf(child).CalculateWorldMatrixAndScale(matrix, scale, uniform), NonUniformScale);
    EXPECT_EQ(uniform, 1.0f);
    ExpectMatrixNear(matrix * scale, TransformOf(child).GetLocalToWorldMatrix(), 1e-5f);

    TransformOf(parent).SetLocalScale({2, 2, 2});
    EXPECT_EQ(TransformOf(child).CalculateWorldMatrixAndScale(matrix, scale, uniform), UniformScale);
    EXPECT_EQ(uniform, 2.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    ExpectMatrixNear(scale, identity, 0);
    Matrix4x4f scaleOnly;
    EXPECT_EQ(TransformOf(child).CalculateScaleMatrix(scaleOnly), UniformScale);
    EXPECT_NEAR(scaleOnly.Get(0, 0), 2.0f, 1e-5f);
}

// The world pose and the split matrix are kept with the path's local values;
// after any way of writing a transform of the path (with or without a
// notice, or none at all) they must be, bit for bit, what a path that was
// never asked gives.
TEST_F(TransformTest, KeptWorldAnswersFollowEveryWayOfWritingThePath) {
    struct Answers {
        Vector3f position;
        Quaternionf rotation;
        int poseType;
        Matrix4x4f matrix, scale;
        float uniform;
        int splitType;
    };
    const auto ask = [](const Transform& t) {
        Answers a{};
        Vector3f p;
        Quaternionf q;
        t.GetPositionAndRotation(p, q);
        a.poseType = t.GetPositionRotationAndType(a.position, a.rotation);
        EXPECT_EQ(std::memcmp(&p, &a.position, sizeof p), 0);
        EXPECT_EQ(std::memcmp(&q, &a.rotation, sizeof q), 0);
        a.splitType = t.CalculateWorldMatrixAndScale(a.matrix, a.scale, a.uniform);
        return a;
    };
    const auto same = [](const Answers& a, const Answers& b) {
        return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
               std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0 && a.poseType == b.poseType &&
               std::memcmp(&a.matrix, &b.matrix, sizeof a.matrix) == 0 &&
               std::memcmp(&a.scale, &b.scale, sizeof a.scale) == 0 &&
               std::memcmp(&a.uniform, &b.uniform, sizeof a.uniform) == 0 && a.splitType == b.splitType;
    };
    const Quaternionf turn = EulerToQuaternion({0.4f, -0.3f, 0.2f});
    const struct {
        const char* name;
        void (*write)(Transform& root, Transform& mid, Transform& leaf, Transform& other);
    } routes[] = {
        {"local position", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalPosition({0.5f, 7, 1}); }},
        {"local rotation", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalRotation({0, 0.6f, 0, 0.8f}); }},
        {"local scale", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalScale({3, 3, 3}); }},
        {"world position", [](Transform&, Transform&, Transform& l, Transform&) { l.SetPosition({-2, 1, 9}); }},
        {"world rotation", [](Transform&, Transform& m, Transform&, Transform&) { m.SetRotation({0.6f, 0, 0, 0.8f}); }},
        {"deferred, not flushed",
         [](Transform& r, Transform&, Transform&, Transform&) {
             const Vector3f p(4, 4, 4);
             const Vector3f c(1, 0.5f, 2);
             r.SetLocalTRSWithoutNotification(&p, nullptr, &c);
         }},
        {"raw, no notice",
         [](Transform&, Transform& m, Transform&, Transform&) {
             TransformInternals::SetLocalPositionRaw(m, {8, -1, 0});
             TransformInternals::SetLocalRotationRaw(m, {0, 0, 0.6f, 0.8f});
         }},
        {"reparented", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o); }},
        {"reparented silently",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, kSetParentSilently); }},
        {"link set raw", [](Transform&, Transform& m, Transform&, Transform& o) { TransformInternals::SetParentLink(m, &o); }},
        {"detached", [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr); }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        GameObject* root = Make("root");
        GameObject* mid = Make("mid", root);
        GameObject* leaf = Make("leaf", mid);
        GameObject* other = Make("other");
        TransformOf(root).SetLocalTRS({1, 2, 3}, turn, {1, 2, 1});
        TransformOf(mid).SetLocalTRS({0, 1, 0}, Conjugate(turn), {2, 2, 2});
        TransformOf(leaf).SetLocalTRS({1, 0, -1}, turn, {1, 1, 1});
        TransformOf(other).SetLocalTRS({-3, 0, 5}, Quaternionf(0, 0.8f, 0, 0.6f), {0.5f, 0.5f, 0.5f});
        ask(TransformOf(leaf));
        route.write(TransformOf(root), TransformOf(mid), TransformOf(leaf), TransformOf(other));
        const Answers kept = ask(TransformOf(leaf));

        // The same local values on transforms never asked.
        std::vector<const Transform*> path;
        for (const Transform* t = &TransformOf(leaf); t; t = t->GetParent()) path.insert(path.begin(), t);
        GameObject* fresh = nullptr;
        for (const Transform* t : path) {
            fresh = Make("fresh", fresh);
            Transform& f = TransformOf(fresh);
            TransformInternals::SetLocalPositionRaw(f, t->GetLocalPosition());
            TransformInternals::SetLocalRotationRaw(f, t->GetLocalRotation());
            f.SetLocalScale(t->GetLocalScale());
        }
        EXPECT_TRUE(same(kept, ask(TransformOf(fresh))));
    }
}

TEST_F(TransformTest, RotateAroundAxis) {
    GameObject* go = Make("go");
    Transform& t = TransformOf(go);
    t.RotateAroundAxis({0, 0, 0}, 1.0f);
    EXPECT_EQ(t.GetLocalRotation(), Quaternionf::Identity());
    t.RotateAroundAxis({0, 2, 0}, 3.14159265f / 2);
    ExpectNear(t.TransformDirection({1, 0, 0}), {0, 0, -1});
}

TEST_F(TransformTest, FindByPath) {
    GameObject* root = Make("root");
    GameObject* firstA = Make("a", root);
    GameObject* secondA = Make("a", root);
    GameObject* b = Make("b", secondA);
    EXPECT_EQ(TransformOf(root).Find(""), &TransformOf(root));
    EXPECT_EQ(TransformOf(root).Find("a"), &TransformOf(firstA));
    EXPECT_EQ(TransformOf(root).Find("a/b"), &TransformOf(b));  // backtracks to the second a
    EXPECT_EQ(TransformOf(b).Find(".."), &TransformOf(secondA));
    EXPECT_EQ(TransformOf(b).Find("../../a"), &TransformOf(firstA));
    EXPECT_EQ(TransformOf(root).Find(".."), nullptr);
    EXPECT_EQ(TransformOf(root).Find("c"), nullptr);

    GameObject* camera = Make("Camera");
    Make("x", camera);
    EXPECT_EQ(FindActiveTransformWithPath("Cam/x"), nullptr);
    EXPECT_NE(FindActiveTransformWithPath("Camera/x"), nullptr);
    EXPECT_EQ(FindActiveTransformWithPath("/root/a/b"), &TransformOf(b));
    EXPECT_EQ(FindActiveTransformWithPath("/a"), nullptr);  // not a root
    EXPECT_EQ(TransformOf(b).Find("/Camera"), &TransformOf(camera));
    camera->Deactivate();
    EXPECT_EQ(FindActiveTransformWithPath("Camera/x"), nullptr);
}

TEST_F(TransformTest, ConsistencyCheckRepairsTheChildList) {
    GameObject* root = Make("root");
    GameObject* child = Make("child", root);
    GameObject* other = Make("other");
    Transform::ChildList& children = TransformOf(root).GetChildrenInternal();
    children.push_back(LazyObjectRef<Transform>(&TransformOf(child)));
    children.push_back(LazyObjectRef<Transform>(&TransformOf(other)));
    LazyObjectRef<Transform> missing;
    missing.SetInstanceID(-2000000);
    children.push_back(missing);

    LogCapture log;
    TransformOf(root).CheckConsistency();
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "CheckConsistency: Transform child is linked multiple times to parent; removed "
                                  "extraneous links from parent",
                                  "CheckConsistency: Transform child has another parent",
                                  "CheckConsistency: Transform child can't be loaded"}));
    EXPECT_EQ(log.Entries()[1].instanceID, TransformOf(other).GetInstanceID());
    EXPECT_EQ(log.Entries()[2].instanceID, TransformOf(root).GetInstanceID());
    EXPECT_EQ(TransformOf(root).GetChildrenCount(), 1);
}

// Links as a file may hold them, set without any check, then each transform
// loaded in turn: a loop through parents or children is cut with one error,
// and every walk of what is left ends.
TEST_F(TransformTest, ALoopInALoadedHierarchyIsCutWithOneError) {
    struct Link {
        int from, to;
    };
    const struct {
        const char* name;
        std::vector<Link> parents;   // from's parent is to
        std::vector<Link> children;  // from lists to as a child
        std::vector<int> loadOrder;
    } cases[] = {
        {"its own parent and child", {{0, 0}}, {{0, 0}}, {0}},
        {"two, linked both ways", {{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}, {0, 1}},
        {"children only", {{1, 0}}, {{0, 1}, {1, 0}}, {0, 1}},
        {"parents only", {{0, 1}, {1, 0}}, {}, {0, 1}},
        {"below the first loaded", {{0, 2}, {1, 0}}, {{2, 0}, {0, 1}, {1, 0}}, {2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t[3] = {&TransformOf(Make("a")), &TransformOf(Make("b")), &TransformOf(Make("c"))};
        for (const Link& link : c.parents) t[link.from]->SetParentInstanceIDInternal(t[link.to]->GetInstanceID());
        for (const Link& link : c.children)
            t[link.from]->GetChildrenInternal().push_back(LazyObjectRef<Transform>(t[link.to]));

        LogCapture log;
        for (int i : c.loadOrder) t[i]->OnAfterLoad(kAfterLoadFromFile);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_NE(log.Messages()[0].find("is its own ancestor; the link closing the loop was removed."),
                  std::string::npos);
        for (Transform* transform : t) {
            int depth = 0;
            for (const Transform* up = transform->GetParent(); up && depth < 4; up = up->GetParent()) ++depth;
            EXPECT_LT(depth, 3);
            transform->GetPosition();
            transform->InvalidateCacheRecursive();
        }
        // Unlinked again, so that the fixture deletes each on its own.
        for (Transform* transform : t) {
            transform->GetChildrenInternal().Clear();
            transform->SetParentInstanceIDInternal(0);
        }
    }
}

// A loaded hierarchy larger than one walk's first table: a child listed
// twice and a child listed by a second parent are kept with no error, and a
// loop closed from a leaf far below the root is cut once, whichever
// transforms are loaded after it.
TEST_F(TransformTest, ALargeLoadedHierarchyIsWalkedWithItsRepeatsAndOneDeepLoop) {
    constexpr int kCount = 150;
    for (const bool withLoop : {false, true}) {
        SCOPED_TRACE(withLoop ? "with a loop" : "without a loop");
        std::vector<Transform*> t;
        for (int i = 0; i < kCount; ++i) t.push_back(&TransformOf(Make("n")));
        for (int i = 1; i < kCount; ++i) {
            Transform* parent = t[size_t((i - 1) / 2)];
            t[size_t(i)]->SetParentInstanceIDInternal(parent->GetInstanceID());
            parent->GetChildrenInternal().push_back(LazyObjectRef<Transform>(t[size_t(i)]));
        }
        t[10]->GetChildrenInternal().push_back(LazyObjectRef<Transform>(t[21]));  // listed twice
        t[12]->GetChildrenInternal().push_back(LazyObjectRef<Transform>(t[21]));  // a second parent lists it
        if (withLoop) t[kCount - 1]->GetChildrenInternal().push_back(LazyObjectRef<Transform>(t[0]));
        std::vector<size_t> counts;
        for (Transform* transform : t) counts.push_back(transform->GetChildrenInternal().size());

        LogCapture log;
        for (int round = 0; round < 2; ++round)
            for (Transform* transform : t) transform->OnAfterLoad(kAfterLoadFromFile);
        ASSERT_EQ(log.Messages().size(), withLoop ? 1u : 0u);
        if (withLoop) --counts.back();
        for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i]->GetChildrenInternal().size(), counts[i]) << "transform " << i;
        EXPECT_EQ(t[0]->GetParent(), nullptr);

        for (Transform* transform : t) {
            transform->GetChildrenInternal().Clear();
            transform->SetParentInstanceIDInternal(0);
        }
    }
}

}  // namespace
