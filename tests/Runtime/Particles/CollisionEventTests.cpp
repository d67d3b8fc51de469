// "OnParticleCollision" from world collisions, and the sub-emitter triggers
// of births, collisions and deaths.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/VoxelCollisionCache.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace collisionevents {

using particletest::SystemHolder;

// Every game object's transform hears "OnParticleCollision" here: the
// receiving object's name and the argument object's name.
std::vector<std::pair<std::string, std::string>>& Heard() {
    static std::vector<std::pair<std::string, std::string>> heard;
    return heard;
}

void HearCollision(Object* receiver, int, MessageData& data) {
    auto* transform = static_cast<Orvan::Component*>(receiver);
    auto* other = static_cast<Orvan::GameObject*>(data.data.object);
    Heard().emplace_back(transform->GetGameObject().GetName(), other ? other->GetName() : "");
}

void RegisterHearing() { RegisterMessageHandler(kClassTransform, kOnParticleCollision, &HearCollision, 0); }
EngineHookRegistration s_Hearing(kEngineHookBeforeInitializeClassCallbacks, &RegisterHearing);

constexpr float kDt = 0.02f;

void FillParticles(ParticleSystem& s, size_t count, Vector3f position, Vector3f velocity) {
    ParticleStorage& p = s.GetParticles();
    p.resize(count);
    for (size_t i = 0; i < count; ++i) {
        p.position[i] = position + Vector3f(0.01f * float(i), 0, 0);
        p.velocity[i] = velocity;
        p.moduleVelocity[i] = Vector3f(0, 0, 0);
        p.lifetime[i] = p.initialLifetime[i] = 1.0f;
        p.seed[i] = uint32_t(i + 1);
        p.rotation[i] = p.sizes[i] = 0.0f;
    }
}

// Every segment crossing y = 0 downwards hits the collider and body scripted per segment.
class ScriptedGround final : public IRaycast {
public:
    int BatchedRaycast(const std::vector<RaycastSegment>& segments, std::vector<BatchedRaycastHit>& hits, uint32_t,
                       bool) override {
        int n = 0;
        for (size_t i = 0; i < segments.size(); ++i) {
            const RaycastSegment& s = segments[i];
            if (!(s.start.y > 0.0f && s.end.y <= 0.0f)) continue;
            const float f = s.start.y / (s.start.y - s.end.y);
            BatchedRaycastHit hit;
            hit.segmentIndex = uint32_t(i);
            hit.hit.point = s.start + (s.end - s.start) * f;
            hit.hit.normal = Vector3f(0, 1, 0);
            const std::pair<int, int> ids = i < scripted.size() ? scripted[i] : scripted.back();
            hit.hit.colliderInstanceID = ids.first;
            hit.hit.bodyInstanceID = ids.second;
            hits.push_back(hit);
            ++n;
        }
        return n;
    }
    bool Raycast(const RaycastRay&, uint32_t, float, RaycastHit&) override { return false; }
    std::vector<std::pair<int, int>> scripted;
};

class CollisionEvents : public ::testing::Test {
protected:
    void SetUp() override {
        SetIRaycast(&ground);
        Heard().clear();
        CollisionModule& module = holder->GetCollisionModule();
        module.enabled = true;
        module.type = CollisionModule::kTypeWorld;
        module.collisionMessages = true;
    }
    void TearDown() override {
        SetIRaycast(nullptr);
        for (Orvan::GameObject* o : made) DestroyObjectWithChecks(o, true);
    }
    Orvan::GameObject& Make(const char* name) {
        made.push_back(CreateGameObjectWithComponents(name, {"Transform"}));
        return *made.back();
    }
    static int IdOf(Orvan::GameObject& o) { return o.QueryTransform()->GetInstanceID(); }
    void Collide() {
        ParticleSystem& s = *holder.system;
        s.GetCollisionModule().Update(s, s.GetSettings(), s.GetRuntime(), s.GetParticles(), 0, kDt);
    }

    ScriptedGround ground;
    SystemHolder holder{"Emitter"};
    std::vector<Orvan::GameObject*> made;
};

TEST_F(CollisionEvents, OnePairOfMessagesPerHitObjectAndUpdate) {
    Orvan::GameObject& body = Make("Body");
    Orvan::GameObject& collider = Make("Collider");
    Orvan::GameObject& loose = Make("Loose");
    // Three particles hit the collider of the body, two a collider without body.
    ground.scripted = {{IdOf(collider), IdOf(body)},
                       {IdOf(collider), IdOf(body)},
                       {IdOf(collider), IdOf(body)},
                       {IdOf(loose), IdOf(loose)},
                       {IdOf(loose), IdOf(loose)}};
    FillParticles(*holder.system, 5, Vector3f(0.2f, -0.005f, 0.2f), Vector3f(0, -1, 0));
    Collide();
    const auto& events = holder->GetParticles().CurrentCollisionHits();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].colliderInstanceID, IdOf(body) < IdOf(loose) ? IdOf(collider) : IdOf(loose));
    for (size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].receiverInstanceID, events[i].receiverInstanceID);

    holder->SendCollisionMessages();
    std::vector<std::pair<std::string, std::string>> heard = Heard();
    ASSERT_EQ(heard.size(), 4u);
    const bool bodyFirst = IdOf(body) < IdOf(loose);
    const std::string a = bodyFirst ? "Body" : "Loose", b = bodyFirst ? "Loose" : "Body";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Emitter", a}, {a, "Emitter"}, {"Emitter", b}, {b, "Emitter"}};
    EXPECT_EQ(heard, expected);
    // The flip emptied the list the next update fills.
    EXPECT_EQ(holder->GetParticles().CurrentCollisionHits().size(), 0u);

    // Nothing new: no messages.
    Heard().clear();
    holder->SendCollisionMessages();
    EXPECT_TRUE(Heard().empty());
}

TEST_F(CollisionEvents, ADestroyedObjectIsSkippedAndLaterOnesStillHear) {
    Orvan::GameObject& gone = Make("Gone");
    Orvan::GameObject& kept = Make("Kept");
    const int goneID = IdOf(gone), keptID = IdOf(kept);
    ground.scripted = {{goneID, goneID}, {keptID, keptID}};
    FillParticles(*holder.system, 2, Vector3f(0.2f, -0.005f, 0.2f), Vector3f(0, -1, 0));
    Collide();
    made.erase(made.begin());
    DestroyObjectWithChecks(&gone, true);
    holder->SendCollisionMessages();
    const std::vector<std::pair<std::string, std::string>> expected = {{"Emitter", "Kept"}, {"Kept", "Emitter"}};
    EXPECT_EQ(Heard(), expected);
}

TEST_F(CollisionEvents, PlanesAndSilentModulesMakeNoEvents) {
    Orvan::GameObject& kept = Make("Kept");
    ground.scripted = {{IdOf(kept), IdOf(kept)}};
    CollisionModule& module = holder->GetCollisionModule();
    module.type = CollisionModule::kTypePlanes;
    holder->GetRuntime().collisionPlanes = {Plane(Vector3f(0, 1, 0), 0.0f)};
    FillParticles(*holder.system, 3, Vector3f(0.2f, -0.005f, 0.2f), Vector3f(0, -1, 0));
    Collide();
    EXPECT_GT(holder->GetParticles().velocity[0].y, 0.0f);  // bounced
    EXPECT_EQ(holder->GetParticles().CurrentCollisionHits().size(), 0u);

    // World hits without collision messages record nothing, and turning
    // the messages off clears what was recorded.
    module.type = CollisionModule::kTypeWorld;
    FillParticles(*holder.system, 3, Vector3f(0.2f, -0.005f, 0.2f), Vector3f(0, -1, 0));
    Collide();
    EXPECT_EQ(holder->GetParticles().CurrentCollisionHits().size(), 3u);
    module.collisionMessages = false;
    FillParticles(*holder.system, 3, Vector3f(0.2f, -0.005f, 0.2f), Vector3f(0, -1, 0));
    Collide();
    EXPECT_EQ(holder->GetParticles().CurrentCollisionHits().size(), 0u);
    holder->SendCollisionMessages();
    EXPECT_TRUE(Heard().empty());
}

TEST_F(CollisionEvents, CellSizesWithoutCellsCastEveryParticle) {
    Orvan::GameObject& kept = Make("Kept");
    ground.scripted = {{IdOf(kept), IdOf(kept)}};
    CollisionModule& module = holder->GetCollisionModule();
    module.quality = CollisionModule::kQualityMedium;
    for (float size : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        module.voxelSize = size;
        FillParticles(*holder.system, 4, Vector3f(0.2f, -0.005f, 0.2f), Vector3f(0, -1, 0));
        holder->GetRuntime().rayBudget = 1;  // ignored: every particle is cast
        holder->GetRuntime().nextRayIndex = 0;
        Collide();
        for (size_t i = 0; i < 4; ++i) EXPECT_GT(holder->GetParticles().velocity[i].y, 0.0f) << size << " " << i;
        EXPECT_EQ(module.GetCache().GetEntryCount(), 0u) << size;
    }
}

TEST_F(CollisionEvents, AnExactHitAlongTheSurfaceIsSkipped) {
    // Moving parallel to the hit plane (s = 0): no NaN positions.
    class SideHit final : public IRaycast {
    public:
        int BatchedRaycast(const std::vector<RaycastSegment>& segments, std::vector<BatchedRaycastHit>& hits, uint32_t,
                           bool) override {
            BatchedRaycastHit hit;
            hit.segmentIndex = 0;
            hit.hit.point = segments[0].end;
            hit.hit.normal = Vector3f(0, 1, 0);
            hit.hit.colliderInstanceID = hit.hit.bodyInstanceID = 5;
            hits.push_back(hit);
            return 1;
        }
        bool Raycast(const RaycastRay&, uint32_t, float, RaycastHit&) override { return false; }
    } side;
    SetIRaycast(&side);
    FillParticles(*holder.system, 1, Vector3f(0, 0, 0), Vector3f(1, 0, 0));
    Collide();
    EXPECT_EQ(holder->GetParticles().position[0], Vector3f(0, 0, 0));
    EXPECT_EQ(holder->GetParticles().velocity[0], Vector3f(1, 0, 0));
}

// --- Sub-emitter triggers

// A target that emits three particles at time `burstTime` and ten a second.
void BurstTarget(ParticleSystem& target, float burstTime) {
    EmissionData& emission = target.GetEmissionModule().GetEmissionData();
    emission.rate.SetScalar(10.0f);
    emission.burstCount = 1;
    emission.burstTime[0] = burstTime;
    emission.burstParticleCount[0] = 3;
    target.GetInitialModule().startLifetime.SetScalar(5.0f);
    target.GetShapeModule().enabled = false;
}

TEST(SubEmitterTriggers, DeathEmitsTheBurstsAtTimeZeroFromBothTargetsInOrder) {
    for (float burstTime : {0.0f, 0.5f}) {
        SystemHolder parent, first, second;
        BurstTarget(*first.system, burstTime);
        BurstTarget(*second.system, burstTime);
        SubModule& sub = parent->GetSubModule();
        sub.enabled = true;
        sub.slots[SubModule::kDeath * SubModule::kSlotsPerKind] = PPtr<ParticleSystem>(first.system);
        sub.slots[SubModule::kDeath * SubModule::kSlotsPerKind + 1] = PPtr<ParticleSystem>(second.system);
        ParticleSystemRuntime& state = parent->GetRuntime();
        state.queueSubEmits = 1;
        parent->PrepareUpdate(false, kDt);
        state.subEmitCommandCapacity = 1024;
        FillParticles(*parent.system, 2, Vector3f(1, 2, 3), Vector3f(0, 0, 0));
        parent->KillParticle(0);
        if (burstTime > 0.0f) {
            // Outside [0, 1e-4): neither the burst nor the rate's 0.001 particles.
            EXPECT_TRUE(state.subEmitCommands.empty());
            continue;
        }
        ASSERT_EQ(state.subEmitCommands.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const SubEmitCommand& c = state.subEmitCommands[size_t(i)];
            EXPECT_EQ(c.kind, int(SubModule::kDeath));
            EXPECT_EQ(c.index, i);
            EXPECT_EQ(c.count, 3);
            EXPECT_EQ(c.position, Vector3f(1, 2, 3));  // the dying particle, not the one moved into its slot
        }
        EXPECT_EQ(parent->GetParticles().position[0], Vector3f(1.01f, 2, 3));
        state.queueSubEmits = 0;
        parent->FinishUpdate();
        EXPECT_EQ(first->GetParticleCount(), 3u);
        EXPECT_EQ(second->GetParticleCount(), 3u);
    }
}

TEST(SubEmitterTriggers, TheSecondBirthSlotAloneIsSlotZeroWithAccumulatorZero) {
    SystemHolder parent, target;
    SubModule& sub = parent->GetSubModule();
    sub.enabled = true;
    sub.slots[1] = PPtr<ParticleSystem>(target.system);
    ParticleSystem* out[SubModule::kSlotsPerKind];
    ASSERT_EQ(sub.GetSubEmitters(SubModule::kBirth, out), 1);
    EXPECT_EQ(out[0], target.system);
    target->GetEmissionModule().GetEmissionData().rate.SetScalar(100.0f);
    target->GetSettings().looping = true;
    parent->PrepareUpdate(false, kDt);
    EXPECT_EQ(parent->GetParticles().subEmitCounterCount, 1);
    ASSERT_EQ(parent->GetRuntime().subEmitters[SubModule::kBirth].size(), 1u);
    FillParticles(*parent.system, 1, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    parent->GetParticles().subEmitCounters[0][0] = 0.0f;
    parent->GetParticles().lifetime[0] = 0.9f;  // 0.1 s old
    // 100 a second over 0.015 s: one particle and a carry of 0.5 in accumulator 0.
    parent->UpdateBirthSubEmitters(0, 1, 0.015f);
    EXPECT_EQ(target->GetStagingParticles().size(), 1u);  // merged at its own next update
    EXPECT_NEAR(parent->GetParticles().subEmitCounters[0][0], 0.5f, 1e-4f);
    parent->FinishUpdate();
}

TEST(SubEmitterTriggers, ADisabledModuleFiresNoneOfTheSix) {
    SystemHolder parent, target;
    BurstTarget(*target.system, 0.0f);
    target->GetSettings().looping = true;
    SubModule& sub = parent->GetSubModule();
    for (PPtr<ParticleSystem>& slot : sub.slots) slot = PPtr<ParticleSystem>(target.system);
    sub.enabled = false;
    CollisionModule& collision = parent->GetCollisionModule();
    collision.enabled = true;
    parent->GetEmissionModule().GetEmissionData().rate.SetScalar(0.0f);
    parent->PrepareUpdate(false, kDt);
    parent->GetRuntime().collisionPlanes = {Plane(Vector3f(0, 1, 0), 0.0f)};
    // Two particles bounce off the plane; one dies of old age.
    FillParticles(*parent.system, 2, Vector3f(0, -0.005f, 0), Vector3f(0, -1, 0));
    parent->GetParticles().lifetime[1] = 0.001f;
    collision.Update(*parent.system, parent->GetSettings(), parent->GetRuntime(), parent->GetParticles(), 0, kDt);
    parent->KillParticle(1);
    parent->UpdateBirthSubEmitters(0, 1, kDt);
    parent->FinishUpdate();
    EXPECT_EQ(target->GetParticleCount(), 0u);
    EXPECT_EQ(target->GetStagingParticles().size(), 0u);
}

}  // namespace collisionevents
