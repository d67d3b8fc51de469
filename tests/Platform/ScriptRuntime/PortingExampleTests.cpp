#include <gtest/gtest.h>

#include "PortingExample.h"
#include "TestSupport.h"

using namespace porting_example;

namespace {

struct FieldRow {
    const char* name;
    uint8_t typeEnum;
    uint32_t flags;
    bool serializeField;
};

TEST(PortingExample, FieldsComeBackInDeclarationOrderWithTheirFlags) {
    RegisterImage_PortingExample();
    const sr::Class* c = LaneRunner::StaticClass();
    const FieldRow expected[] = {
        {"speed", sr::ElementType::kR4, 6, false},
        {"target", sr::ElementType::kClass, 6, false},
        {"hits", sr::ElementType::kI4, 6 | 0x80, false},
        {"lane", sr::ElementType::kI4, 1, true},
        {"distance", sr::ElementType::kR4, 1, false},
    };
    ASSERT_EQ(c->Fields().size(), std::size(expected));
    const sr::Class* serializeField = OrvanEngine::SerializeField::StaticClass();
    int previousOffset = 0;
    for (size_t i = 0; i < std::size(expected); ++i) {
        const sr::Field* f = c->Fields()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(f->name, expected[i].name);
        EXPECT_EQ(f->type->TypeEnum(), expected[i].typeEnum);
        EXPECT_EQ(f->flags, expected[i].flags);
        EXPECT_EQ(f->HasAttribute(serializeField), expected[i].serializeField);
        EXPECT_EQ(f->parent, c);
        EXPECT_GT(f->offset, previousOffset);  // after the engine object's own fields
        previousOffset = f->offset;
    }
    EXPECT_EQ(c->Fields()[1]->type->GetClass(), OrvanEngine::Transform::StaticClass());
    EXPECT_EQ(c->GetImage()->Name(), "PortingExample");
    EXPECT_TRUE(c->IsSubclassOf(OrvanEngine::ScriptBehaviour::StaticClass()));
}

TEST(PortingExample, MessagesAreMethodsFoundByName) {
    RegisterImage_PortingExample();
    const sr::Class* c = LaneRunner::StaticClass();
    const sr::Method* update = sr::FindMethod(c, "Update", -1, sr::MethodFilter::kInstanceOnly);
    const sr::Method* start = sr::FindMethod(c, "Start", -1, sr::MethodFilter::kInstanceOnly);
    ASSERT_TRUE(update && start);
    EXPECT_EQ(update->ParamCount(), 0);
    EXPECT_EQ(update->returnType->TypeEnum(), sr::ElementType::kVoid);
    EXPECT_EQ(start->returnType->GetClass(), System::Collections::IEnumerator::StaticClass());
}

TEST(PortingExample, StartRunsAsACoroutineThroughItsInvoker) {
    RegisterImage_PortingExample();
    sr::Ref<System::Object> runner(sr::ObjectNew(LaneRunner::StaticClass()));
    auto* r = static_cast<LaneRunner*>(runner.get());
    EXPECT_EQ(r->speed, 5.0f);  // field initialisers ran; Construct did not need to

    const sr::Method* start = sr::FindMethod(runner->GetClass(), "Start", 0, 0);
    System::Exception* error = nullptr;
    sr::Ref<System::Object> enumerator(sr::Invoke(start, runner.get(), nullptr, &error));
    ASSERT_EQ(error, nullptr);
    ASSERT_TRUE(enumerator);
    const sr::Method* moveNext = sr::GetVirtualMethod(
        enumerator.get(), sr::FindMethod(System::Collections::IEnumerator::StaticClass(), "MoveNext", 0, 0));
    const sr::Method* current = sr::GetVirtualMethod(
        enumerator.get(), sr::FindMethod(System::Collections::IEnumerator::StaticClass(), "get_Current", 0, 0));

    auto step = [&] {
        sr::Ref<System::Object> more(sr::Invoke(moveNext, enumerator.get(), nullptr, &error));
        return sr::Unbox<bool>(more);
    };
    ASSERT_TRUE(step());
    EXPECT_EQ(sr::Invoke(current, enumerator.get(), nullptr, &error), nullptr);
    ASSERT_TRUE(step());
    sr::Ref<System::Object> wait(sr::Invoke(current, enumerator.get(), nullptr, &error));
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->GetClass(), porting_example::WaitForSeconds::StaticClass());
    EXPECT_EQ(r->Lane(), 1);
    EXPECT_FALSE(step());
    EXPECT_EQ(r->Lane(), 2);
}

TEST(PortingExample, ADestroyedEngineObjectEqualsNullButKeepsItsIdentityAndFields) {
    RegisterImage_PortingExample();
    sr::Ref<LaneRunner> runner(static_cast<LaneRunner*>(sr::ObjectNew(LaneRunner::StaticClass())));
    int native = 0;
    runner->SetInstanceID(42);
    runner->SetCachedPtr(&native);
    runner->speed = 7;
    EXPECT_TRUE(runner != nullptr);
    EXPECT_TRUE(static_cast<bool>(runner));

    runner->SetCachedPtr(nullptr);  // the bridge clears it when the native object dies
    EXPECT_TRUE(runner == nullptr);
    EXPECT_FALSE(static_cast<bool>(runner));
    EXPECT_NE(runner.get(), nullptr);
    EXPECT_EQ(runner->speed, 7);  // fields stay readable
    EXPECT_EQ(runner->GetInstanceID(), 42);
    sr::Ref<LaneRunner> none;
    EXPECT_TRUE(runner == none);  // null and destroyed objects compare equal
}

TEST(PortingExample, AnOverriddenMessageRunsTheOverride) {
    RegisterImage_PortingExample();
    sr::Ref<System::Object> boss(sr::ObjectNew(BossRunner::StaticClass()));
    const sr::Method* base = sr::FindMethod(LaneRunner::StaticClass(), "OnHit", 0, 0);
    const sr::Method* chosen = sr::GetVirtualMethod(boss.get(), base);
    EXPECT_EQ(chosen->klass, BossRunner::StaticClass());
    System::Exception* error = nullptr;
    sr::Invoke(base, boss.get(), nullptr, &error);  // the base entry dispatches virtually
    EXPECT_EQ(static_cast<BossRunner*>(boss.get())->hits, 10);
    EXPECT_EQ(BossRunner::StaticClass()->Fields().size(), 0u);
}

TEST(PortingExample, UpdateSkipsWhileTheTargetIsNull) {
    RegisterImage_PortingExample();
    sr::Ref<System::Object> runner(sr::ObjectNew(LaneRunner::StaticClass()));
    auto* r = static_cast<LaneRunner*>(runner.get());
    const sr::Method* update = sr::FindMethod(runner->GetClass(), "Update", 0, 0);
    System::Exception* error = nullptr;
    sr::Invoke(update, runner.get(), nullptr, &error);
    EXPECT_EQ(r->Distance(), 0);

    int native = 0;
    r->target = static_cast<OrvanEngine::Transform*>(sr::ObjectNew(OrvanEngine::Transform::StaticClass()));
    r->target->SetCachedPtr(&native);
    sr::Invoke(update, runner.get(), nullptr, &error);
    EXPECT_EQ(r->Distance(), 5);
    r->target->SetCachedPtr(nullptr);
    sr::Invoke(update, runner.get(), nullptr, &error);
    EXPECT_EQ(r->Distance(), 5);
    EXPECT_EQ(error, nullptr);
}

}  // namespace
