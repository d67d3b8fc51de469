#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AttributeHelperEngine.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/FieldAttributes.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptAPIAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/SetupCoroutine.h"
#include "ScriptAPI/TrackedHandle.h"

namespace attrtest {

using namespace OrvanEngine;

class NeedsBody : public ScriptBehaviour {
    SR_CLASS_IN("AttrTests", NeedsBody, ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<Rigidbody>()),
                 sr::Attr<SingleComponentAttribute>());
};

class NeedsTwo : public ScriptBehaviour {
    SR_CLASS_IN("AttrTests", NeedsTwo, ScriptBehaviour);
    SR_ATTRIBUTE(sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<Rigidbody>()),
                 sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<Collider>()));
};

class NeedsMore : public NeedsBody {
    SR_CLASS_IN("AttrTests", NeedsMore, NeedsBody);
    SR_ATTRIBUTE(sr::Attr<ComponentRequirementAttribute>(sr::GetSystemType<Collider>()),
                 sr::Attr<SingleComponentAttribute>(), sr::Attr<EditorScriptAttribute>());
};

class Plain : public NeedsMore {
    SR_CLASS_IN("AttrTests", Plain, NeedsMore);
};

class Tuned : public ScriptBehaviour {
    SR_CLASS_IN("AttrTests", Tuned, ScriptBehaviour);

public:
    SR_FIELD(float, speed, sr::Attr<FloatRangeAttribute>(0.5f, 8.0f)) = 1.0f;
    SR_FIELD(int32_t, lanes, sr::Attr<FieldHintAttribute>(sr::Str("How many lanes")),
             sr::Attr<IntRangeAttribute>(3, 10)) = 3;
};

class Invoked : public System::Object {
    SR_CLASS_IN("AttrTests", Invoked, System::Object);

public:
    static inline std::string last;
    void Go() { last = "Go()"; }
    void Go(int32_t n) { last = "Go(" + std::to_string(n) + ")"; }
    static sr::Ref<System::Object> Make(sr::Ref<System::String> s) {
        last = "Make(" + sr::ToUtf8(s.get()) + ")";
        return sr::Box(int32_t{7});
    }
    SR_METHOD_OVERLOAD(Go, void());
    SR_METHOD_OVERLOAD(Go, void(int32_t));
    SR_STATIC_METHOD(Make);
};

sr::Image* Image() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("AttrTests");
        i->Add<NeedsBody>();
        i->Add<NeedsTwo>();
        i->Add<NeedsMore>();
        i->Add<Plain>();
        i->Add<Tuned>();
        i->Add<Invoked>();
        return i;
    }();
    return image;
}

const sr::Class* ClassOfType(const sr::Ref<System::Type>& t) { return sr::ClassFromSystemType(t.get()); }

TEST(AttributeHelpers, RequiredComponents) {
    Image();
    auto direct = AttributeHelperEngine::GetRequiredComponents(sr::GetSystemType<NeedsBody>());
    ASSERT_TRUE(direct);
    ASSERT_EQ(direct->Length(), 3);
    EXPECT_EQ(ClassOfType((*direct)[0]), Rigidbody::StaticClass());
    EXPECT_EQ((*direct)[1].get(), nullptr);
    EXPECT_EQ((*direct)[2].get(), nullptr);

    auto two = AttributeHelperEngine::GetRequiredComponents(sr::GetSystemType<NeedsTwo>());
    ASSERT_TRUE(two);
    ASSERT_EQ(two->Length(), 2);
    EXPECT_EQ(ClassOfType((*two)[0]), Rigidbody::StaticClass());
    EXPECT_EQ(ClassOfType((*two)[1]), Collider::StaticClass());

    // Not directly below ScriptBehaviour: the class's own, then its base's, no nulls.
    auto walked = AttributeHelperEngine::GetRequiredComponents(sr::GetSystemType<Plain>());
    ASSERT_TRUE(walked);
    ASSERT_EQ(walked->Length(), 2);
    EXPECT_EQ(ClassOfType((*walked)[0]), Collider::StaticClass());
    EXPECT_EQ(ClassOfType((*walked)[1]), Rigidbody::StaticClass());

    EXPECT_FALSE(AttributeHelperEngine::GetRequiredComponents(sr::GetSystemType<ScriptBehaviour>()));
    EXPECT_FALSE(AttributeHelperEngine::GetRequiredComponents(nullptr));
}

TEST(AttributeHelpers, SingleComponentAndEditorScript) {
    Image();
    // Both the base and the class carry the marker: the base is returned.
    EXPECT_EQ(ClassOfType(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(sr::GetSystemType<Plain>())),
              NeedsBody::StaticClass());
    EXPECT_FALSE(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(sr::GetSystemType<NeedsTwo>()));
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(sr::GetSystemType<Plain>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(sr::GetSystemType<NeedsBody>()));
    auto behaviour = sr::GetSystemType<ScriptBehaviour>();
    EXPECT_FALSE(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(behaviour));
    EXPECT_FALSE(AttributeHelperEngine::GetRequiredComponents(behaviour));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(behaviour));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(nullptr));
}

TEST(FieldAttributes, AFieldYieldsItsAttributeObjectsWithTheirArguments) {
    Image();
    const sr::Field* speed = Tuned::StaticClass()->FieldFromName("speed");
    ASSERT_NE(speed, nullptr);
    ASSERT_EQ(speed->attributes.size(), 1u);
    auto* range = sr::detail::ObjectAs<FloatRangeAttribute>(speed->attributes[0].get());
    EXPECT_EQ(range->min, 0.5f);
    EXPECT_EQ(range->max, 8.0f);
    const sr::Field* lanes = Tuned::StaticClass()->FieldFromName("lanes");
    ASSERT_EQ(lanes->attributes.size(), 2u);
    EXPECT_EQ(sr::detail::ObjectAs<FieldHintAttribute>(lanes->attributes[0].get())->tooltip, "How many lanes");
    EXPECT_EQ(sr::detail::ObjectAs<IntRangeAttribute>(lanes->attributes[1].get())->max, 10);
}

TEST(ScriptAPIAttributes, ParameterDefaultsCompareByValue) {
    auto a = sr::New<ParameterDefaultAttribute>(sr::Str("0.0F"));
    auto b = sr::New<ParameterDefaultAttribute>(sr::Str("0.0F"));
    auto c = sr::New<ParameterDefaultAttribute>(sr::Str("true"));
    auto none = sr::New<ParameterDefaultAttribute>();
    auto alsoNone = sr::New<ParameterDefaultAttribute>();
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_EQ(a->GetHashCode(), sr::Str("0.0F")->GetHashCode());
    EXPECT_FALSE(a->Equals(c.get()));
    EXPECT_FALSE(a->Equals(none.get()));
    EXPECT_FALSE(none->Equals(a.get()));
    EXPECT_TRUE(none->Equals(alsoNone.get()));
    EXPECT_EQ(none->GetHashCode(), none->IdentityHash());
    EXPECT_FALSE(a->Equals(sr::Str("0.0F").get()));  // not an attribute of the same class

    EXPECT_EQ(sr::New<ResultTypeRuleAttribute>(ResultTypeRule::TypeOfFirstArgument)->ToString(), "TypeOfFirstArgument");
    EXPECT_EQ(sr::New<ResultTypeRuleAttribute>(sr::Str("Custom"))->ToString(), "Custom");
}

// Through the script object's own equality too, which collections use: it
// agrees with the hash.
TEST(TrackedHandle, HandlesCompareByAddressAsScriptObjects) {
    const sr::Ref<System::Object> a = sr::New<TrackedHandle>(intptr_t(0x1000));
    const sr::Ref<System::Object> b = sr::New<TrackedHandle>(intptr_t(0x1000));
    const sr::Ref<System::Object> other = sr::New<TrackedHandle>(intptr_t(0x2000));
    const sr::Ref<System::Object> zero = sr::New<TrackedHandle>();
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_FALSE(a->Equals(other.get()));
    EXPECT_TRUE(zero->Equals(nullptr));
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_TRUE(zero->Equals(sr::Str("text").get())) << "another class counts as null";
}

TEST(SetupCoroutine, InvokesByNameWithZeroOrOneArgument) {
    Image();
    auto target = sr::New<Invoked>();
    SetupCoroutine::InvokeMember(target, sr::Str("Go"), nullptr);
    EXPECT_EQ(Invoked::last, "Go()");
    SetupCoroutine::InvokeMember(target, sr::Str("Go"), sr::Box(int32_t{4}));
    EXPECT_EQ(Invoked::last, "Go(4)");
    sr::Ref<System::Object> made =
        SetupCoroutine::InvokeStatic(sr::GetSystemType<Invoked>(), sr::Str("Make"), sr::Str("x"));
    EXPECT_EQ(Invoked::last, "Make(x)");
    EXPECT_EQ(sr::Unbox<int32_t>(made), 7);

    EXPECT_THROW(SetupCoroutine::InvokeMember(nullptr, sr::Str("Go"), nullptr), sr::Error<System::NullReferenceException>);
    EXPECT_THROW(SetupCoroutine::InvokeStatic(nullptr, sr::Str("Make"), nullptr), sr::Error<System::NullReferenceException>);
    EXPECT_THROW(SetupCoroutine::InvokeMember(target, sr::Str("Make"), sr::Str("x")),  // static: not an instance member
                 sr::Error<System::MissingMethodException>);
    EXPECT_THROW(SetupCoroutine::InvokeStatic(sr::GetSystemType<Invoked>(), sr::Str("Go"), nullptr),
                 sr::Error<System::MissingMethodException>);
}

}  // namespace attrtest
