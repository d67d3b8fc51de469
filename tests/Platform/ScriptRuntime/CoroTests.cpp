#include <gtest/gtest.h>

#include "TestSupport.h"

using srtest::Collect;
using srtest::Tracked;

namespace coro {

class Mover : public System::Object {
    SR_CLASS_IN("CoroTests", Mover, System::Object);

public:
    SR_FIELD(int32_t, steps) = 0;

    sr::Coro Walk(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            ++steps;
            co_yield nullptr;
        }
    }
    sr::Coro Fail() {
        co_yield nullptr;
        throw sr::Error<System::InvalidOperationException>("stumbled");
    }
    SR_METHOD(Walk);
    SR_METHOD(Fail);
};

sr::Image* CoroImage() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("CoroTests");
        i->Add<Mover>();
        return i;
    }();
    return image;
}

struct Guard {
    int* counter;
    ~Guard() { ++*counter; }
};

}  // namespace coro

using namespace coro;

namespace {

class Coroutines : public ::testing::Test {
protected:
    void SetUp() override {
        CoroImage();
        srtest::SupportImage();
        Collect();
        Tracked::destroyed = 0;
    }
};

TEST_F(Coroutines, StartSuspendedAndRunToEachYield) {
    int ran = 0;
    sr::Ref<Tracked> marker = sr::New<Tracked>();
    auto body = [&]() -> sr::Coro {
        ++ran;
        co_yield nullptr;
        ++ran;
        co_yield marker;
        ++ran;
        co_return;
        ++ran;  // never reached
    };
    sr::Coro c = body();
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(c.MoveNext());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(c.Current().get(), nullptr);
    ASSERT_TRUE(c.MoveNext());
    EXPECT_EQ(c.Current().get(), marker.get());
    EXPECT_FALSE(c.MoveNext());
    EXPECT_EQ(ran, 3);
    EXPECT_FALSE(c.MoveNext());  // a finished coroutine stays finished
    EXPECT_EQ(c.Current().get(), nullptr);
}

TEST_F(Coroutines, YieldingAnotherCoroutineYieldsItsEnumerator) {
    auto inner = []() -> sr::Coro { co_return; };
    auto outer = [&]() -> sr::Coro { co_yield inner(); };
    sr::Coro c = outer();
    ASSERT_TRUE(c.MoveNext());
    ASSERT_TRUE(c.Current());
    EXPECT_EQ(c.Current()->GetClass(), sr::CoroEnumerator::StaticClass());
}

TEST_F(Coroutines, AnExceptionEndsTheCoroutineAndComesOutOfMoveNext) {
    sr::Ref<Mover> m = sr::New<Mover>();
    sr::Coro c = m->Fail();
    EXPECT_TRUE(c.MoveNext());
    EXPECT_THROW(c.MoveNext(), sr::Error<System::InvalidOperationException>);
    EXPECT_FALSE(c.MoveNext());

    // Through the invokers the exception lands in the out-parameter.
    const sr::Method* fail = sr::FindMethod(Mover::StaticClass(), "Fail", 0, 0);
    System::Exception* error = nullptr;
    sr::Ref<System::Object> e(sr::Invoke(fail, m.get(), nullptr, &error));
    const sr::Method* moveNext = sr::GetVirtualMethod(
        e.get(), sr::FindMethod(System::Collections::IEnumerator::StaticClass(), "MoveNext", 0, 0));
    EXPECT_EQ(moveNext->klass, sr::CoroEnumerator::StaticClass());
    sr::Invoke(moveNext, e.get(), nullptr, &error);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(sr::Invoke(moveNext, e.get(), nullptr, &error), nullptr);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetClass(), System::InvalidOperationException::StaticClass());
}

TEST_F(Coroutines, DisposeDestroysTheFrameAndItsLocals) {
    int destroyed = 0;
    auto body = [&destroyed]() -> sr::Coro {
        Guard g{&destroyed};
        co_yield nullptr;
        co_yield nullptr;
    };
    sr::Coro c = body();
    c.MoveNext();
    EXPECT_EQ(destroyed, 0);
    c.Dispose();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(c.MoveNext());
}

TEST_F(Coroutines, AMemberCoroutineKeepsItsObjectAlive) {
    sr::Coro c;
    {
        sr::Ref<Mover> m = sr::New<Mover>();
        c = m->Walk(2);
    }
    Collect();
    ASSERT_TRUE(c.MoveNext());
    EXPECT_TRUE(c.MoveNext());
    EXPECT_FALSE(c.MoveNext());
    size_t live = sr::LiveObjectCount();
    c = sr::Coro();
    Collect();
    EXPECT_EQ(sr::LiveObjectCount(), live - 2);  // the enumerator, then the object its frame held
}

TEST_F(Coroutines, TheEnumeratorIsAnIEnumeratorAndIDisposable) {
    const sr::Class* e = sr::CoroEnumerator::StaticClass();
    EXPECT_TRUE(e->IsSubclassOf(System::Collections::IEnumerator::StaticClass()));
    EXPECT_TRUE(e->IsSubclassOf(System::IDisposable::StaticClass()));
    EXPECT_EQ(sr::TypeOf<sr::Coro>()->GetClass(), System::Collections::IEnumerator::StaticClass());
    auto body = []() -> sr::Coro { co_yield nullptr; };
    sr::Coro c = body();
    System::Collections::IEnumerator* asInterface = c.Enumerator().get();
    EXPECT_TRUE(asInterface->MoveNext());
    EXPECT_FALSE(asInterface->MoveNext());
    EXPECT_THROW(asInterface->Reset(), sr::Error<System::NotSupportedException>);
}

TEST_F(Coroutines, MoveNextInsideItsOwnStepIsRefused) {
    sr::Coro* self = nullptr;
    auto body = [&self]() -> sr::Coro {
        self->MoveNext();
        co_return;
    };
    sr::Coro c = body();
    self = &c;
    EXPECT_THROW(c.MoveNext(), sr::Error<System::InvalidOperationException>);
    EXPECT_FALSE(c.MoveNext());
}

}  // namespace
