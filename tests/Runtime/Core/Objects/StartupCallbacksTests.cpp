#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"

namespace {

std::vector<std::string> s_Events;

template <int N>
void StartUp() {
    s_Events.push_back("start " + std::to_string(N));
}
template <int N>
void CleanUp() {
    s_Events.push_back("clean " + std::to_string(N));
}

bool MentionsTable(const LogCapture& capture, const char* table) {
    for (const auto& entry : capture.Entries())
        if (entry.text.find(table) != std::string::npos && (entry.mode & kLogError)) return true;
    return false;
}

class StartupPairTableTest : public ::testing::Test {
protected:
    void SetUp() override { s_Events.clear(); }
    StartupPairTable m_Table;
};

TEST_F(StartupPairTableTest, EqualKeysRunOnceAndCleanUpInReverse) {
    m_Table.Register(&StartUp<0>, &CleanUp<0>, 0);
    m_Table.Register(&StartUp<1>, &CleanUp<1>, 0);
    m_Table.Register(&StartUp<2>, &CleanUp<2>, 0);
    m_Table.Register(&StartUp<3>, &CleanUp<3>, 0);
    m_Table.Register(&StartUp<4>, &CleanUp<4>, 0);
    ASSERT_TRUE(m_Table.RunStartUps());
    const std::vector<std::string> started = s_Events;
    s_Events.clear();
    m_Table.RunCleanUps();

    ASSERT_EQ(started.size(), 5u);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(std::count(started.begin(), started.end(), "start " + std::to_string(n)), 1) << n;
    std::vector<std::string> expected;
    for (auto it = started.rbegin(); it != started.rend(); ++it) expected.push_back("clean " + it->substr(6));
    EXPECT_EQ(s_Events, expected);
}

TEST_F(StartupPairTableTest, AbsentFunctionsAreSkipped) {
    m_Table.Register(nullptr, &CleanUp<1>, 0);
    m_Table.Register(&StartUp<2>, nullptr, 0);
    ASSERT_TRUE(m_Table.RunStartUps());
    m_Table.RunCleanUps();
    EXPECT_EQ(s_Events, (std::vector<std::string>{"start 2", "clean 1"}));
}

TEST_F(StartupPairTableTest, LaterKeyStartsAfterAndCleansUpBefore) {
    m_Table.Register(&StartUp<9>, &CleanUp<9>, 1);
    m_Table.Register(&StartUp<0>, &CleanUp<0>, 0);
    m_Table.Register(&StartUp<1>, &CleanUp<1>, 0);
    ASSERT_TRUE(m_Table.RunStartUps());
    m_Table.RunCleanUps();
    ASSERT_EQ(s_Events.size(), 6u);
    EXPECT_EQ(s_Events[2], "start 9");
    EXPECT_EQ(s_Events[3], "clean 9");
}

TEST_F(StartupPairTableTest, OverflowStopsStartUpWithoutWritingPastTheEnd) {
    for (int i = 0; i < StartupPairTable::kCapacity; ++i) EXPECT_TRUE(m_Table.Register(&StartUp<0>, nullptr, 0));
    EXPECT_FALSE(m_Table.Register(&StartUp<1>, nullptr, 0));
    EXPECT_EQ(m_Table.GetCount(), StartupPairTable::kCapacity);
    EXPECT_EQ(m_Table.GetRefusedCount(), 1);

    LogCapture capture;
    EXPECT_FALSE(m_Table.RunStartUps());
    EXPECT_TRUE(s_Events.empty());
    EXPECT_TRUE(MentionsTable(capture, "start-up pair table"));
}

TEST(CallbackArray, RegisterUnregisterInvoke) {
    s_Events.clear();
    CallbackArray list;
    list.Invoke();  // empty: nothing happens
    list.Register(&StartUp<1>);
    list.Register(&StartUp<2>);
    list.Register(&StartUp<1>);  // a second slot
    list.Invoke();
    EXPECT_EQ(s_Events, (std::vector<std::string>{"start 1", "start 2", "start 1"}));

    s_Events.clear();
    list.Unregister(&StartUp<1>);  // empties both slots
    list.Invoke();
    EXPECT_EQ(s_Events, (std::vector<std::string>{"start 2"}));

    s_Events.clear();
    list.Clear();
    list.Invoke();
    EXPECT_TRUE(s_Events.empty());
}

TEST(CallbackArray, SeventhRegistrationIsDroppedWithAnError) {
    s_Events.clear();
    CallbackArray list;
    for (int i = 0; i < CallbackArray::kSlotCount; ++i) list.Register(&StartUp<0>);
    LogCapture capture;
    list.Register(&StartUp<7>);
    list.Invoke();
    EXPECT_EQ(s_Events.size(), 6u);
    EXPECT_EQ(std::count(s_Events.begin(), s_Events.end(), "start 7"), 0);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].mode & kLogError, kLogError);

    // A slot freed again takes the next registration.
    list.Unregister(&StartUp<0>);
    list.Register(&StartUp<7>);
    s_Events.clear();
    list.Invoke();
    EXPECT_EQ(s_Events, (std::vector<std::string>{"start 7"}));
}

// A private module table filled by recording modules.
ModuleTable* s_TestModules = nullptr;
int s_ModuleFillCalls = 0;
int s_ModulesToRegister = 0;

template <int N>
void ModuleClasses() {
    s_Events.push_back("classes " + std::to_string(N));
}
template <int N>
void ModuleCalls() {
    s_Events.push_back("calls " + std::to_string(N));
}
template <int... N>
void RegisterModules(std::integer_sequence<int, N...>) {
    (s_TestModules->Register({&ModuleClasses<N>, &ModuleCalls<N>}), ...);
}
void FillTestModules() {
    ++s_ModuleFillCalls;
    if (s_ModulesToRegister == 7)
        RegisterModules(std::make_integer_sequence<int, 7>{});
    else
        RegisterModules(std::make_integer_sequence<int, 11>{});
}

class ModuleTableTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        s_Events.clear();
        s_ModuleFillCalls = 0;
        s_ModulesToRegister = 7;
        s_TestModules = &m_Table;
    }
    void TearDown() override { s_TestModules = nullptr; }
    ModuleTable m_Table{&FillTestModules};
};

TEST_P(ModuleTableTest, FilledOnceWhicheverRunComesFirst) {
    const bool internalCallsFirst = GetParam();
    if (internalCallsFirst) {
        ASSERT_TRUE(m_Table.RunInternalCallRegistration());
        ASSERT_TRUE(m_Table.RunClassRegistration());
    } else {
        ASSERT_TRUE(m_Table.RunClassRegistration());
        ASSERT_TRUE(m_Table.RunInternalCallRegistration());
    }
    EXPECT_EQ(s_ModuleFillCalls, 1);
    EXPECT_EQ(m_Table.GetCount(), 7);
    ASSERT_EQ(s_Events.size(), 14u);
    const std::string first = internalCallsFirst ? "calls " : "classes ";
    const std::string second = internalCallsFirst ? "classes " : "calls ";
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(s_Events[i], first + std::to_string(i));
        EXPECT_EQ(s_Events[7 + i], second + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ModuleTableTest, ::testing::Bool());

TEST_F(ModuleTableTest, OverflowStopsStartUpWithoutWritingPastTheEnd) {
    s_ModulesToRegister = 11;
    LogCapture capture;
    EXPECT_FALSE(m_Table.RunClassRegistration());
    EXPECT_FALSE(m_Table.RunInternalCallRegistration());
    EXPECT_EQ(m_Table.GetCount(), ModuleTable::kCapacity);
    EXPECT_EQ(s_ModuleFillCalls, 1);
    EXPECT_TRUE(s_Events.empty());
    EXPECT_TRUE(MentionsTable(capture, "module table"));
}

TEST(EngineModuleTable, HoldsTheSevenModulesInOrder) {
    const StartupFunction expected[] = {&RegisterNavMeshModuleClasses, &RegisterAnimationModuleClasses,
                                        &RegisterPhysicsModuleClasses, &RegisterTerrainModuleClasses,
                                        &RegisterPhysics2DModuleClasses, &RegisterAudioModuleClasses,
                                        &RegisterUIModuleClasses};
    ASSERT_EQ(GetRegisteredModuleCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(GetModuleTable().GetEntry(i).registerClasses, expected[i]) << i;
        EXPECT_NE(GetModuleTable().GetEntry(i).registerInternalCalls, nullptr) << i;
    }
    // Running the second functions again neither refills nor grows the table.
    EXPECT_TRUE(RegisterModuleInternalCalls());
    EXPECT_EQ(GetRegisteredModuleCount(), 7);
}

}  // namespace
