#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Core/Objects/TypeKeyedCast.h"

namespace {

// A root with a target class reached through a second base (its subobject
// sits at an offset from the root's), classes below the target, and classes
// beside it that are no target.
struct Root {
    virtual ~Root() = default;
    int rootData = 0;
};
struct Side {
    virtual ~Side() = default;
    double sideData[3] = {};
};
struct Target : Side, Root {
    int targetData = 7;
};
struct BelowTarget : Target {
    int more = 0;
};
struct Padding {
    virtual ~Padding() = default;
    char bytes[40] = {};
};
struct FurtherBelow : Padding, BelowTarget {};
template <int N>
struct Beside : Root {
    int values[N + 1] = {};
};

TEST(TypeKeyedCast, AnswersAsTheCastForEachTypeFirstAndKeptTimes) {
    std::vector<std::unique_ptr<Root>> objects;
    // More types than the table keeps, each twice, in two rounds: first
    // answers, kept answers and answers after an eviction all meet the cast.
    for (int round = 0; round < 2; ++round) {
        objects.push_back(std::make_unique<Target>());
        objects.push_back(std::make_unique<BelowTarget>());
        objects.push_back(std::make_unique<FurtherBelow>());
        objects.push_back(std::make_unique<Beside<0>>());
        objects.push_back(std::make_unique<Beside<1>>());
        objects.push_back(std::make_unique<Beside<2>>());
        objects.push_back(std::make_unique<Beside<3>>());
        objects.push_back(std::make_unique<Beside<4>>());
        objects.push_back(std::make_unique<Beside<5>>());
        objects.push_back(std::make_unique<Beside<6>>());
        objects.push_back(std::make_unique<Beside<7>>());
        objects.push_back(std::make_unique<Beside<8>>());
        objects.push_back(std::make_unique<Root>());
    }
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < objects.size(); ++i) {
            Root* object = objects[i].get();
            Target* expected = dynamic_cast<Target*>(object);
            EXPECT_EQ(TypeKeyedCast<Target>(object), expected) << "object " << i << ", pass " << pass;
            if (expected) EXPECT_EQ(TypeKeyedCast<Target>(object)->targetData, 7);
            // Another target class keeps its own answers for the same types.
            EXPECT_EQ(TypeKeyedCast<BelowTarget>(object), dynamic_cast<BelowTarget*>(object));
        }
    EXPECT_EQ(TypeKeyedCast<Target>(static_cast<Root*>(nullptr)), nullptr);
}

}  // namespace
