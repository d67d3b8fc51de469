// The settings and input getters answer the manager in their table slot only
// when it is of their class: as the slot is given that class, a placeholder
// standing in for it, another manager or nothing, and back again.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PlaceholderObject.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Player/TimeManager.h"

namespace {

template <class T, class Getter>
void CheckSlot(const char* name, int slot, int classID, Getter get) {
    ICoreServices& services = GetCoreServices();
    Object* saved = services.GetManagerByIndex(slot);
    T first(kMemBaseObject, kCreateObjectDefault);
    T second(kMemBaseObject, kCreateObjectDefault);
    PlaceholderObject<GlobalGameManager> placeholder(kMemBaseObject, kCreateObjectDefault, classID);
    TimeManager other(kMemBaseObject, kCreateObjectDefault);
    for (int round = 0; round < 2; ++round) {
        const std::string where = std::string(name) + ", round " + std::to_string(round);
        services.SetManagerByIndex(slot, &first);
        EXPECT_EQ(get(), &first) << where;
        services.SetManagerByIndex(slot, &placeholder);
        EXPECT_EQ(get(), nullptr) << where;
        services.SetManagerByIndex(slot, &second);
        EXPECT_EQ(get(), &second) << where;
        services.SetManagerByIndex(slot, &other);
        EXPECT_EQ(get(), nullptr) << where;
        services.SetManagerByIndex(slot, nullptr);
        EXPECT_EQ(get(), nullptr) << where;
    }
    services.SetManagerByIndex(slot, saved);
}

TEST(ManagerSlotGetters, AnswerOnlyAnObjectOfTheirClassAsTheSlotChanges) {
    CheckSlot<QualitySettings>("quality", ICoreServices::kQualitySettingsSlot, kClassQualitySettings,
                               [] { return HasQualitySettings(); });
    CheckSlot<InputManager>("input", ICoreServices::kInputManagerSlot, kClassInputManager,
                            [] { return GetInputManager(); });
    CheckSlot<BuildSettings>("build", ICoreServices::kBuildSettingsSlot, kClassBuildSettings,
                             [] { return HasBuildSettings(); });
    CheckSlot<PlayerSettings>("player", ICoreServices::kPlayerSettingsSlot, kClassPlayerSettings,
                              [] { return HasPlayerSettings(); });
}

}  // namespace
