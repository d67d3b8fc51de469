// The Animator's script API: the eight engine bodies under their script
// names, the state record's layout and name tests, and the clip record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Scripting/AnimationScriptBindings.h"
#include "Runtime/Animation/Scripting/AnimatorScriptBindings.h"
#include "Runtime/Core/Misc/CRC32.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AnimatorInternalCalls.h"
#include "ScriptAPI/InternalCalls.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace animator_scripting_tests {

namespace SE = OrvanEngine;

class AnimatorScripting : public ::testing::Test {
protected:
    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll"}};
};

TEST_F(AnimatorScripting, TheEightBodiesRegisterUnderTheScriptNames) {
    const std::vector<std::string>& names = AnimatorScriptingCallNames();
    const std::vector<std::string> script = SE::AnimatorInternalCallNames();
    ASSERT_EQ(names.size(), 8u);
    ASSERT_EQ(script.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(script[i].substr(0, script[i].find('(')), names[i]);
    EXPECT_EQ(SE::UnregisteredInternalCalls(script), std::vector<std::string>{});
}

TEST_F(AnimatorScripting, StateRecordAndClipRecord) {
    static_assert(sizeof(SE::AnimatorStateInfo) == 24);
    static_assert(sizeof(SE::AnimatorStateInfo) == sizeof(AnimatorStateInfo));
    EXPECT_EQ(SE::Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(SE::Animator::StringToHash(sr::Str("")), 0);
    EXPECT_EQ(uint32_t(SE::Animator::StringToHash(sr::Str("Bob"))), ComputeCRC32("Bob"));

    SE::AnimatorStateInfo info;
    info.m_Name = int32_t(ComputeCRC32("Bob"));
    info.m_Path = int32_t(ComputeCRC32("Base.Bob"));
    info.m_Tag = int32_t(ComputeCRC32("Calm"));
    struct Case {
        const char* name;
        bool matches;
    };
    const Case cases[] = {{"Bob", true}, {"Base.Bob", true}, {"Base", false}, {"bob", false}, {"Calm", false}};
    for (const Case& c : cases) EXPECT_EQ(info.MatchesName(sr::Str(c.name)), c.matches) << c.name;
    EXPECT_TRUE(info.IsTag(sr::Str("Calm")));
    // The members under their second names read the same fields.
    info.m_NormalizedTime = 0.75f;
    info.m_Length = 2.5f;
    EXPECT_EQ(info.get_pathId(), info.get_fullPathHash());
    EXPECT_EQ(info.get_stateTime(), 0.75f);
    EXPECT_EQ(info.get_stateLength(), 2.5f);
    EXPECT_EQ(info.get_tagId(), int32_t(ComputeCRC32("Calm")));
    EXPECT_TRUE(info.MatchesTag(sr::Str("Calm")));
    EXPECT_FALSE(info.MatchesTag(sr::Str("Bob")));

    SE::AnimationInfo none;
    EXPECT_EQ(none.get_clip().get(), nullptr);
    none.m_Weight = 0.4f;
    EXPECT_EQ(none.get_blendWeight(), 0.4f);
    EXPECT_EQ(none.get_blendWeight(), none.get_weight());
}

TEST_F(AnimatorScripting, CallsOnAnUnboundAnimatorAnswerAsUnbound) {
    auto* animator = static_cast<Animator*>(Object::CreateByClassID(Animator::kClassID));
    animator->Reset();
    auto* script = static_cast<SE::Animator*>(GetOrCreateScriptingWrapper(animator));
    ASSERT_NE(script, nullptr);
    SE::AnimatorStateInfo info = script->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.m_Name, 0);
    EXPECT_EQ(info.m_Length, 0.0f);
    script->SetTrigger(sr::Str("Go"));
    script->Play(sr::Str("Bob"));
    script->Update(0.1f);
    EXPECT_EQ(script->get_runtimeAnimatorController().get(), nullptr);
    DestroySingleObject(animator);
}

}  // namespace animator_scripting_tests
