#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

int g_Destroyed = 0;
void DestroyBody(System::Object*, float) { ++g_Destroyed; }
int32_t TwiceBody(int32_t v) { return 2 * v; }
int32_t ThriceBody(int32_t v) { return 3 * v; }
int32_t FullNameBody(int32_t) { return -1; }

TEST(InternalCalls, RequestedNamesFallBackToTheNameWithoutParameters) {
    sr::AddInternalCall("OrvanEngine.Object::Destroy", &DestroyBody);
    sr::AddInternalCall("Tests.Calc::Pick(System.Int32)", &FullNameBody);
    sr::AddInternalCall("Tests.Calc::Pick", &TwiceBody);
    struct Row {
        const char* requested;
        sr::InternalCallFunction expected;
    } rows[] = {
        {"OrvanEngine.Object::Destroy(OrvanEngine.Object,System.Single)",
         reinterpret_cast<sr::InternalCallFunction>(&DestroyBody)},
        {"OrvanEngine.Object::Destroy", reinterpret_cast<sr::InternalCallFunction>(&DestroyBody)},
        {"Tests.Calc::Pick(System.Int32)", reinterpret_cast<sr::InternalCallFunction>(&FullNameBody)},
        {"Tests.Calc::Pick(System.Single)", reinterpret_cast<sr::InternalCallFunction>(&TwiceBody)},
        {"OrvanEngine.Object::Destroyed(OrvanEngine.Object)", nullptr},
        {"OrvanEngine.Object::", nullptr},
        {"", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.requested);
        EXPECT_EQ(sr::ResolveInternalCall(r.requested), r.expected);
    }
}

TEST(InternalCalls, RegisteringANameAgainKeepsTheSecondBody) {
    sr::AddInternalCall("Tests.Calc::Replace", &TwiceBody);
    sr::AddInternalCall("Tests.Calc::Replace", &ThriceBody);
    EXPECT_EQ(sr::ResolveInternalCall("Tests.Calc::Replace(System.Int32)"),
              reinterpret_cast<sr::InternalCallFunction>(&ThriceBody));
}

// A cell can be constant-initialised; the tests use their own fresh cells so
// that they can run repeatedly in one process.
[[maybe_unused]] constinit sr::InternalCall<int32_t(int32_t)> g_Cell{"Tests.Cell::Scale(System.Int32)"};

TEST(InternalCalls, TheCellIsFilledOnFirstUseOnly) {
    sr::AddInternalCall("Tests.Cell::Scale", &TwiceBody);
    sr::InternalCall<int32_t(int32_t)> cell{"Tests.Cell::Scale(System.Int32)"};
    EXPECT_FALSE(cell.IsResolved());
    EXPECT_EQ(cell(5), 10);
    EXPECT_TRUE(cell.IsResolved());
    sr::AddInternalCall("Tests.Cell::Scale", &ThriceBody);  // the table changes...
    EXPECT_EQ(cell(5), 10);                               // ...the filled cell does not
    sr::InternalCall<int32_t(int32_t)> fresh{"Tests.Cell::Scale(System.Int32)"};
    EXPECT_EQ(fresh(5), 15);
}

TEST(InternalCalls, AnUnregisteredNameRaisesMissingMethod) {
    static int run = 0;
    std::string name = "OrvanEngine.Nothing::Here" + std::to_string(run++);
    std::string requested = name + "(System.Single)";
    sr::InternalCall<void(System::Object*, float)> cell{requested.c_str()};
    EXPECT_THROW(cell(nullptr, 1.0f), sr::Error<System::MissingMethodException>);
    EXPECT_FALSE(cell.IsResolved());
    sr::AddInternalCall(name, &DestroyBody);
    g_Destroyed = 0;
    cell(nullptr, 1.0f);
    EXPECT_EQ(g_Destroyed, 1);
}

}  // namespace
