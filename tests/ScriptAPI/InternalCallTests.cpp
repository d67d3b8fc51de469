#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPITestSupport.h"

namespace {

using namespace OrvanEngine;

int32_t Twice(int32_t v) { return 2 * v; }
int32_t Thrice(int32_t v) { return 3 * v; }
int32_t Negate(int32_t v) { return -v; }

// Cells live for the run, so each test makes cells of names of its own.
std::string Unique(const char* stem) {
    static int counter = 0;
    return std::string("Tests.Calls") + std::to_string(counter++) + "::" + stem;
}

TEST(InternalCallCell, ResolvesTheFullNameElseTheTextBeforeTheParenthesis) {
    std::string full = Unique("Scale") + "(System.Int32)";
    std::string bare = full.substr(0, full.find('('));
    sr::AddInternalCall(bare, &Twice);
    InternalCallCell<int32_t(int32_t)> byPrefix{full.c_str()};
    EXPECT_EQ(byPrefix(5), 10);

    sr::AddInternalCall(full, &Thrice);
    InternalCallCell<int32_t(int32_t)> byFullName{full.c_str()};
    EXPECT_EQ(byFullName(5), 15);
    EXPECT_EQ(byPrefix(5), 10);  // a filled cell keeps its body for the run
}

TEST(InternalCallCell, AnUnregisteredNameRaisesAnEngineExceptionAndStaysEmpty) {
    std::string full = Unique("Missing") + "(System.Int32)";
    InternalCallCell<int32_t(int32_t)> cell{full.c_str()};
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            cell(1);
            ADD_FAILURE() << "no exception";
        } catch (const sr::Error<OrvanException>& e) {
            EXPECT_EQ(e.Exception()->MessageUtf8(), "Internal call is not registered: " + full);
            EXPECT_EQ(e.Exception()->get_HResult(), kEngineExceptionHResult);
        }
        EXPECT_FALSE(cell.IsResolved());
    }
    sr::AddInternalCall(full.substr(0, full.find('(')), &Negate);
    EXPECT_EQ(cell(4), -4);  // looked up again on the next call
    EXPECT_TRUE(cell.IsResolved());
}

TEST(InternalCallCell, MembersSharingAnInternalCallResolveItOnce) {
    apitest::Scene().Reset();
    apitest::FakeNode* node = apitest::Scene().Add("Shared");
    sr::Ref<GameObject> go = node->gameObject;
    go->GetComponents(sr::GetSystemType<Transform>());  // fills the cell of GetComponentsInternal
    ASSERT_TRUE(InternalCalls::GameObject_GetComponentsInternal.IsResolved());
    apitest::ClearCalls();
    // Another body under the name now: the members go on with the filled cell.
    sr::AddInternalCall(InternalCalls::GameObject_GetComponentsInternal.Name(),
                        +[](GameObject*, System::Type*, bool, bool, bool, bool) -> System::Array* { return nullptr; });
    EXPECT_EQ(go->GetComponentsInChildren(sr::GetSystemType<Transform>())->Length(), 1);
    EXPECT_EQ(apitest::CallsTo(InternalCalls::GameObject_GetComponentsInternal.Name()).size(), 1u);
}

TEST(InternalCallNames, EveryNameIsWellFormedAndRegistered) {
    std::vector<std::string> names = InternalCallNames();
    ASSERT_EQ(names.size(), AllInternalCalls().size());
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "a name listed twice";
    for (const std::string& n : names) {
        EXPECT_EQ(n.rfind("OrvanEngine.", 0), 0u) << n;
        size_t member = n.find("::"), open = n.find('(');
        EXPECT_NE(member, std::string::npos) << n;
        EXPECT_LT(member, open) << n;
        EXPECT_EQ(n.back(), ')') << n;
        EXPECT_EQ(n.find(' '), std::string::npos) << n;
    }
    // The start-up check of the player: here the bodies are the math bodies
    // and the test's fakes.
    EXPECT_TRUE(UnregisteredInternalCalls().empty());
    std::vector<std::string> missing = UnregisteredInternalCalls({"OrvanEngine.Nowhere::Nothing()", names[0]});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "OrvanEngine.Nowhere::Nothing()");
}

TEST(InternalCallNames, CellsCarryTheNamesTheEngineRegisters) {
    struct Row {
        const InternalCallCellBase& cell;
        const char* name;
    } rows[] = {
        {InternalCalls::Vector3_Slerp,
         "OrvanEngine.Vector3::INTERNAL_CALL_Slerp(OrvanEngine.Vector3&,OrvanEngine.Vector3&,System.Single)"},
        {InternalCalls::Bounds_IntersectRay,
         "OrvanEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay(OrvanEngine.Ray&,OrvanEngine.Bounds&,System.Single&)"},
        {InternalCalls::Matrix4x4_IsIdentity, "OrvanEngine.Matrix4x4::get_isIdentity()"},
        {InternalCalls::Mathf_NextPowerOfTwo, "OrvanEngine.Mathf::NextPowerOfTwo(System.Int32)"},
        {InternalCalls::Debug_InternalLog, "OrvanEngine.Debug::Internal_Log(System.Int32,System.String,OrvanEngine.Object)"},
        {InternalCalls::UnhandledExceptionHandler_Native,
         "OrvanEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler()"},
        {InternalCalls::GameObject_SendMessage,
         "OrvanEngine.GameObject::SendMessage(System.String,System.Object,OrvanEngine.SendMessageOptions)"},
        {InternalCalls::GameObject_CreateGameObject,
         "OrvanEngine.GameObject::Internal_CreateGameObject(OrvanEngine.GameObject,System.String)"},
    };
    for (const Row& r : rows) EXPECT_STREQ(r.cell.Name(), r.name);
}

}  // namespace
