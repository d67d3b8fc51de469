// Agents: their crowd members, settings, turning, arrival and the messages of their failures.
#include <cmath>
#include <limits>

#include "Runtime/NavMesh/NavMeshAgent.h"
#include "tests/Runtime/NavMeshModule/NavModuleTestSupport.h"

namespace {

using namespace navtest;

class Agents : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        LoadLevel(MakeAsset(GridSet(2, 2)));
    }
    NavMeshAgent* Walker(Vector3f at = Vector3f(5, 0, 5), Vector3f scale = Vector3f(1, 1, 1)) {
        return Get<NavMeshAgent>(Make("Walker", {"NavMeshAgent"}, at, scale));
    }
    // The heading after one update at dt with the member's velocity forced to (vx, 0, vz).
    float TurnOnce(NavMeshAgent& agent, float vx, float vz, float dt) {
        dtCrowdMember& member = crowd().member(agent.GetMemberIndex());
        member.velocity[0] = vx;
        member.velocity[1] = 0;
        member.velocity[2] = vz;
        agent.UpdateTransform(dt);
        return agent.GetHeading();
    }
};

TEST_F(Agents, MemberSizeFollowsTheLossyScale) {
    NavMeshAgent* agent = Walker(Vector3f(5, 0, 5), Vector3f(2, 1, 3));
    ASSERT_TRUE(agent->HasMember());
    const dtCrowdMemberSettings& s = crowd().member(agent->GetMemberIndex()).settings;
    EXPECT_FLOAT_EQ(s.radius, 3 * agent->m_Radius);
    EXPECT_FLOAT_EQ(s.height, agent->m_Height);
}

TEST_F(Agents, ConsistencyClampsPriorityAndTurnsNaNSpeedIntoZero) {
    NavMeshAgent* agent = Walker();
    agent->avoidancePriority = 150;
    agent->m_Speed = std::numeric_limits<float>::quiet_NaN();
    agent->m_Acceleration = -3;
    agent->m_Radius = 0;
    agent->UpdateMemberSettings();
    EXPECT_EQ(agent->avoidancePriority, 99);
    EXPECT_EQ(agent->m_Speed, 0.0f);
    EXPECT_EQ(agent->m_Acceleration, 0.0f);
    EXPECT_EQ(agent->m_Radius, 0.00001f);
    const dtCrowdMemberSettings& s = crowd().member(agent->GetMemberIndex()).settings;
    EXPECT_EQ(s.priority, 0);
    EXPECT_EQ(s.maxSpeed, 0.0f);
}

TEST_F(Agents, TurningIsCappedAndExactHalfTurnsGoPositive) {
    NavMeshAgent* agent = Walker();
    agent->UpdateTransform(0.1f);  // heading taken from the transform: 0
    ASSERT_EQ(agent->GetHeading(), 0.0f);
    struct Case {
        const char* what;
        float vx, vz, dt, expected;
    };
    const Case cases[] = {
        // Facing +x from +z at speed 10: capped at 120 degrees a second.
        {"capped", 10, 0, 0.1f, 2.0943951f * 0.1f},
        // Too slow to steer: the heading stays exactly.
        {"slow", 0.02f, 0.02f, 0.1f, 2.0943951f * 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(TurnOnce(*agent, c.vx, c.vz, c.dt), c.expected, 1e-6f);
    }
    // Facing away from a heading of 0 exactly (both signs of zero): the turn is +pi, not -pi.
    for (float vx : {0.0f, -0.0f}) {
        NavMeshAgent* fresh = Walker(Vector3f(15, 0, 15));
        fresh->UpdateTransform(0.1f);
        ASSERT_EQ(fresh->GetHeading(), 0.0f);
        EXPECT_GT(TurnOnce(*fresh, vx, -1.0f, 0.1f), 0.0f) << std::signbit(vx);
    }
}

TEST_F(Agents, AStoppingDistanceOfZeroNeverPauses) {
    NavMeshAgent* agent = Walker(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->SetDestination(Vector3f(18, 0, 18)));
    for (int i = 0; i < 400; ++i) {
        Frame(0.05f);
        ASSERT_FALSE(agent->GetStateFlags() & NavMeshAgent::kWithinStoppingDistance) << i;
        ASSERT_FALSE(crowd().member(agent->GetMemberIndex()).paused) << i;
    }
    const Vector3f p = agent->GetGameObject().GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 18, 0.05f);
    EXPECT_NEAR(p.z, 18, 0.05f);
}

TEST_F(Agents, AScriptMoveTeleportsTheMemberButTheAgentsOwnWriteDoesNot) {
    NavMeshAgent* agent = Walker(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->SetDestination(Vector3f(18, 0, 2)));
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    const dtCrowdMember& member = crowd().member(agent->GetMemberIndex());
    const Vector3f written = agent->GetGameObject().GetTransform().GetPosition();
    EXPECT_EQ(written, Vector3f(member.position[0], member.position[1], member.position[2]));
    EXPECT_GT(written.x, 2.0f);  // it moved, and the member stayed where the crowd put it

    agent->GetGameObject().GetTransform().SetPosition(Vector3f(12, 0, 12));
    EXPECT_EQ(Vector3f(member.position[0], member.position[1], member.position[2]), Vector3f(12, 0, 12));
}

TEST_F(Agents, FailuresAreReportedWithTheirOwnMessages) {
    NavMeshAgent* far = Walker(Vector3f(100, 0, 100));
    EXPECT_FALSE(far->HasMember());
    EXPECT_EQ(CountLogs("Failed to create agent because it is not close enough to the NavMesh"), 1);
    EXPECT_FALSE(far->SetDestination(Vector3f(5, 0, 5)));
    EXPECT_EQ(CountLogs("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."), 1);
    EXPECT_TRUE(std::isinf(far->GetRemainingDistance()));

    LoadLevel(nullptr);
    Logs().clear();
    NavMeshAgent* none = Walker();
    EXPECT_FALSE(none->HasMember());
    EXPECT_EQ(CountLogs("Failed to create agent because there is no valid NavMesh"), 1);
}

TEST_F(Agents, WithTimeScaleZeroNothingMovesOrTurns) {
    NavMeshAgent* agent = Walker(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->SetDestination(Vector3f(18, 0, 18)));
    for (int i = 0; i < 10; ++i) Frame(0.0f);
    EXPECT_EQ(agent->GetGameObject().GetTransform().GetPosition(), Vector3f(2, 0, 2));
    EXPECT_TRUE(std::isinf(agent->GetHeading()));
}

}  // namespace
