#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"

using srtest::Tracked;
using System::Collections::Generic::List;

namespace live {

struct Slot {
    SR_STRUCT_IN("LivenessTests", Slot);
    SR_FIELD(int32_t, index) = 0;
    SR_FIELD(sr::Ref<Tracked>, item);
};

class Holder : public System::Object {
    SR_CLASS_IN("LivenessTests", Holder, System::Object);

public:
    SR_FIELD(Slot, inline_);
    SR_FIELD(sr::Ref<sr::Array<Slot>>, slots);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<System::Object>>>, objects);
    SR_FIELD(sr::Ref<List<sr::Ref<Tracked>>>, list);
    SR_PRIVATE_FIELD(sr::Ref<Tracked>, hidden);
    SR_STATIC_FIELD(sr::Ref<Tracked>, global);

    void SetHidden(sr::Ref<Tracked> t) { hidden = std::move(t); }
    sr::Coro Hold() { co_yield nullptr; }
};

sr::Image* LiveImage() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("LivenessTests");
        i->Add<Slot>();
        i->Add<Holder>();
        return i;
    }();
    return image;
}

struct Found {
    std::vector<System::Object*> objects;
    std::vector<int> batches;
    static void Report(System::Object** objects, int count, void* user) {
        auto* f = static_cast<Found*>(user);
        f->objects.insert(f->objects.end(), objects, objects + count);
        f->batches.push_back(count);
    }
};

int g_Stops = 0, g_Resumes = 0;
void Stop() { ++g_Stops; }
void Resume() { ++g_Resumes; }

}  // namespace live

using namespace live;

namespace {

class Liveness : public ::testing::Test {
protected:
    void SetUp() override {
        srtest::SupportImage();
        LiveImage();
    }
    std::set<System::Object*> Walk(std::initializer_list<System::Object*> roots, bool statics = false) {
        Found found;
        sr::LivenessState* s = sr::LivenessBegin(Tracked::StaticClass(), 10, &Found::Report, &found, &Stop, &Resume);
        for (System::Object* r : roots) sr::LivenessFromRoot(r, s);
        if (statics) sr::LivenessFromStatics(s);
        sr::LivenessEnd(s);
        std::set<System::Object*> unique(found.objects.begin(), found.objects.end());
        EXPECT_EQ(unique.size(), found.objects.size());  // each object once
        return unique;
    }
};

TEST_F(Liveness, ReportsWhatTheRootsReachThroughEveryKindOfSlot) {
    sr::Ref<Holder> h = sr::New<Holder>();
    sr::Ref<Tracked> a = sr::New<Tracked>(), b = sr::New<Tracked>(), c = sr::New<Tracked>(), d = sr::New<Tracked>(),
                     e = sr::New<Tracked>(), f = sr::New<Tracked>(), unreachable = sr::New<Tracked>();
    h->inline_.item = a;                       // a value-type field
    h->slots = sr::NewArray<Slot>(2);          // an array of value types
    (*h->slots)[1].item = b;
    h->objects = sr::NewArray<sr::Ref<System::Object>>(2);  // an array of references
    (*h->objects)[0] = c;
    (*h->objects)[1] = sr::Str("not tracked");
    h->list = List<sr::Ref<Tracked>>::New();   // a generic list
    h->list->Add(d);
    h->SetHidden(e);                           // a private field
    c->next = f;                               // and onwards from what was reached
    std::set<System::Object*> reached = Walk({h.get()});
    EXPECT_EQ(reached, (std::set<System::Object*>{a.get(), b.get(), c.get(), d.get(), e.get(), f.get()}));
    EXPECT_EQ(reached.count(unreachable.get()), 0u);
}

TEST_F(Liveness, CyclesAndSharedObjectsAreReportedOnce) {
    sr::Ref<Tracked> a = sr::New<Tracked>(), b = sr::New<Tracked>();
    a->next = b;
    b->next = a;
    EXPECT_EQ(Walk({a.get(), b.get(), a.get()}).size(), 2u);
    EXPECT_EQ(Walk({b.get()}).size(), 2u);  // marks are cleared between walks
    a->next = nullptr;
}

TEST_F(Liveness, CoroutineFramesAndDelegatesHoldTheirObjects) {
    sr::Ref<Holder> h = sr::New<Holder>();
    sr::Coro c = h->Hold();
    sr::Ref<Tracked> t = sr::New<Tracked>();
    h->SetHidden(t);
    EXPECT_EQ(Walk({c.Enumerator().get()}).count(t.get()), 1u);  // the frame holds its object
    sr::Ref<Tracked> target = sr::New<Tracked>();
    auto d = sr::Delegate<void()>::FromCallable([] {}, target);
    EXPECT_EQ(Walk({d.get()}).count(target.get()), 1u);
}

TEST_F(Liveness, StaticFieldsAreRoots) {
    Holder::global = sr::New<Tracked>();
    std::set<System::Object*> reached = Walk({}, true);
    EXPECT_EQ(reached.count(Holder::global.get()), 1u);
    Holder::global = nullptr;
}

TEST_F(Liveness, BatchesHoldAtLeastAThousandObjects) {
    sr::Ref<sr::Array<sr::Ref<Tracked>>> many = sr::NewArray<sr::Ref<Tracked>>(2500);
    for (auto& slot : *many) slot = sr::New<Tracked>();
    Found found;
    g_Stops = g_Resumes = 0;
    sr::LivenessState* s = sr::LivenessBegin(Tracked::StaticClass(), 10, &Found::Report, &found, &Stop, &Resume);
    EXPECT_EQ(g_Stops, 1);
    EXPECT_EQ(g_Resumes, 0);
    sr::LivenessFromRoot(many.get(), s);
    sr::LivenessEnd(s);
    EXPECT_EQ(g_Resumes, 1);
    EXPECT_EQ(found.batches, (std::vector<int>{1000, 1000, 500}));
}

TEST_F(Liveness, WithoutAFilterEverythingReachedIsReported) {
    sr::Ref<Holder> h = sr::New<Holder>();
    h->objects = sr::NewArray<sr::Ref<System::Object>>(1);
    Found found;
    sr::LivenessState* s = sr::LivenessBegin(nullptr, 0, &Found::Report, &found, nullptr, nullptr);
    sr::LivenessFromRoot(h.get(), s);
    sr::LivenessEnd(s);
    EXPECT_EQ(found.objects.size(), 2u);
}

}  // namespace
