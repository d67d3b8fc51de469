// The worked component of Platform/ScriptRuntime/PORTING.md against the
// bridge: its fields, its method cache and its null semantics once linked to
// a real script component.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "tests/Platform/ScriptRuntime/PortingExample.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using porting_example::LaneRunner;

TEST(PortingExample, FieldsCacheAndNullSemanticsAsThePageSays) {
    porting_example::RegisterImage_PortingExample();
    scriptingtest::ScopedScriptManager manager;

    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(LaneRunner::StaticClass(), fields);
    const char* names[] = {"speed", "target", "hits", "lane", "distance"};
    const int flags[] = {6, 6, 6 | 0x80, 1, 1};
    ASSERT_EQ(fields.size(), std::size(names));
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_STREQ(ScriptingFieldGetName(fields[i]), names[i]);
        EXPECT_EQ(ScriptingFieldGetFlags(fields[i]), flags[i]) << names[i];
    }
    EXPECT_TRUE(ScriptingFieldHasAttribute(fields[3], manager->GetCommonClasses().serializeField));
    EXPECT_FALSE(ScriptingFieldHasAttribute(fields[4], manager->GetCommonClasses().serializeField));

    ScriptAssetCache* cache = CreateScriptAssetCache(LaneRunner::StaticClass(), nullptr);
    EXPECT_EQ(cache->GetScriptType(), kScriptTypeScriptBehaviour);
    ASSERT_NE(cache->GetMethod(kScriptMethodUpdate), nullptr);
    EXPECT_STREQ(ScriptingMethodGetName(cache->GetMethod(kScriptMethodUpdate)), "Update");
    ASSERT_NE(cache->GetMethod(kScriptMethodCoroutineStart), nullptr);
    EXPECT_STREQ(ScriptingMethodGetName(cache->GetMethod(kScriptMethodCoroutineStart)), "Start");
    EXPECT_EQ(cache->GetMethod(kScriptMethodStart), nullptr);
    cache->Release();

    // The script component links its instance; destroying it leaves the
    // script object readable and equal to null.
    Object* component = Object::CreateByClassID(kClassScriptBehaviour);
    sr::Ref<LaneRunner> runner(static_cast<LaneRunner*>(ScriptingObjectNew(LaneRunner::StaticClass())));
    ASSERT_EQ(LinkScriptingWrapperToObject(runner.get(), component), runner.get());
    runner->speed = 7;
    EXPECT_TRUE(runner != nullptr);
    DestroySingleObject(component);
    EXPECT_TRUE(runner == nullptr);
    EXPECT_NE(runner.get(), nullptr);
    EXPECT_EQ(runner->speed, 7);
}

}  // namespace
