// A daily challenge's token on the track: the plain spawnables place the
// prefab of the challenge asked for, raised 2 units along its own up from
// the spawn point on every placement; collected, it is hidden and its
// trigger off until it is placed again; authored parts stay as authored.
#include "Game/Daily/DailyChallengeToken.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Track/SpawnableGenerator.h"
#include "Kits/Pool/PrefabPool.h"
#include "Kits/Pool/SpawnPool.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/TrackTestSupport.h"

namespace gametest {
namespace {

using Game::DailyChallengeToken;
using OrvanEngine::GameObject;

class DailyChallengeTokenTest : public TrackTest {
protected:
    // A token prefab of the challenge: its trigger and its mark.
    sr::Ref<GameObject> TokenPrefab(int32_t challenge) {
        const auto prefab = Make("Token");
        Add<OrvanEngine::BoxCollider>(prefab)->set_isTrigger(true);
        Add<DailyChallengeToken>(prefab)->challengeIndex = challenge;
        return prefab;
    }
    Game::TransformPose PoseAt(Vector3 at, OrvanEngine::Quaternion rotation = OrvanEngine::Quaternion::get_identity()) {
        Game::TransformPose pose;
        pose.position = at;
        pose.rotation = rotation;
        return pose;
    }
};

TEST_F(DailyChallengeTokenTest, APooledTokenIsShownRaisedFromEachSpawnPointAndHiddenOnceCollected) {
    Add<Game::DailyChallenges>(Make("Challenges"));
    const auto host = Make("Spawnables");
    const auto pool = Add<PoolKit::SpawnPool>(host);
    for (int32_t challenge : {3, 1, 2, 0}) {
        auto prefabPool = sr::New<PoolKit::PrefabPool>();
        prefabPool->prefab = TokenPrefab(challenge)->get_transform();
        pool->CreatePrefabPool(prefabPool);
    }
    const auto generator = Add<Game::PoolSpawnableGenerator>(host);
    Frame();

    const auto spawned = generator->SpawnOfKind(2, PoseAt(Vector3(0, 0, 10)), nullptr, nullptr);
    ASSERT_NE(spawned, nullptr);
    const auto token = spawned->GetComponent<DailyChallengeToken>();
    EXPECT_EQ(token->get_ChallengeIndex(), 2);
    EXPECT_EQ(spawned->get_transform()->get_position(), Vector3(0, 2, 10));
    EXPECT_TRUE(token->tokenCollider->get_enabled());

    token->Collect();
    EXPECT_TRUE((*Game::DailyChallenges::get_CompletedFlags())[2]);
    EXPECT_FALSE(token->tokenCollider->get_enabled());  // touching it again does nothing
    token->Release();

    // Placed again on a piece turned a quarter about the track: raised
    // along its own up once more, from the new point.
    const auto again = generator->SpawnOfKind(
        2, PoseAt(Vector3(5, 0, 20), OrvanEngine::Quaternion::Euler(0, 0, 90)), nullptr, nullptr);
    ASSERT_EQ(again.get(), spawned.get());
    const Vector3 position = again->get_transform()->get_position();
    EXPECT_NEAR(position.x, 3.f, 1e-4f);
    EXPECT_NEAR(position.y, 0.f, 1e-4f);
    EXPECT_NEAR(position.z, 20.f, 1e-4f);
    EXPECT_TRUE(token->tokenCollider->get_enabled());
    EXPECT_EQ(generator->SpawnOfKind(7, PoseAt(Vector3()), nullptr, nullptr), nullptr);
}

TEST_F(DailyChallengeTokenTest, AuthoredPartsAreUsedAsTheyAre) {
    const auto prefab = TokenPrefab(0);
    const auto token = prefab->GetComponent<DailyChallengeToken>();
    const auto other = Add<OrvanEngine::BoxCollider>(Make("Other"));
    token->partsAssigned = true;
    token->tokenCollider = other;
    token->OnSpawned(nullptr, nullptr, nullptr);
    token->Hide();
    EXPECT_FALSE(other->get_enabled());
    EXPECT_TRUE(prefab->GetComponent<OrvanEngine::Collider>()->get_enabled());
}

}  // namespace
}  // namespace gametest
