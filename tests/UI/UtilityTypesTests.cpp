// The indexed list, the compare-and-assign setters and the pools.
#include <cmath>
#include <limits>

#include "UI/Core/IndexedList.h"
#include "UI/Core/Pools.h"
#include "UI/Core/PropertyUpdate.h"
#include "tests/UI/UILibraryTestClasses.h"
#include "tests/UI/UILibraryTestSupport.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

class Item final : public System::Object {
    SR_CLASS_IN("UILibraryTest", Item, System::Object);

public:
    char name = '?';
};

using Items = IndexedList<sr::Ref<Item>>;

sr::Ref<Item> MakeItem(char name) {
    sr::Ref<Item> item = sr::New<Item>();
    item->name = name;
    return item;
}

std::string Order(const Items& list) {
    std::string out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        out += list[i]->name;
        EXPECT_EQ(list.IndexOf(list[i]), i) << "index of " << list[i]->name;
    }
    return out;
}

class UtilityTypes : public UILibraryTest {
protected:
    sr::Ref<Item> a = MakeItem('A'), b = MakeItem('B'), c = MakeItem('C');
    Items list;
    void SetUp() override {
        UILibraryTest::SetUp();
        for (const sr::Ref<Item>& item : {a, b, c}) list.AddUnique(item);
    }
};

TEST_F(UtilityTypes, RemovalMovesTheLastItemIntoTheFreedSlot) {
    list.AddUnique(a);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(Order(list), "CB");
    EXPECT_EQ(list.IndexOf(c), 0);
    EXPECT_FALSE(list.Remove(a));
    EXPECT_EQ(list.IndexOf(a), -1);
    EXPECT_FALSE(list.Contains(a));
}

TEST_F(UtilityTypes, RemoveAllTestsTheItemMovedIntoAFreedSlot) {
    list.RemoveAll([&](const sr::Ref<Item>& item) { return item.get() != b.get(); });
    EXPECT_EQ(Order(list), "B");
    list.RemoveAll([](const sr::Ref<Item>&) { return true; });
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(UtilityTypes, SortRenumbersTheIndex) {
    list.Sort([](const sr::Ref<Item>& x, const sr::Ref<Item>& y) { return int(y->name) - int(x->name); });
    EXPECT_EQ(Order(list), "CBA");
    list.Set(1, MakeItem('D'));
    EXPECT_EQ(Order(list), "CDA");
    EXPECT_FALSE(list.Contains(b));
}

TEST_F(UtilityTypes, InsertEnumerationAndNullItemsAreRefused) {
    EXPECT_THROW(list.Insert(0, MakeItem('D')), sr::Error<System::NotSupportedException>);
    EXPECT_THROW(list.GetEnumerator(), sr::Error<System::NotImplementedException>);
    EXPECT_THROW(list.AddUnique(nullptr), sr::Error<System::ArgumentException>);
    EXPECT_THROW(list.Contains(nullptr), sr::Error<System::ArgumentException>);
    EXPECT_THROW(list[3], sr::Error<System::ArgumentOutOfRangeException>);
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(UtilityTypes, SettersReportOnlyRealChanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float number = nan;
    EXPECT_FALSE(PropertyUpdate::SetValue(number, nan));
    EXPECT_TRUE(PropertyUpdate::SetValue(number, 1.0f));
    EXPECT_FALSE(PropertyUpdate::SetValue(number, 1.0f));
    RebuildPhase phase = RebuildPhase::Layout;
    EXPECT_FALSE(PropertyUpdate::SetValue(phase, RebuildPhase::Layout));
    EXPECT_TRUE(PropertyUpdate::SetValue(phase, RebuildPhase::AfterLayout));

    Color color(1, 0, 0, 1);
    EXPECT_FALSE(PropertyUpdate::SetColor(color, Color(1, 0, 0, 1)));
    EXPECT_TRUE(PropertyUpdate::SetColor(color, Color(1, 0, 0, 0.5f)));
    Color withNan(nan, 0, 0, 1);
    EXPECT_TRUE(PropertyUpdate::SetColor(withNan, Color(nan, 0, 0, 1)));

    sr::Ref<Item> reference;
    EXPECT_FALSE(PropertyUpdate::SetReference(reference, sr::Ref<Item>()));
    EXPECT_TRUE(PropertyUpdate::SetReference(reference, a));
    EXPECT_FALSE(PropertyUpdate::SetReference(reference, a));
    EXPECT_TRUE(PropertyUpdate::SetReference(reference, sr::Ref<Item>()));
    EXPECT_EQ(reference.get(), nullptr);
}

TEST_F(UtilityTypes, APoolCreatesOnDemandAndHandsTheReleasedObjectOutAgain) {
    RecyclePool<Item> pool;
    sr::Ref<Item> first = pool.Get();
    EXPECT_EQ((std::array{pool.countAll(), pool.countActive(), pool.countInactive()}), (std::array{1, 1, 0}));
    pool.Release(first);
    EXPECT_EQ((std::array{pool.countAll(), pool.countActive(), pool.countInactive()}), (std::array{1, 0, 1}));
    EXPECT_EQ(pool.Get().get(), first.get());
}

// A repeated release is logged and not stacked again: two later takers get
// two objects.
TEST_F(UtilityTypes, ARepeatedReleaseIsLoggedAndNotStackedTwice) {
    int released = 0;
    RecyclePool<Item> pool(nullptr, RecyclePool<Item>::Action::FromCallable([&](sr::Ref<Item>) { ++released; }));
    sr::Ref<Item> item = pool.Get();
    scriptingtest::LogRecorder log;
    pool.Release(item);
    pool.Release(item);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_NE(pool.Get().get(), pool.Get().get());
}

TEST_F(UtilityTypes, ListsFromTheComponentPoolAreEmpty) {
    sr::Ref<GameObject> go = Make("element");
    sr::Ref<ComponentListPool::ListType> list = ComponentListPool::Get();
    go->get_transform()->GetComponents(sr::GetSystemType<Component>(), list);
    EXPECT_GT(list->Count(), 0);
    ComponentListPool::Release(list);
    sr::Ref<ComponentListPool::ListType> again = ComponentListPool::Get();
    EXPECT_EQ(again.get(), list.get());
    EXPECT_EQ(again->Count(), 0);
    ComponentListPool::Release(again);
}

}  // namespace
}  // namespace uilib
