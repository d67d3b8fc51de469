#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/InternalCalls.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

std::string s_Calls;

void FirstDestroyBody(System::Object*, float delay) { s_Calls += "first:" + std::to_string(int(delay)) + ";"; }
void SecondDestroyBody(System::Object*, float) { s_Calls += "second;"; }

TEST(InternalCalls, ARequestWithItsParameterListReachesTheShortNameAndItsCellIsFilledOnce) {
    s_Calls.clear();
    AddInternalCall("OrvanEngine.Object::Destroy", &FirstDestroyBody);
    sr::InternalCall<void(System::Object*, float)> cell("OrvanEngine.Object::Destroy(OrvanEngine.Object,System.Single)");
    EXPECT_FALSE(cell.IsResolved());
    cell(nullptr, 2.0f);
    EXPECT_TRUE(cell.IsResolved());

    // The table now answers the second body; the cell keeps the first.
    AddInternalCall("OrvanEngine.Object::Destroy", &SecondDestroyBody);
    cell(nullptr, 3.0f);
    EXPECT_EQ(s_Calls, "first:2;first:3;");
    EXPECT_EQ(sr::ResolveInternalCall("OrvanEngine.Object::Destroy(OrvanEngine.Object,System.Single)"),
              reinterpret_cast<sr::InternalCallFunction>(&SecondDestroyBody));
    EXPECT_EQ(sr::ResolveInternalCall("OrvanEngine.Object::NeverRegistered()"), nullptr);
}

std::vector<int> s_Flags;
void FlagsBody(bool first, int32_t between, bool last) { s_Flags = {int(first), between, int(last)}; }

TEST(InternalCalls, BooleanArgumentsArriveAsZeroOrOneWhateverTheirOtherBits) {
    AddInternalCall("Tests.Flags::Set", &FlagsBody);
    const sr::InternalCallFunction entry = sr::ResolveInternalCall("Tests.Flags::Set(System.Boolean,System.Int32,System.Boolean)");
    ASSERT_NE(entry, nullptr);
    // Registering the body again keeps its entry.
    AddInternalCall("Tests.Flags::Again", &FlagsBody);
    EXPECT_EQ(sr::ResolveInternalCall("Tests.Flags::Again"), entry);
    // Script code hands each boolean over as a 32-bit value.
    auto set = reinterpret_cast<void (*)(uint32_t, int32_t, uint32_t)>(entry);
    struct Case {
        uint32_t first, last;
        std::vector<int> seen;
    };
    for (const Case& c : {Case{2, 0x100, {1, 7, 1}}, Case{0x80000000u, 0, {1, 7, 0}}, Case{0, 1, {0, 7, 1}}}) {
        set(c.first, 7, c.last);
        EXPECT_EQ(s_Flags, c.seen) << std::hex << c.first << " " << c.last;
    }
}

TEST(InternalCalls, TheRuntimeStartRegisteredTheBridgeBodiesFirst) {
    // What the script API's math and catcher need, and the delayed invoke.
    for (const char* name : {"OrvanEngine.Vector3::INTERNAL_CALL_Slerp(OrvanEngine.Vector3&,OrvanEngine.Vector3&,System.Single)",
                             "OrvanEngine.Mathf::NextPowerOfTwo(System.Int32)",
                             "OrvanEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()",
                             "OrvanEngine.ScriptBehaviour::Invoke(System.String,System.Single)"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(sr::ResolveInternalCall(name), nullptr);
    }
    EXPECT_EQ(OrvanEngine::InternalCalls::Mathf_NextPowerOfTwo(5), 8);
    EXPECT_EQ(sr::GetDomain()->Name(), "VANTRIX Root Domain");
    EXPECT_EQ(sr::GetUnhandledExceptionPolicy(), 0);
    EXPECT_EQ(sr::GetCommandLine(), std::vector<std::string>{""});
    EXPECT_EQ(sr::GetConfigurationFolder(), "Managed");
    EXPECT_EQ(sr::GetDataFolder(), "Managed");
    EXPECT_TRUE(IsScriptingRuntimeStarted());
    EXPECT_EQ(scriptingtest::RuntimeStartedAtRegistration(), 0);
}

}  // namespace
