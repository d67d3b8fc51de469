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
