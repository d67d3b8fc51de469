// The liveness hook: references to objects of the hook's base class (or a
// derived one) compare equal to null once the hook calls them gone; the
// class test each class keeps follows a change of base.
#include <gtest/gtest.h>

#include "ScriptAPI/Object.h"
#include "TestSupport.h"

namespace livenesshook {

class Base : public System::Object {
    SR_CLASS_IN("LivenessHookTests", Base, System::Object);

public:
    SR_FIELD(bool, gone) = false;
};

class Derived : public Base {
    SR_CLASS_IN("LivenessHookTests", Derived, Base);
};

class Other : public System::Object {
    SR_CLASS_IN("LivenessHookTests", Other, System::Object);

public:
    SR_FIELD(bool, gone) = false;
};

sr::Image* Image() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("LivenessHookTests");
        i->Add<Base>();
        i->Add<Derived>();
        i->Add<Other>();
        return i;
    }();
    return image;
}

bool BaseAlive(const System::Object* o) { return !static_cast<const Base*>(o)->gone; }
bool OtherAlive(const System::Object* o) { return !static_cast<const Other*>(o)->gone; }

// The engine image installs its hook for its objects in this process: put
// back when the test ends.
struct EngineHookRestorer {
    sr::LivenessFunction engine = sr::GetLivenessHook();
    ~EngineHookRestorer() { sr::SetLivenessHook(engine ? OrvanEngine::Object::StaticClass() : nullptr, engine); }
};

TEST(LivenessHookTest, DeadObjectsOfTheBaseCompareNullAndAChangedBaseIsFollowed) {
    const EngineHookRestorer restorer;
    Image();
    sr::Ref<Derived> derived = sr::New<Derived>();
    sr::Ref<Other> other = sr::New<Other>();
    derived->gone = true;
    other->gone = true;

    sr::SetLivenessHook(Base::StaticClass(), &BaseAlive);
    EXPECT_TRUE(derived == nullptr);
    EXPECT_TRUE(sr::IsNullOrDeadEngineObject(derived.get()));
    EXPECT_FALSE(other == nullptr);  // not of the base: never asked
    derived->gone = false;
    EXPECT_FALSE(derived == nullptr);

    // The classes' kept answers belong to the base before.
    sr::SetLivenessHook(Other::StaticClass(), &OtherAlive);
    EXPECT_TRUE(other == nullptr);
    EXPECT_TRUE(sr::IsNullOrDeadEngineObject(other.get()));
    derived->gone = true;
    EXPECT_FALSE(derived == nullptr);

    sr::SetLivenessHook(nullptr, nullptr);
    EXPECT_FALSE(other == nullptr);
    EXPECT_FALSE(sr::IsNullOrDeadEngineObject(other.get()));
    EXPECT_TRUE(sr::IsNullOrDeadEngineObject(nullptr));
}

// The answer kept with each object belongs to the generation it was asked
// in: going back to a base asks again, and objects adopted before and after
// a change, and objects marked or queued meanwhile, answer alike.
TEST(LivenessHookTest, AnObjectsKeptAnswerFollowsEachChangeOfBase) {
    const EngineHookRestorer restorer;
    Image();
    sr::Ref<Derived> early = sr::New<Derived>();
    early->gone = true;
    sr::SetLivenessHook(Base::StaticClass(), &BaseAlive);
    sr::Ref<Derived> late = sr::New<Derived>();
    late->gone = true;
    sr::Ref<Other> other = sr::New<Other>();
    other->gone = true;

    for (int round = 0; round < 3; ++round) {
        sr::SetLivenessHook(Base::StaticClass(), &BaseAlive);
        for (int ask = 0; ask < 2; ++ask) {  // the first answer and the kept one
            EXPECT_TRUE(early == nullptr);
            EXPECT_TRUE(late == nullptr);
            EXPECT_FALSE(other == nullptr);
        }
        // A mark set meanwhile stays set, and the kept answer stays kept.
        EXPECT_TRUE(sr::detail::HeapAccess::Mark(late.get()));
        EXPECT_TRUE(late == nullptr);
        EXPECT_FALSE(sr::detail::HeapAccess::Mark(late.get()));
        sr::detail::HeapAccess::Unmark(late.get());
        EXPECT_TRUE(late == nullptr);

        sr::SetLivenessHook(Other::StaticClass(), &OtherAlive);
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_FALSE(early == nullptr);
            EXPECT_FALSE(late == nullptr);
            EXPECT_TRUE(other == nullptr);
        }
        // The kept answer leaves the collector's bits as they were.
        const uint32_t low = sr::detail::kGCQueued | sr::detail::kGCMarked | sr::detail::kGCSlotFree |
                             sr::detail::kGCPlainSlots;
        const uint32_t before = sr::detail::HeapAccess::Bits(late.get()) & low;
        sr::SetLivenessHook(Base::StaticClass(), &BaseAlive);
        EXPECT_TRUE(late == nullptr);
        EXPECT_EQ(sr::detail::HeapAccess::Bits(late.get()) & low, before);
    }
    sr::SetLivenessHook(nullptr, nullptr);
    EXPECT_FALSE(early == nullptr);
    EXPECT_FALSE(other == nullptr);
}

}  // namespace livenesshook
