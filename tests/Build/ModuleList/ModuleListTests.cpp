// The toy's registration list, class-rows list and link list, generated from
// tests/Build/ToyModule/Modules.txt as the player's are from cmake/Modules.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/EngineClassRows.h"
#include "Classes/EngineModules.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "tests/Build/ToyModule/ToyClassRows.h"
#include "tests/Build/ToyModule/ToyModule.h"

namespace {

TEST(ModuleList, AddsTheRowsAloneOrThemAndEveryModuleInTheListsOrder) {
    ModuleRegistry registry;
    RegisterEngineClassRows(registry);
    EXPECT_TRUE(registry.IsRegistered(&RegisterToyClassRows));
    EXPECT_FALSE(registry.IsRegistered(&RegisterToyModule));
    EXPECT_TRUE(ToyRegistrations().empty());
    const ClassTableEntry* row = FindClassTableEntry(kToyThingClassID);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->name, "ToyThing");
    // A row's rules come with it.
    const ClassTableEntry* part = FindClassTableEntry(kToyPartClassID);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->rules.afterLoadBucket, kBucketComponentsLate);
    EXPECT_TRUE(part->rules.allowsMultiple);
    EXPECT_EQ(part->rules.required[0], kClassTransform);
    EXPECT_EQ(row->rules.afterLoadBucket, kBucketOfBase);

    // The rows are not added twice; each module runs once, in the list's order.
    RegisterEngineModuleList(registry);
    RegisterEngineModuleList(registry);
    EXPECT_EQ(ToyRegistrations(), (std::vector<std::string>{"toy", "toy scripting"}));
    EXPECT_TRUE(registry.IsRegistered(&RegisterToyScripting));
    EXPECT_EQ(GetRefusedClassRowCount(), 0);

    // The bindings' internal calls wait for the internal-call list.
    RegisterInternalCalls();
    EXPECT_EQ(ToyRegistrations().back(), "toy internal calls");
}

}  // namespace
