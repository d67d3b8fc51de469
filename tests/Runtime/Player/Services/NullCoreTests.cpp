// The player's core services run on the engine's own manager table: the
// global managers its start-up made, the tags and layers of the tag manager
// and the delayed calls of the delayed-call manager.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Player/Services/CoreServices.h"

namespace {

TEST(PlayerCoreServices, StartupFilledTheTableWithEveryGlobalManager) {
    for (int slot = 0; slot < kGlobalManagerCount; ++slot) {
        Object* manager = GetCoreServices().GetManagerByIndex(slot);
        ASSERT_NE(manager, nullptr) << slot;
        EXPECT_EQ(manager, GetManagerByIndex(slot)) << slot;
        EXPECT_TRUE(Object::IsDerivedFrom(manager, GetManagerClassID(slot))) << slot;
    }
    EXPECT_EQ(ValidateManagerTable(), "");
}

TEST(PlayerCoreServices, TagsAndLayersOfTheTagManagerResolve) {
    ASSERT_NE(GetTagManagerPtr(), nullptr);
    EXPECT_EQ(StringToTag("MainCamera"), 5);
    EXPECT_EQ(TagToString(0), "Untagged");
    EXPECT_EQ(StringToLayer("UI"), 5);
    EXPECT_EQ(GetTagManagerPtr()->GetSortingLayers().size(), 1u);
}

TEST(PlayerCoreServices, DelayedCallPassesRunTheManagersCalls) {
    DelayedCallManager* calls = GetDelayedCallManager();
    ASSERT_NE(calls, nullptr);
    Object* owner = Object::CreateByClassID(kClassMaterial);
    ASSERT_NE(owner, nullptr);
    int runs = 0;
    calls->CallDelayed([](Object*, void* data) { ++*static_cast<int*>(data); }, owner, &runs, nullptr,
                       kDelayedCallFrame, 0.0f, 0.0f);
    GetCoreServices().DelayedCallManagerUpdate(kDelayedCallEndOfFrame);
    EXPECT_EQ(runs, 0);
    GetCoreServices().DelayedCallManagerUpdate(kDelayedCallFrame);
    EXPECT_EQ(runs, 1);
    DestroySingleObject(owner);
}

}  // namespace
