#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "tests/Runtime/Core/Serialize/SerializeTestSupport.h"
#include "tests/Runtime/Particles/ParticleTestSupport.h"

namespace {

using namespace particletest;

// Writes the system (the checks run on every transfer, writing included).
std::vector<uint8_t> WriteSystem(ParticleSystem& system) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter sink(buffer);
    BinaryWriteTransfer transfer(0);
    transfer.GetCachedWriter().InitWrite(sink);
    system.TransferWrite(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return SerializeTest::BytesOf(buffer);
}

void ReadSystem(const std::vector<uint8_t>& bytes, ParticleSystem& system) {
    DynamicArray<uint8_t> buffer = SerializeTest::ArrayOf(bytes);
    MemoryCacheReader source(buffer);
    BinaryReadTransfer transfer(0);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    system.TransferRead(transfer);
    transfer.GetCachedReader().End();
}

TEST(ParticleSystemStorage, SettingsThenSixteenModuleNodesInOrder) {
    SystemHolder holder;
    TypeTree root;
    TypeTreeTransfer transfer(0, root, nullptr, 0);
    holder->TransferTypeTree(transfer);
    std::vector<std::string> names;
    for (const TypeTree& child : root.m_Children) names.push_back(Name(child));
    const std::vector<std::string> tail = {
        "lengthInSec",          "startDelay",           "speed",
        "randomSeed",           "looping",              "prewarm",
        "playOnAwake",          "moveWithTransform",    "InitialModule",
        "ShapeModule",          "EmissionModule",       "SizeModule",
        "RotationModule",       "ColorModule",          "UVModule",
        "VelocityModule",       "ForceModule",          "ExternalForcesModule",
        "ClampVelocityModule",  "SizeBySpeedModule",    "RotationBySpeedModule",
        "ColorBySpeedModule",   "CollisionModule",      "SubModule"};
    ASSERT_GE(names.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - long(tail.size()), names.end()), tail);
    EXPECT_EQ(Type(*Child(root, "randomSeed")), "unsigned int");
    EXPECT_EQ(Type(*Child(root, "looping")), "bool");
    for (const TypeTree& child : root.m_Children) {
        if (Name(child).find("Module") != std::string::npos) {
            EXPECT_EQ(Type(child), Name(child));
        }
    }

    const TypeTree& shape = *Child(root, "ShapeModule");
    EXPECT_EQ(shape.m_Version, 2);
    EXPECT_EQ(Type(*Child(shape, "m_Mesh")), "PPtr<Mesh>");
    const TypeTree& emission = *Child(root, "EmissionModule");
    std::vector<std::string> emissionNames;
    for (const TypeTree& child : emission.m_Children) emissionNames.push_back(Name(child));
    EXPECT_EQ(emissionNames, (std::vector<std::string>{"enabled", "m_Type", "rate", "cnt0", "cnt1", "cnt2", "cnt3",
                                                       "time0", "time1", "time2", "time3", "m_BurstCount"}));
    EXPECT_EQ(Type(*Child(emission, "cnt0")), "UInt16");
    const TypeTree& clamp = *Child(root, "ClampVelocityModule");
    EXPECT_EQ(Name(At(clamp, 5)), "separateAxis");
    EXPECT_EQ(Name(At(clamp, 6)), "inWorldSpace");
    EXPECT_EQ(Child(*Child(root, "ColorBySpeedModule"), "range")->m_MetaFlag & 0x200000, 0x200000);
    EXPECT_EQ(Type(*Child(*Child(root, "SubModule"), "subEmitterDeath1")), "PPtr<ParticleSystem>");
    EXPECT_EQ(Type(*Child(*Child(root, "CollisionModule"), "collidesWith")), "BitField");
}

TEST(ParticleSystemStorage, AnEmissionModuleWrites132BytesAndTheInitialModuleReadsBackEnabled) {
    EmissionModule emission;
    EXPECT_EQ(SerializeTest::WriteField(emission).size(), 132u);

    SystemHolder a, b;
    a->GetInitialModule().enabled = false;
    a->GetInitialModule().maxNumParticles = 77;
    a->GetSizeModule().enabled = true;
    a->GetShapeModule().type = ShapeModule::kBox;
    std::vector<uint8_t> bytes = WriteSystem(*a.system);
    EXPECT_TRUE(a->GetInitialModule().enabled);
    ReadSystem(bytes, *b.system);
    EXPECT_TRUE(b->GetInitialModule().enabled);
    EXPECT_EQ(b->GetInitialModule().maxNumParticles, 77);
    EXPECT_TRUE(b->GetSizeModule().enabled);
    EXPECT_EQ(b->GetShapeModule().type, ShapeModule::kBox);
}

// Each case sets a value, runs a transfer (the checks follow every one) and reads the result.
TEST(ParticleSystemStorage, ChecksAfterEveryTransfer) {
    struct Case {
        const char* what;
        void (*set)(ParticleSystem&);
        float (*get)(ParticleSystem&);
        float expected;
    } cases[] = {
        {"lengthInSec low", [](ParticleSystem& s) { s.GetSettings().lengthInSec = 0.05f; },
         [](ParticleSystem& s) { return s.GetSettings().lengthInSec; }, 0.1f},
        {"lengthInSec high", [](ParticleSystem& s) { s.GetSettings().lengthInSec = 200000.0f; },
         [](ParticleSystem& s) { return s.GetSettings().lengthInSec; }, 100000.0f},
        {"startDelay", [](ParticleSystem& s) { s.GetSettings().startDelay = -1.0f; },
         [](ParticleSystem& s) { return s.GetSettings().startDelay; }, 0.0f},
        {"speed", [](ParticleSystem& s) { s.GetSettings().speed = -3.0f; },
         [](ParticleSystem& s) { return s.GetSettings().speed; }, 0.0f},
        {"startLifetime", [](ParticleSystem& s) { s.GetInitialModule().startLifetime.scalar = 0.01f; },
         [](ParticleSystem& s) { return s.GetInitialModule().startLifetime.scalar; }, 0.05f},
        {"maxNumParticles", [](ParticleSystem& s) { s.GetInitialModule().maxNumParticles = -5; },
         [](ParticleSystem& s) { return float(s.GetInitialModule().maxNumParticles); }, 0.0f},
        {"cycles 2.9", [](ParticleSystem& s) { s.GetUVModule().cycles = 2.9f; },
         [](ParticleSystem& s) { return s.GetUVModule().cycles; }, 2.0f},
        {"cycles 0.5", [](ParticleSystem& s) { s.GetUVModule().cycles = 0.5f; },
         [](ParticleSystem& s) { return s.GetUVModule().cycles; }, 1.0f},
        {"tilesX", [](ParticleSystem& s) { s.GetUVModule().tilesX = 0; },
         [](ParticleSystem& s) { return float(s.GetUVModule().tilesX); }, 1.0f},
        {"rowIndex", [](ParticleSystem& s) { s.GetUVModule().tilesY = 3, s.GetUVModule().rowIndex = 5; },
         [](ParticleSystem& s) { return float(s.GetUVModule().rowIndex); }, 2.0f},
        {"rotation by speed", [](ParticleSystem& s) { s.GetRotationBySpeedModule().range = Vector2f(2, 2); },
         [](ParticleSystem& s) { return s.GetRotationBySpeedModule().range.y; }, 2.001f},
        {"size by speed", [](ParticleSystem& s) { s.GetSizeBySpeedModule().range = Vector2f(2, 2); },
         [](ParticleSystem& s) { return s.GetSizeBySpeedModule().range.x; }, 1.999f},
        {"colour by speed", [](ParticleSystem& s) { s.GetColorBySpeedModule().range = Vector2f(2, 2); },
         [](ParticleSystem& s) { return s.GetColorBySpeedModule().range.x; }, 1.999f},
        {"shape radius", [](ParticleSystem& s) { s.GetShapeModule().radius = 0.0f; },
         [](ParticleSystem& s) { return s.GetShapeModule().radius; }, 0.01f},
        {"shape angle", [](ParticleSystem& s) { s.GetShapeModule().angle = 120.0f; },
         [](ParticleSystem& s) { return s.GetShapeModule().angle; }, 90.0f},
        {"clamp dampen", [](ParticleSystem& s) { s.GetClampVelocityModule().dampen = 3.0f; },
         [](ParticleSystem& s) { return s.GetClampVelocityModule().dampen; }, 1.0f},
        {"collision bounce", [](ParticleSystem& s) { s.GetCollisionModule().bounce = 5.0f; },
         [](ParticleSystem& s) { return s.GetCollisionModule().bounce; }, 2.0f},
        {"burst count", [](ParticleSystem& s) { s.GetEmissionModule().GetEmissionData().burstCount = 9; },
         [](ParticleSystem& s) { return float(s.GetEmissionModule().GetEmissionData().burstCount); }, 4.0f},
        {"rate", [](ParticleSystem& s) { s.GetEmissionModule().GetEmissionData().rate.scalar = -2.0f; },
         [](ParticleSystem& s) { return s.GetEmissionModule().GetEmissionData().rate.scalar; }, 0.0f},
    };
    for (const Case& c : cases) {
        SystemHolder holder;
        c.set(*holder.system);
        const std::vector<uint8_t> bytes = WriteSystem(*holder.system);
        EXPECT_FLOAT_EQ(c.get(*holder.system), c.expected) << c.what << " (written)";
        SystemHolder read;
        ReadSystem(bytes, *read.system);
        EXPECT_FLOAT_EQ(c.get(*read.system), c.expected) << c.what << " (read)";
    }
}

TEST(ParticleSystemRuntimeRecord, TheLoopWrapsOnceAStepAndANonLoopingSystemHoldsAtItsEnd) {
    ParticleSystemSettings settings;
    struct Case {
        bool looping;
        float from, step, time;
        int loops;
    } cases[] = {{true, 4.9f, 0.2f, 0.1f, 1}, {true, 4.9f, 11.0f, 10.9f, 1}, {false, 4.9f, 0.2f, 5.0f, 0}};
    for (const Case& c : cases) {
        settings.looping = c.looping;
        ParticleSystemRuntime runtime;
        runtime.loopTime = c.from;
        runtime.AdvanceTime(settings, c.step);
        EXPECT_NEAR(runtime.loopTime, c.time, 1e-5f);
        EXPECT_EQ(runtime.loopCount, c.loops);
    }
    // Both flags equal: no transform, even for a rotated emitter.
    Matrix4x4f rotated;
    rotated.SetTR(Vector3f(1, 2, 3), Quaternionf(0, 0.7071068f, 0, 0.7071068f));
    Matrix4x4f out;
    EXPECT_FALSE(GetSpaceTransform(true, true, rotated, out));
    EXPECT_TRUE(out.IsIdentity());
    EXPECT_TRUE(GetSpaceTransform(false, true, rotated, out));
}

TEST(ParticleSystemPlaying, PrewarmFillsTheLoopAndRestartsItsTime) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.GetSettings().prewarm = true;
    s.GetSettings().lengthInSec = 5.0f;
    s.GetInitialModule().startLifetime.SetScalar(2.0f);
    s.GetEmissionModule().GetEmissionData().rate.SetScalar(10.0f);
    float duration = 0;
    ASSERT_TRUE(s.ComputeSimulationWindow(0.0f, duration));
    EXPECT_FLOAT_EQ(duration, 2.0f);
    EXPECT_FLOAT_EQ(s.GetRuntime().loopTime, 3.0f);

    s.Play(true);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.GetRuntime().loopTime, 0.0f);
    EXPECT_NEAR(float(s.GetParticleCount()), 20.0f, 1.0f);  // 2 s of rate 10 alive

    // Without looping the prewarm is skipped and the start delay is not reloaded.
    SystemHolder once;
    once->GetSettings().prewarm = true;
    once->GetSettings().looping = false;
    once->GetSettings().startDelay = 1.0f;
    once->Play(true);
    EXPECT_EQ(once->GetParticleCount(), 0u);
    EXPECT_EQ(once->GetRuntime().remainingDelay, 0.0f);
}

TEST(ParticleSystemPlaying, AStoppedSystemLivesUntilItsLastParticleDies) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    EXPECT_FALSE(s.IsAlive());
    s.GetInitialModule().startLifetime.SetScalar(0.5f);
    s.GetEmissionModule().GetEmissionData().rate.SetScalar(100.0f);
    s.Play(true);
    s.UpdateSingle(false, false, 0, 0.1f);
    ASSERT_GT(s.GetParticleCount(), 0u);
    s.Stop();
    for (int i = 0; i < 4; ++i) s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_TRUE(s.IsAlive());  // emission stopped, particles remain
    for (int i = 0; i < 3; ++i) s.UpdateSingle(false, false, 0, 0.1f);
    EXPECT_EQ(s.GetParticleCount(), 0u);
    s.GetRuntime().isPlaying = 0;  // what the end of the batch does for a stopped system
    EXPECT_FALSE(s.IsAlive());
}

TEST(ParticleSystemPlaying, ACatchUpFloatStepsCannotResolveIsAnError) {
    SystemHolder holder;
    holder->GetSettings().looping = true;
    holder->GetSettings().lengthInSec = 100000.0f;
    holder->GetInitialModule().startLifetime.SetScalar(100000.0f);
    SerializeTest::ErrorCapture log;
    float duration = 0;
    EXPECT_FALSE(holder->ComputeSimulationWindow(1e9f, duration));
    EXPECT_EQ(log.Count("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely "
                        "a too large value."),
              1);
}

TEST(ParticleSystemPlaying, SettingTheStartSpeedDisablesReplayUntilTheNextAfterLoad) {
    SystemHolder holder;
    ParticleSystem& s = *holder.system;
    s.ComputeReplaySupport();
    s.GetRuntime().replayInvalid = 0;
    EXPECT_TRUE(s.CanReplay());
    s.SetStartSpeed(3.0f);
    EXPECT_EQ(s.GetStartSpeed(), 3.0f);
    EXPECT_FALSE(s.CanReplay());
    s.OnAfterLoad(kAfterLoadCreatedFromCode);
    EXPECT_TRUE(s.CanReplay());
    // Modules that need real particles rule replay out.
    s.GetCollisionModule().enabled = true;
    s.ComputeReplaySupport();
    EXPECT_FALSE(s.CanReplay());
}

TEST(ParticleSystemPlaying, SubEmitterChainsAddLifetimesAndACycleAddsNothing) {
    SystemHolder a, b, c;
    a->GetInitialModule().startLifetime.SetScalar(1.0f);
    b->GetInitialModule().startLifetime.SetScalar(2.0f);
    c->GetInitialModule().startLifetime.SetScalar(4.0f);
    a->GetSubModule().enabled = true;
    a->GetSubModule().slots[SubModule::kDeath * 2] = PPtr<ParticleSystem>(b.system);
    b->GetSubModule().slots[SubModule::kBirth * 2] = PPtr<ParticleSystem>(a.system);  // back to a
    b->GetSubModule().slots[SubModule::kBirth * 2 + 1] = PPtr<ParticleSystem>(c.system);
    // a -> b (1 + 2), b -> c (+ 4); b -> a is a cycle and adds nothing.
    EXPECT_FLOAT_EQ(a->MaxSubEmitterLifetime(1.0f), 7.0f);
    a->GetSubModule().slots[SubModule::kDeath * 2 + 1] = PPtr<ParticleSystem>(a.system);  // itself
    EXPECT_FLOAT_EQ(a->MaxSubEmitterLifetime(1.0f), 7.0f);
}

}  // namespace
