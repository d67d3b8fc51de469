// The animator's records: name hashes and the matches built on them, and the
// avatar bone records' names.
#include <gtest/gtest.h>

#include "ScriptAPI/AnimatorRecords.h"
#include "tests/ScriptAPI/ScriptAPITestSupport.h"

namespace {

using OrvanEngine::AnimatorNameHash;
using OrvanEngine::AnimatorTransitionInfo;

TEST(AnimatorRecords, NamesMatchByTheirCrc32) {
    const struct {
        const char* name;
        int32_t hash;
    } cases[] = {{"Run", 1748754976}, {"Base Layer.Run", -827840423}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(AnimatorNameHash(sr::Str(c.name).get()), c.hash) << c.name;
    EXPECT_EQ(AnimatorNameHash(nullptr), 0);

    AnimatorTransitionInfo info;
    info.m_Name = 1748754976;
    info.m_UserName = 125937960;
    info.m_NormalizedTime = 0.25f;
    EXPECT_TRUE(info.MatchesName(sr::Str("Run")));
    EXPECT_FALSE(info.MatchesName(sr::Str("Jump")));
    EXPECT_TRUE(info.MatchesUserName(sr::Str("Jump")));
    EXPECT_FALSE(info.MatchesUserName(nullptr));
    EXPECT_EQ(info.get_nameId(), 1748754976);
    EXPECT_EQ(info.get_userId(), 125937960);
    EXPECT_EQ(info.get_transitionTime(), 0.25f);

    OrvanEngine::HumanBone bone;
    bone.set_firstName(sr::Str("rig_pelvis"));
    bone.set_secondName(sr::Str("Hips"));
    EXPECT_EQ(bone.get_firstName()->ToUtf8(), "rig_pelvis");
    EXPECT_EQ(bone.get_secondName()->ToUtf8(), "Hips");
}

}  // namespace
