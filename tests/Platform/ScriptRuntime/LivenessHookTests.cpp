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

}  // namespace livenesshook
