// The ordered load dispatch: kinds before the registrants not of a kind,
// prerequisites first, whatever the registration order; a missing
// prerequisite holds its dependants back for good; the order is kept until a
// kind joins; handlers that take no root or that fail.
#include <string>
#include <vector>

#include "Game/Save/SaveDataSection.h"
#include "Game/Save/InteractionBlocker.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/TestClasses.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace blockertest {
namespace {

using Game::BlockerKind;
using Game::InteractionBlocker;

std::vector<std::string>& Served() {
    static std::vector<std::string> served;
    return served;
}

// A registrant whose class is named after a kind (or after none), noting
// "Class:tag" when it is served.
#define BLOCKER_TEST_REGISTRANT(ClassName)                                           \
    class ClassName : public System::Object {                                        \
        SR_CLASS(ClassName, System::Object);                                         \
                                                                                     \
    public:                                                                          \
        std::string tag;                                                             \
                                                                                     \
    private:                                                                         \
        SR_METHOD(OnSaveDataLoaded);                                                 \
        void OnSaveDataLoaded(sr::Ref<Game::SaveDataSection> root) {                 \
            if (root.get() == nullptr) throw sr::Error<System::ArgumentNullException>("root"); \
            Served().push_back(std::string(#ClassName) + ":" + tag);                 \
        }                                                                            \
    };
BLOCKER_TEST_REGISTRANT(RunStats)
BLOCKER_TEST_REGISTRANT(UpgradeGrant)
BLOCKER_TEST_REGISTRANT(PowerupGenerator)
BLOCKER_TEST_REGISTRANT(WheelStats)
BLOCKER_TEST_REGISTRANT(Store)
BLOCKER_TEST_REGISTRANT(Reader)
#undef BLOCKER_TEST_REGISTRANT

// Declares its handler without the root.
class NoRootReader : public System::Object {
    SR_CLASS(NoRootReader, System::Object);

public:
    int32_t calls = 0;

private:
    SR_METHOD(OnSaveDataLoaded);
    void OnSaveDataLoaded() { ++calls; }
};

class FailingReader : public System::Object {
    SR_CLASS(FailingReader, System::Object);

private:
    SR_METHOD(OnSaveDataLoaded);
    void OnSaveDataLoaded(sr::Ref<Game::SaveDataSection>) {
        Served().push_back("FailingReader");
        throw sr::Error<System::InvalidOperationException>("bad save");
    }
};

template<class T>
sr::Ref<T> Made(const char* tag) {
    auto made = sr::New<T>();
    made->tag = tag;
    return made;
}

sr::Ref<sr::Array<BlockerKind>> KindsOf(std::initializer_list<BlockerKind> kinds) {
    auto array = sr::Array<BlockerKind>::New(static_cast<int32_t>(kinds.size()));
    int32_t at = 0;
    for (BlockerKind kind : kinds) (*array)[at++] = kind;
    return array;
}

class InteractionBlockerTest
    : gametest::TestClassesOf<RunStats, UpgradeGrant, PowerupGenerator, WheelStats, Store, Reader, NoRootReader,
                              FailingReader>,
      public gametest::GameTest {
protected:
    InteractionBlockerTest() { Served().clear(); }
    std::vector<std::string> DispatchOnce() {
        Served().clear();
        failures = InteractionBlocker::Dispatch(root);
        return Served();
    }
    sr::Ref<Game::SaveDataSection> root = sr::New<Game::SaveDataSection>();
    int32_t failures = -1;
};

TEST_F(InteractionBlockerTest, TheKindsAreTheTablesEight) {
    std::vector<std::string> names;
    for (const auto& name : *sr::EnumGetNames<BlockerKind>()) names.push_back(name->ToUtf8());
    EXPECT_EQ(names, (std::vector<std::string>{"None", "RunStats", "PlayerStats", "UpgradeGrant", "PowerupGenerator",
                                               "CharacterSelection", "WheelStats", "Store"}));
    EXPECT_EQ(InteractionBlocker::KindsPending(), 7);
    EXPECT_TRUE(InteractionBlocker::IsKind(sr::New<Store>()));
    EXPECT_EQ(InteractionBlocker::KindOf(sr::New<WheelStats>()), BlockerKind::WheelStats);
    EXPECT_FALSE(InteractionBlocker::IsKind(sr::New<Reader>()));
}

// Prerequisites are served first whatever the registration order; a reader
// not of a kind comes after every kind even when it names one; two objects
// of one kind are both served; registering an object again changes nothing.
TEST_F(InteractionBlockerTest, PrerequisitesComeFirstAndReadersNotOfAKindLast) {
    InteractionBlocker::Register(Made<Reader>("early"), BlockerKind::RunStats, nullptr);
    const auto grant = Made<UpgradeGrant>("a");
    InteractionBlocker::Register(grant, BlockerKind::RunStats, nullptr);
    InteractionBlocker::Register(Made<UpgradeGrant>("b"), 1, nullptr);
    EXPECT_EQ(InteractionBlocker::KindsPending(), 5);
    InteractionBlocker::Register(grant, BlockerKind::None, nullptr);
    EXPECT_EQ(InteractionBlocker::KindsPending(), 5);
    InteractionBlocker::Register(Made<RunStats>("x"), BlockerKind::None, nullptr);
    InteractionBlocker::Register(Made<Store>("s"), BlockerKind::UpgradeGrant, KindsOf({BlockerKind::RunStats}));
    EXPECT_EQ(InteractionBlocker::KindsPending(), 3);

    const std::vector<std::string> order{"RunStats:x", "UpgradeGrant:b", "UpgradeGrant:a", "Store:s", "Reader:early"};
    EXPECT_EQ(DispatchOnce(), order);
    EXPECT_EQ(failures, 0);
    // The order is kept: a reader that joins now waits for the next kind.
    InteractionBlocker::Register(Made<Reader>("late"), BlockerKind::None, nullptr);
    EXPECT_EQ(DispatchOnce(), order);
    InteractionBlocker::Register(Made<PowerupGenerator>("p"), BlockerKind::None, nullptr);
    EXPECT_EQ(DispatchOnce(), (std::vector<std::string>{"PowerupGenerator:p", "RunStats:x", "UpgradeGrant:b",
                                                        "UpgradeGrant:a", "Store:s", "Reader:early", "Reader:late"}));
}

// A kind waiting on a kind that never registers is never served, nor is
// what waits for it; a cycle is the same; the rest is served.
TEST_F(InteractionBlockerTest, AKindWaitingOnAnAbsentKindIsNeverServedNorItsDependants) {
    InteractionBlocker::Register(Made<WheelStats>("w"), BlockerKind::CharacterSelection, nullptr);
    InteractionBlocker::Register(Made<PowerupGenerator>("p"), BlockerKind::WheelStats, nullptr);
    InteractionBlocker::Register(Made<Store>("s"), BlockerKind::UpgradeGrant, nullptr);
    InteractionBlocker::Register(Made<UpgradeGrant>("u"), BlockerKind::Store, nullptr);
    InteractionBlocker::Register(Made<RunStats>("r"), BlockerKind::None, nullptr);
    InteractionBlocker::Register(Made<Reader>("z"), BlockerKind::None, nullptr);
    scriptingtest::LogRecorder log;
    for (int dispatch = 0; dispatch < 2; ++dispatch)
        EXPECT_EQ(DispatchOnce(), (std::vector<std::string>{"RunStats:r", "Reader:z"}));
    // Each one left out is named once, when the order is worked out.
    for (const char* unserved : {"WheelStats", "PowerupGenerator", "Store", "UpgradeGrant"})
        EXPECT_EQ(log.With(std::string("InteractionBlocker.Dispatch: ") + unserved + " is not served").size(), 1u)
            << unserved;
    EXPECT_EQ(log.entries.size(), 4u);
}

// A handler declared without the root is passed over in silence; a failing
// one is logged with its class, counted, and holds up nobody.
TEST_F(InteractionBlockerTest, HandlersThatTakeNoRootOrFailLeaveTheOthersTheirLoad) {
    const auto noRoot = sr::New<NoRootReader>();
    InteractionBlocker::Register(noRoot, BlockerKind::None, nullptr);
    InteractionBlocker::Register(sr::New<FailingReader>(), BlockerKind::None, nullptr);
    InteractionBlocker::Register(Made<Reader>("after"), BlockerKind::None, nullptr);
    InteractionBlocker::Register(Made<RunStats>("r"), BlockerKind::None, nullptr);
    scriptingtest::LogRecorder log;
    EXPECT_EQ(DispatchOnce(), (std::vector<std::string>{"RunStats:r", "FailingReader", "Reader:after"}));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(noRoot->calls, 0);
    EXPECT_EQ(log.With("InteractionBlocker.Dispatch: FailingReader failed to load its saved state").size(), 1u);
    EXPECT_EQ(log.entries.size(), 1u);
    // Without an argument no handler that wants the root is called.
    Served().clear();
    EXPECT_EQ(InteractionBlocker::Dispatch(nullptr), 0);
    EXPECT_TRUE(Served().empty());
    EXPECT_EQ(noRoot->calls, 1);
}

// Unregistering forgets the target and what its kind waited on.
TEST_F(InteractionBlockerTest, AnUnregisteredTargetIsNotCalledAgain) {
    const auto grant = Made<UpgradeGrant>("u");
    InteractionBlocker::Register(grant, BlockerKind::Store, nullptr);
    InteractionBlocker::Register(Made<Reader>("z"), BlockerKind::None, nullptr);
    EXPECT_EQ(DispatchOnce(), (std::vector<std::string>{"Reader:z"}));
    InteractionBlocker::Unregister(grant);
    InteractionBlocker::Register(Made<UpgradeGrant>("v"), BlockerKind::None, nullptr);
    EXPECT_EQ(DispatchOnce(), (std::vector<std::string>{"UpgradeGrant:v", "Reader:z"}));
}

}  // namespace
}  // namespace blockertest
