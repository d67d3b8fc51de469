// A module's registration function runs once, whichever module asks for it
// first, and in the order asked.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace {

std::vector<char> s_Order;

void RegisterBase(ModuleRegistry&) { s_Order.push_back('b'); }
void RegisterUser(ModuleRegistry& registry) {
    registry.Register(&RegisterBase);
    s_Order.push_back('u');
}
// Asks for itself back through a module it needs.
void RegisterLoopB(ModuleRegistry& registry);
void RegisterLoopA(ModuleRegistry& registry) {
    registry.Register(&RegisterLoopB);
    s_Order.push_back('A');
}
void RegisterLoopB(ModuleRegistry& registry) {
    registry.Register(&RegisterLoopA);
    s_Order.push_back('B');
}
void RegisterNothing(ModuleRegistry&) {}

TEST(ModuleRegistry, EachModuleRegistersOnceAfterWhatItNeeds) {
    s_Order.clear();
    ModuleRegistry registry;
    EXPECT_TRUE(registry.Register(&RegisterUser));
    EXPECT_TRUE(registry.Register(&RegisterBase));
    EXPECT_TRUE(registry.Register(&RegisterUser));
    EXPECT_EQ(s_Order, (std::vector<char>{'b', 'u'}));
    EXPECT_EQ(registry.GetCount(), 2);
    EXPECT_TRUE(registry.IsRegistered(&RegisterBase));
    EXPECT_FALSE(registry.IsRegistered(&RegisterNothing));

    s_Order.clear();
    EXPECT_TRUE(registry.Register(&RegisterLoopA));
    EXPECT_EQ(s_Order, (std::vector<char>{'B', 'A'}));
    EXPECT_FALSE(registry.Register(nullptr));
}

}  // namespace

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassTable.h"

namespace {

// A module that claims the core's GameObject and two IDs outside the table,
// and whose rules name a bucket and a class outside theirs (on IDs no class
// has).
const ClassRow kClaimingRows[] = {
    {kClassGameObject, kClassEditorExtension, "Impostor", false, 0, kCallbacksNone},
    {-1, kClassObject, "Negative", false, 0, kCallbacksNone},
    {kClassIDCount, kClassObject, "PastTheEnd", false, 0, kCallbacksNone},
    {14, kClassBehaviour, "NoSuchBucket", false, 0, kCallbacksNone,
     ClassRules{.afterLoadBucket = AfterLoadBucket(kAfterLoadBucketCount)}},
    {16, kClassBehaviour, "NoSuchClass", false, 0, kCallbacksNone, ClassRules{.required = {kClassIDCount}}},
};
void RegisterClaimingModule(ModuleRegistry& registry) { registry.AddClassRows(kClaimingRows); }

TEST(ModuleRegistry, AClassIDHasTheRowOfOneModule) {
    const int refusedBefore = GetRefusedClassRowCount();
    const size_t rowsBefore = GetClassTable().size();
    LogCapture capture;
    ModuleRegistry registry;
    EXPECT_TRUE(registry.Register(&RegisterClaimingModule));

    EXPECT_EQ(GetRefusedClassRowCount(), refusedBefore + 5);
    EXPECT_EQ(GetClassTable().size(), rowsBefore);
    ASSERT_NE(FindClassTableEntry(kClassGameObject), nullptr);
    EXPECT_STREQ(FindClassTableEntry(kClassGameObject)->name, "GameObject");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].text.substr(0, entries[0].text.find('\n')),
              "Class row 'Impostor' for ClassID: 1 was refused: the ID is out of range, another module has it or its "
              "rules are out of range");
    EXPECT_NE(entries[2].text.find("'PastTheEnd'"), std::string::npos);
    EXPECT_NE(entries[3].text.find("'NoSuchBucket'"), std::string::npos);
    EXPECT_NE(entries[4].text.find("'NoSuchClass'"), std::string::npos);
    EXPECT_EQ(FindClassTableEntry(14), nullptr);
}

}  // namespace
