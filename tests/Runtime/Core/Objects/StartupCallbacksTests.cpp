#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"

namespace {

std::vector<std::string> s_StartupEvents;

template <int N>
void StartUp() {
    s_StartupEvents.push_back("start " + std::to_string(N));
}
template <int N>
void CleanUp() {
    s_StartupEvents.push_back("clean " + std::to_string(N));
}

bool MentionsTable(const LogCapture& capture, const char* table) {
    for (const auto& entry : capture.Entries())
        if (entry.text.find(table) != std::string::npos && (entry.mode & kLogError)) return true;
    return false;
}

class StartupPairTableTest : public ::testing::Test {
protected:
    void SetUp() override { s_StartupEvents.clear(); }
    StartupPairTable m_Table;
};

TEST_F(StartupPairTableTest, EqualKeysRunOnceAndCleanUpInReverse) {
    m_Table.Register(&StartUp<0>, &CleanUp<0>, 0);
    m_Table.Register(&StartUp<1>, &CleanUp<1>, 0);
    m_Table.Register(&StartUp<2>, &CleanUp<2>, 0);
    m_Table.Register(&StartUp<3>, &CleanUp<3>, 0);
    m_Table.Register(&StartUp<4>, &CleanUp<4>, 0);
    ASSERT_TRUE(m_Table.RunStartUps());
    const std::vector<std::string> started = s_StartupEvents;
    s_StartupEvents.clear();
    m_Table.RunCleanUps();

    ASSERT_EQ(started.size(), 5u);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(std::count(started.begin(), started.end(), "start " + std::to_string(n)), 1) << n;
    std::vector<std::string> expected;
    for (auto it = started.rbegin(); it != started.rend(); ++it) expected.push_back("clean " + it->substr(6));
    EXPECT_EQ(s_StartupEvents, expected);
}

TEST_F(StartupPairTableTest, AbsentFunctionsAreSkipped) {
    m_Table.Register(nullptr, &CleanUp<1>, 0);
    m_Table.Register(&StartUp<2>, nullptr, 0);
    ASSERT_TRUE(m_Table.RunStartUps());
    m_Table.RunCleanUps();
    EXPECT_EQ(s_StartupEvents, (std::vector<std::string>{"start 2", "clean 1"}));
}

TEST_F(StartupPairTableTest, LaterKeyStartsAfterAndCleansUpBefore) {
    m_Table.Register(&StartUp<9>, &CleanUp<9>, 1);
    m_Table.Register(&StartUp<0>, &CleanUp<0>, 0);
    m_Table.Register(&StartUp<1>, &CleanUp<1>, 0);
    ASSERT_TRUE(m_Table.RunStartUps());
    m_Table.RunCleanUps();
    ASSERT_EQ(s_StartupEvents.size(), 6u);
    EXPECT_EQ(s_StartupEvents[2], "start 9");
    EXPECT_EQ(s_StartupEvents[3], "clean 9");
}

TEST_F(StartupPairTableTest, OverflowStopsStartUpWithoutWritingPastTheEnd) {
    for (int i = 0; i < StartupPairTable::kCapacity; ++i) EXPECT_TRUE(m_Table.Register(&StartUp<0>, nullptr, 0));
    EXPECT_FALSE(m_Table.Register(&StartUp<1>, nullptr, 0));
    EXPECT_EQ(m_Table.GetCount(), StartupPairTable::kCapacity);
    EXPECT_EQ(m_Table.GetRefusedCount(), 1);

    LogCapture capture;
    EXPECT_FALSE(m_Table.RunStartUps());
    EXPECT_TRUE(s_StartupEvents.empty());
    EXPECT_TRUE(MentionsTable(capture, "start-up pair table"));
}

TEST(CallbackArray, RegisterUnregisterInvoke) {
    s_StartupEvents.clear();
    CallbackArray list;
    list.Invoke();  // empty: nothing happens
    list.Register(&StartUp<1>);
    list.Register(&StartUp<2>);
    list.Register(&StartUp<1>);  // a second slot
    list.Invoke();
    EXPECT_EQ(s_StartupEvents, (std::vector<std::string>{"start 1", "start 2", "start 1"}));

    s_StartupEvents.clear();
    list.Unregister(&StartUp<1>);  // empties both slots
    list.Invoke();
    EXPECT_EQ(s_StartupEvents, (std::vector<std::string>{"start 2"}));

    s_StartupEvents.clear();
    list.Clear();
    list.Invoke();
    EXPECT_TRUE(s_StartupEvents.empty());
}

TEST(CallbackArray, SeventhRegistrationIsDroppedWithAnError) {
    s_StartupEvents.clear();
    CallbackArray list;
    for (int i = 0; i < CallbackArray::kSlotCount; ++i) list.Register(&StartUp<0>);
    LogCapture capture;
    list.Register(&StartUp<7>);
    list.Invoke();
    EXPECT_EQ(s_StartupEvents.size(), 6u);
    EXPECT_EQ(std::count(s_StartupEvents.begin(), s_StartupEvents.end(), "start 7"), 0);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].mode & kLogError, kLogError);

    // A slot freed again takes the next registration.
    list.Unregister(&StartUp<0>);
    list.Register(&StartUp<7>);
    s_StartupEvents.clear();
    list.Invoke();
    EXPECT_EQ(s_StartupEvents, (std::vector<std::string>{"start 7"}));
}

}  // namespace
