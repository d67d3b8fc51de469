// The input script's object queries over the loaded game objects: the list
// they search follows the objects made and destroyed between searches, and
// what a search finds is what a walk over every loaded object would find.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Classes/InputObjects.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "tests/Classes/EngineEnvironment.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new classestest::EngineEnvironment);

constexpr const char* kName = "InputObjectsProbe";

TEST(InputObjects, TheLowestIDOfTheNameIsFoundAsObjectsComeAndGo) {
    using CoreTest::DestroyHierarchy;
    using CoreTest::NewGameObject;
    ASSERT_NE(GetInstanceIDMap(), nullptr);
    EXPECT_EQ(FindGameObjectByName(kName, false), nullptr);

    Orvan::GameObject* first = NewGameObject(kName);
    EXPECT_EQ(FindGameObjectByName(kName, true), first);
    // Made since the last search: the new object has the lower ID and wins.
    Orvan::GameObject* second = NewGameObject(kName);
    ASSERT_LT(second->GetInstanceID(), first->GetInstanceID());
    EXPECT_EQ(FindGameObjectByName(kName, true), second);
    // An inactive one is passed over unless inactive ones count.
    Orvan::GameObject* hidden = NewGameObject(kName, {}, false);
    EXPECT_EQ(FindGameObjectByName(kName, true), second);
    EXPECT_EQ(FindGameObjectByName(kName, false), hidden);
    EXPECT_EQ(CountActiveGameObjectsNamed(kName), 2);

    // Destroyed since: the next one of the name.
    DestroyHierarchy(hidden);
    DestroyHierarchy(second);
    EXPECT_EQ(FindGameObjectByName(kName, false), first);
    EXPECT_EQ(CountActiveGameObjectsNamed(kName), 1);

    // Names and activity change without the map: read on every search.
    first->SetName("InputObjectsProbeRenamed");
    EXPECT_EQ(FindGameObjectByName(kName, false), nullptr);
    EXPECT_EQ(FindGameObjectByName("InputObjectsProbeRenamed", true), first);
    first->SetName(kName);

    // More changes than the map's record keeps between two searches: the
    // list is made again from the whole map, with the same answers.
    std::vector<Orvan::GameObject*> crowd;
    for (uint64_t k = 0; k < InstanceIDMap::kChangesKept / 2 + 8; ++k) crowd.push_back(NewGameObject("InputObjectsCrowd"));
    Orvan::GameObject* last = crowd.back();
    for (size_t k = 0; k + 1 < crowd.size(); ++k) DestroyHierarchy(crowd[k]);
    EXPECT_EQ(FindGameObjectByName("InputObjectsCrowd", true), last);
    EXPECT_EQ(CountActiveGameObjectsNamed("InputObjectsCrowd"), 1);
    EXPECT_EQ(FindGameObjectByName(kName, true), first);

    // A few changes again, followed from the record.
    Orvan::GameObject* third = NewGameObject(kName);
    DestroyHierarchy(last);
    EXPECT_EQ(FindGameObjectByName(kName, true), third);
    EXPECT_EQ(FindGameObjectByName("InputObjectsCrowd", false), nullptr);
    DestroyHierarchy(third);
    EXPECT_EQ(FindGameObjectByName(kName, true), first);
    DestroyHierarchy(first);
    EXPECT_EQ(FindGameObjectByName(kName, false), nullptr);
}

// A name finds an object whose whole name it is: not one whose name it
// starts or that starts it, nor another case, nor a name running on past a
// zero.
TEST(InputObjects, ANameFindsOnlyTheWholeOfAnObjectsName) {
    using CoreTest::DestroyHierarchy;
    using CoreTest::NewGameObject;
    Orvan::GameObject* probe = NewGameObject("InputNameProbe");
    const struct {
        std::string asked;
        bool found;
    } cases[] = {{"InputNameProbe", true},  {"InputNameProb", false},
                 {"InputNameProbeX", false}, {"I", false},
                 {"inputNameProbe", false},  {std::string("InputNameProbe\0X", 16), false}};
    for (const auto& c : cases) EXPECT_EQ(FindGameObjectByName(c.asked, true) == probe, c.found) << c.asked;
    DestroyHierarchy(probe);
}

// What a walk over every loaded game object finds: the lowest instance ID
// of the name (active when asked), and how many active ones bear it.
struct Walked {
    Orvan::GameObject* found = nullptr;
    int active = 0;
};
Walked WalkFor(const std::string& name, bool activeOnly) {
    Walked walked;
    int lowest = 0;
    for (const auto& [id, object] : *GetInstanceIDMap()) {
        if (!object || object->GetClassID() != kClassGameObject) continue;
        auto* gameObject = static_cast<Orvan::GameObject*>(object);
        if (name != gameObject->GetName()) continue;
        walked.active += gameObject->IsActive();
        if ((activeOnly && !gameObject->IsActive()) || (walked.found && id > lowest)) continue;
        walked.found = gameObject;
        lowest = id;
    }
    return walked;
}

// Objects made, renamed, shown, hidden and destroyed at random between
// searches, a few at a time and, now and then, more renamings than the
// record of renamings keeps: every search finds what the walk finds.
TEST(InputObjects, SearchesFollowRenamingsAsTheWalkDoes) {
    using CoreTest::DestroyHierarchy;
    using CoreTest::NewGameObject;
    const std::vector<std::string> names = {"InputRenameA", "InputRenameB", "InputRenameC", "InputRenameAB"};
    std::vector<Orvan::GameObject*> objects;
    std::mt19937 random(7);
    const auto pick = [&](size_t count) { return size_t(random() % count); };
    const auto check = [&](int round) {
        for (const std::string& name : names) {
            for (const bool activeOnly : {true, false})
                ASSERT_EQ(FindGameObjectByName(name, activeOnly), WalkFor(name, activeOnly).found)
                    << name << " active only " << activeOnly << " round " << round;
            ASSERT_EQ(CountActiveGameObjectsNamed(name), WalkFor(name, true).active) << name << " round " << round;
        }
    };
    check(-1);
    for (int round = 0; round < 200; ++round) {
        const bool manyRenamings = round % 37 == 36 && !objects.empty();
        const int changes = manyRenamings ? int(Orvan::GameObject::kRenamesKept) + 5 : 1 + int(pick(4));
        for (int k = 0; k < changes; ++k) {
            const size_t what = manyRenamings ? 1 : objects.empty() ? 0 : pick(5);
            if (what == 0) {
                objects.push_back(NewGameObject(names[pick(names.size())].c_str(), {}, pick(4) != 0));
            } else if (what <= 2) {
                objects[pick(objects.size())]->SetName(names[pick(names.size())].c_str());
            } else if (what == 3) {
                Orvan::GameObject* gameObject = objects[pick(objects.size())];
                gameObject->SetActiveState(!gameObject->IsActive());
            } else {
                const size_t at = pick(objects.size());
                DestroyHierarchy(objects[at]);
                objects.erase(objects.begin() + long(at));
            }
        }
        check(round);
    }
    for (Orvan::GameObject* gameObject : objects) DestroyHierarchy(gameObject);
    check(200);
}

}  // namespace
