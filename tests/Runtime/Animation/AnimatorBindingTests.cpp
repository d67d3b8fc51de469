#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/GenericBinding.h"
#include "Runtime/Animation/MuscleChannels.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "Runtime/Core/Serialize/TypeTree.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

uint32_t Hash(const char* text) { return ComputeCRC32(text); }

struct RegistryScope {
    RegistryScope() { CreateAnimationBindingRegistry(); }
    ~RegistryScope() { DestroyAnimationBindingRegistry(); }
};

class CountingBinding final : public IAnimationBinding {
public:
    explicit CountingBinding(int result) : m_Result(result) {}
    float GetFloatValue(const BoundCurve&) const override { return 0; }
    void SetFloatValue(const BoundCurve&, float) const override { ++writes; }
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string&, bool, GenericBinding&) const override { return false; }
    int BindValue(Object&, const GenericBinding&, BoundCurve& out) const override {
        out.boundIndex = 3;
        return m_Result;
    }
    mutable int writes = 0;

private:
    int m_Result;
};

}  // namespace

TEST(AnimationHashes, NamesPathsAndTheTable) {
    EXPECT_EQ(ComputeCRC32(""), 0u);
    EXPECT_EQ(ComputeCRC32(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(Hash("m_IsActive"), 0x7C5A22F6u);
    // A path continues its parent's register; the root's register takes the name alone.
    const uint32_t hips = CRC32AppendPath(CRC32Begin(), "Hips");
    EXPECT_EQ(CRC32End(hips), Hash("Hips"));
    EXPECT_EQ(CRC32End(CRC32AppendPath(hips, "Spine")), 0x8C21C2CEu);
    EXPECT_EQ(CRC32End(CRC32AppendPath(CRC32AppendPath(CRC32Begin(), "m_LocalPosition", '.'), "x", '.')),
              Hash("m_LocalPosition.x"));

    InitializeCrc32Table();
    std::vector<uint32_t> first(GetCrc32Table(), GetCrc32Table() + 256);
    InitializeCrc32Table();
    EXPECT_TRUE(IsCrc32TableReady());
    const z_crc_t* reference = get_crc_table();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(GetCrc32Table()[i], uint32_t(reference[i])) << i;
        EXPECT_EQ(first[i], GetCrc32Table()[i]);
    }
}

TEST(AnimationBindingRegistry, RegistrationsReplaceAndStartUpWiresThePurge) {
    AnimationBindingRegistry registry;
    CountingBinding a(IAnimationBinding::kBoundFloat), b(IAnimationBinding::kBoundFloat);
    registry.RegisterBinding(137, 20, &a);
    registry.RegisterBinding(137, 20, &b);
    registry.RegisterBinding(1, 25, &a);  // past the table: ignored
    EXPECT_EQ(registry.GetBinding(20), &b);
    EXPECT_EQ(registry.GetRegistrations().size(), 2u);
    EXPECT_EQ(registry.GetBinding(25), nullptr);

    {
        RegistryScope scope;
        EXPECT_TRUE(GetAnimationBindingRegistry().IsCreated());
        EXPECT_EQ(GetAnimationBindingRegistry().GetActiveStateHash(), 0x7C5A22F6u);
        EXPECT_TRUE(IsCrc32TableReady());
    }
    EXPECT_FALSE(GetAnimationBindingRegistry().IsCreated());
}

TEST(GenericBinding, PropertyKindsOfNodes) {
    struct Case {
        const char* type;
        int flags;
        int kind;
    };
    const Case cases[] = {{"float", 0, 5},        {"bool", 0, 6},          {"UInt8", 0x100, 6}, {"UInt8", 0, 0},
                          {"float", 0x800000, 0}, {"bool", 0x800100, 0},   {"int", 0, 0},       {"Vector3f", 0, 0}};
    for (const Case& c : cases) {
        TypeTree node;
        node.m_Type = c.type;
        node.m_MetaFlag = c.flags;
        EXPECT_EQ(GetBoundPropertyKind(node), c.kind) << c.type << " " << c.flags;
    }
}

TEST(GenericBinding, BindsNativeFieldsActiveStateAnimatorAndCustomCurves) {
    RegistryScope scope;
    AnimationBindingRegistry* registry = &GetAnimationBindingRegistry();
    Orvan::GameObject* root = CoreTest::NewGameObject("Root");
    Orvan::GameObject* child = CoreTest::NewGameObject("Child");
    CoreTest::Attach(child, root);
    Transform& rootTransform = CoreTest::TransformOf(root);
    Transform& childTransform = CoreTest::TransformOf(child);

    // A float field of the transform.
    GenericBinding position;
    position.classID = 4;
    position.attribute = Hash("m_LocalPosition.y");
    BoundValue value;
    ASSERT_EQ(BindFloatCurve(registry, position, childTransform, value), 100002);
    EXPECT_EQ(value.kind, 5);
    EXPECT_TRUE(SetBoundFloat(value, 2.5f));
    EXPECT_FALSE(SetBoundFloat(value, 2.5f));
    EXPECT_EQ(GetBoundFloat(value), 2.5f);
    EXPECT_TRUE(SetBoundFloat(value, NAN));
    EXPECT_TRUE(SetBoundFloat(value, NAN));  // a NaN is always a change

    GenericBinding missing = position;
    missing.attribute = Hash("m_NoSuchField");
    BoundValue unbound;
    EXPECT_EQ(BindFloatCurve(registry, missing, childTransform, unbound), -1);
    EXPECT_EQ(unbound.kind, 0);
    // A float field asked as a reference curve is not bound.
    GenericBinding asReference = position;
    asReference.isPPtrCurve = 1;
    EXPECT_EQ(BindPPtrCurve(registry, asReference, childTransform, unbound), -1);

    // The active state binds below the root only.
    GenericBinding active;
    active.classID = 1;
    active.attribute = Hash("m_IsActive");
    EXPECT_EQ(BindFloatCurve(registry, active, rootTransform, unbound), -1);
    active.path = CRC32End(CRC32AppendPath(CRC32Begin(), "Child"));
    ASSERT_EQ(BindFloatCurve(registry, active, childTransform, value), 100001);
    EXPECT_EQ(value.kind, 7);
    EXPECT_EQ(value.target, child);
    EXPECT_FALSE(SetBoundFloat(value, 0.0f));  // reports no change
    EXPECT_FALSE(child->IsSelfActive());
    EXPECT_EQ(GetBoundFloat(value), 0.0f);
    SetBoundFloat(value, -0.002f);  // outside (-0.001, 0.001) is true
    EXPECT_TRUE(child->IsSelfActive());
    SetBoundFloat(value, 0.0005f);
    EXPECT_FALSE(child->IsSelfActive());
    SetBoundFloat(value, 1.0f);

    // Animator curves drive parameters and stay unbound.
    GenericBinding parameter;
    parameter.classID = 95;
    parameter.attribute = Hash("Speed");
    BoundValue untouched;
    EXPECT_EQ(BindFloatCurve(registry, parameter, childTransform, untouched), 100002);
    EXPECT_EQ(untouched.kind, 0);

    // Custom bindings: the registered one for the type, on the component found by class.
    CountingBinding custom(IAnimationBinding::kBoundFloat);
    registry->RegisterBinding(4, 22, &custom);
    GenericBinding customCurve;
    customCurve.classID = 4;
    customCurve.customType = 22;
    ASSERT_EQ(BindFloatCurve(registry, customCurve, childTransform, value), 100002);
    EXPECT_EQ(value.kind, 22);
    EXPECT_EQ(value.binding, &custom);
    EXPECT_EQ(value.AsBoundCurve().boundIndex, 3);
    EXPECT_FALSE(SetBoundFloat(value, 1.0f));  // custom writes report no change
    EXPECT_EQ(custom.writes, 1);
    customCurve.customType = 21;  // nothing registered
    EXPECT_EQ(BindFloatCurve(registry, customCurve, childTransform, unbound), -1);
    registry->UnregisterBinding(22);

    CoreTest::DestroyHierarchy(root);
}

TEST(GenericBinding, PurgeCallbackSitsInGlobalListOne) {
    RegistryScope scope;
    // Invoking the list runs the purge without harm; the table count is 0 afterwards.
    GetGlobalCallbacks()[kGlobalCallbackAnimation].Invoke();
    EXPECT_EQ(GetScriptPropertyTableCount(), 0u);
}

TEST(MuscleChannels, NamesHashesAndKnownNames) {
    InitializeMuscleChannelNames();
    struct Case {
        int channel;
        const char* name;
    };
    const Case cases[] = {{0, "MotionT.x"},
                          {13, "RootQ.w"},
                          {14, "LeftFootT.x"},
                          {41, "RightHandQ.w"},
                          {42, "Spine Front-Back"},
                          {93, "Right Hand In-Out"},
                          {94, "LeftHand.Thumb.1 Stretched"},
                          {113, "LeftHand.Little.3 Stretched"},
                          {133, "RightHand.Little.3 Stretched"}};
    for (const Case& c : cases) EXPECT_STREQ(GetMuscleChannelName(c.channel), c.name);

    const MuscleChannelHash* table = GetMuscleChannelHashTable();
    std::set<uint32_t> distinct;
    std::set<int> channels;
    for (int i = 0; i < kMuscleChannelCount; ++i) {
        distinct.insert(table[i].hash);
        channels.insert(table[i].channel);
        EXPECT_EQ(table[i].hash, Hash(GetMuscleChannelName(table[i].channel)));
        if (i) {
            EXPECT_LT(table[i - 1].hash, table[i].hash);  // unsigned order
        }
    }
    EXPECT_EQ(distinct.size(), size_t(kMuscleChannelCount));
    EXPECT_EQ(channels.size(), size_t(kMuscleChannelCount));
    EXPECT_EQ(FindMuscleChannelByHash(Hash("RightHandQ.w")), 41);
    EXPECT_EQ(FindMuscleChannelByHash(Hash("NotAChannel")), -1);

    std::vector<MuscleChannelHash> before(table, table + kMuscleChannelCount);
    InitializeMuscleChannelNames();
    for (int i = 0; i < kMuscleChannelCount; ++i) EXPECT_EQ(before[i].hash, table[i].hash);

    EXPECT_EQ(GetKnownNameHash(0), Hash("T"));
    EXPECT_EQ(GetKnownNameHash(kKnownNameGravityWeight), Hash("GravityWeight"));
    EXPECT_STREQ(GetKnownName(102), "DynamicCurve");
    EXPECT_STREQ(GetHumanBoneName(23), "Jaw");
    EXPECT_STREQ(GetPhalanxName(2), "Distal");
    EXPECT_STREQ(GetFingerName(4), "Little");
    EXPECT_STREQ(GetFingerMuscleName(1), "Spread");
    EXPECT_STREQ(GetMuscleName(51), "Right Hand In-Out");
}

namespace {

// A script side with one class whose "m_Script" field holds a Material reference.
class FakeReflection final : public AnimationScriptReflection {
public:
    void* GetScriptInstance(ScriptBehaviour&) override { return instance; }
    void* GetScriptClass(ScriptBehaviour&) override { return &scriptClass; }
    int64_t GetInstanceSize(void*) override { return sizeof(instance); }
    bool FindReferenceField(void*, const char* name, int32_t& offset, int32_t& classID) override {
        ++lookups;
        if (std::string(name) != "m_Script") return false;
        offset = 8;
        classID = 21;
        return true;
    }
    int32_t GetReferencedInstanceID(void* field) override { return *static_cast<int32_t*>(field); }
    bool StoreReference(void* field, int32_t id) override {
        const bool changed = *static_cast<int32_t*>(field) != id;
        *static_cast<int32_t*>(field) = id;
        return changed;
    }
    alignas(8) uint8_t instance[32] = {};
    int scriptClass = 0;
    int lookups = 0;
};

}  // namespace

TEST(GenericBinding, ScriptReferenceFieldsAndTheirTablesLifetime) {
    RegistryScope scope;
    BoundValue nativeField;
    FakeReflection reflection;
    SetAnimationScriptReflection(&reflection);
    Orvan::GameObject* root = CoreTest::NewGameObject("Root", {114});
    Transform& transform = CoreTest::TransformOf(root);

    GenericBinding reference;
    reference.classID = 114;
    reference.attribute = Hash("m_Script");
    reference.isPPtrCurve = 1;
    BoundValue value;
    ASSERT_EQ(BindPPtrCurve(&GetAnimationBindingRegistry(), reference, transform, value), 21);
    EXPECT_EQ(value.kind, 9);
    EXPECT_EQ(value.value, reflection.instance + 8);
    EXPECT_TRUE(SetBoundPPtr(value, 1234));
    EXPECT_FALSE(SetBoundPPtr(value, 1234));
    EXPECT_EQ(GetBoundPPtr(value), 1234);
    EXPECT_EQ(GetScriptPropertyTableCount(), 1u);

    // Built once per script class; rebuilt after the purge.
    const int lookups = reflection.lookups;
    BoundValue again;
    BindPPtrCurve(&GetAnimationBindingRegistry(), reference, transform, again);
    EXPECT_EQ(reflection.lookups, lookups);
    PurgeScriptPropertyTables();
    EXPECT_EQ(GetScriptPropertyTableCount(), 0u);
    BindPPtrCurve(&GetAnimationBindingRegistry(), reference, transform, again);
    EXPECT_EQ(GetScriptPropertyTableCount(), 1u);
    EXPECT_GT(reflection.lookups, lookups);

    // A native field of the component lies outside the script instance: the
    // signed distance keeps it out of the script table.
    GenericBinding enabled;
    enabled.classID = 114;
    enabled.attribute = Hash("m_Enabled");
    EXPECT_EQ(BindFloatCurve(&GetAnimationBindingRegistry(), enabled, transform, nativeField), -1);

    // Without a script side, script curves stay unbound.
    SetAnimationScriptReflection(nullptr);
    BoundValue none;
    EXPECT_EQ(BindPPtrCurve(&GetAnimationBindingRegistry(), reference, transform, none), -1);
    CoreTest::DestroyHierarchy(root);
}

// Values within 0.001 of zero, and NaN, switch the component off.
TEST(GenericBinding, ScriptComponentEnabledByCurveValueBeyondAThousandth) {
    RegistryScope scope;
    RegisterScriptBehaviourAnimationBinding();
    Orvan::GameObject* root = CoreTest::NewGameObject("Root", {114});
    GenericBinding enabled;
    enabled.classID = 114;
    enabled.customType = 24;
    ASSERT_TRUE(GetScriptBehaviourAnimationBinding().GenerateBinding("m_Enabled", false, enabled));
    GenericBinding other = enabled;
    EXPECT_FALSE(GetScriptBehaviourAnimationBinding().GenerateBinding("m_Speed", false, other));
    BoundValue value;
    ASSERT_EQ(BindFloatCurve(&GetAnimationBindingRegistry(), enabled, CoreTest::TransformOf(root), value), 100001);
    const struct {
        float curve;
        float enabled;
    } cases[] = {{1.0f, 1.0f}, {0.0005f, 0.0f}, {-0.002f, 1.0f}, {0.001f, 0.0f}, {-0.001f, 0.0f},
                 {0.0011f, 1.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        SetBoundFloat(value, c.curve);
        EXPECT_EQ(GetBoundFloat(value), c.enabled) << c.curve;
    }
    UnregisterScriptBehaviourAnimationBinding();
    CoreTest::DestroyHierarchy(root);
}

TEST(GenericBinding, ScriptComponentEnabledFlagThroughTypeTwentyFour) {
    RegistryScope scope;
    RegisterScriptBehaviourAnimationBinding();
    Orvan::GameObject* root = CoreTest::NewGameObject("Root", {114});
    GenericBinding enabled;
    enabled.classID = 114;
    enabled.customType = 24;
    ASSERT_TRUE(GetScriptBehaviourAnimationBinding().GenerateBinding("m_Enabled", false, enabled));
    EXPECT_EQ(enabled.attribute, Hash("m_Enabled"));
    EXPECT_FALSE(GetScriptBehaviourAnimationBinding().GenerateBinding("m_Enabled", true, enabled));
    BoundValue value;
    ASSERT_EQ(BindFloatCurve(&GetAnimationBindingRegistry(), enabled, CoreTest::TransformOf(root), value), 100001);
    EXPECT_EQ(value.kind, 24);
    EXPECT_FALSE(SetBoundFloat(value, 0.0f));
    EXPECT_EQ(GetBoundFloat(value), 0.0f);
    SetBoundFloat(value, 1.0f);
    EXPECT_EQ(GetBoundFloat(value), 1.0f);
    UnregisterScriptBehaviourAnimationBinding();
    EXPECT_EQ(GetAnimationBindingRegistry().GetBinding(24), nullptr);
    CoreTest::DestroyHierarchy(root);
}
