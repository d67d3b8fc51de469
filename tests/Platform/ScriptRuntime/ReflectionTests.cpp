#include <gtest/gtest.h>

#include <cstring>

#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "TestSupport.h"

using System::Collections::Generic::List;

namespace refl {

struct Vec3 {
    SR_STRUCT_IN("ReflTests", Vec3);
    SR_FIELD(float, x) = 0;
    SR_FIELD(float, y) = 0;
    SR_FIELD(float, z) = 0;
};

struct Labelled {
    SR_STRUCT_IN("ReflTests", Labelled);
    SR_FIELD(int32_t, id) = 0;
    SR_FIELD(sr::Ref<System::String>, label);
};

enum class Color : uint8_t { kRed, kGreen };
SR_ENUM(Color, "ReflTests", "Color");
enum class Mode : int32_t { kA, kB };
SR_ENUM(Mode, "ReflTests", "Mode");

class Node : public System::Object {
    SR_CLASS_IN("ReflTests", Node, System::Object);

public:
    SR_FIELD(bool, flag);
    SR_FIELD(char16_t, ch);
    SR_FIELD(int8_t, i1);
    SR_FIELD(uint8_t, u1);
    SR_FIELD(int16_t, i2);
    SR_FIELD(uint16_t, u2);
    SR_FIELD(int32_t, i4);
    SR_FIELD(uint32_t, u4);
    SR_FIELD(int64_t, i8);
    SR_FIELD(uint64_t, u8);
    SR_FIELD(float, r4);
    SR_FIELD(double, r8);
    SR_FIELD(sr::Ref<System::String>, text);
    SR_FIELD(Vec3, position);
    SR_FIELD(sr::Ref<Node>, next);
    SR_FIELD(sr::Ref<System::Object>, any);
    SR_FIELD(sr::Ref<sr::Array<int32_t>>, numbers);
    SR_FIELD(sr::Ref<List<float>>, weights);
    SR_FIELD(Color, color);
    SR_FIELD(Mode, mode);
    SR_FIELD(void*, handle);
    SR_STATIC_FIELD(sr::Ref<Node>, root);
    SR_STATIC_FIELD(int32_t, count) = 0;

    void Set(int32_t value, float& out, sr::Ref<System::String>& name, const Vec3& v) {
        out = static_cast<float>(value) + v.x;
        name = sr::Str("set");
    }
    static int32_t Twice(int32_t v) { return 2 * v; }
    SR_METHOD(Set);
    SR_STATIC_METHOD(Twice);
};

class Shape : public System::Object {
    SR_CLASS_IN("ReflTests", Shape, System::Object);

public:
    virtual float Area() const = 0;
};

class Stats : public System::Object {
    SR_CLASS_IN("ReflTests", Stats, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(int32_t, score) = 0;
};

class IHit {
    SR_INTERFACE_IN("ReflTests", IHit);

public:
    virtual int Hit(int damage) = 0;
    SR_METHOD(Hit);

protected:
    ~IHit() = default;
};

class Guarded : public OrvanEngine::ScriptBehaviour, public IHit {
    SR_CLASS_IN("ReflTests", Guarded, OrvanEngine::ScriptBehaviour);
    SR_IMPLEMENTS(IHit);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::SerializePrivateVariables>(),
                 sr::Attr<OrvanEngine::ComponentRequirementAttribute>(sr::GetSystemType<OrvanEngine::Transform>()));

public:
    int Hit(int damage) override { return health -= damage; }
    SR_METHOD(Hit);

private:
    SR_PRIVATE_FIELD(int, health) = 100;
};

// Lists the interface before the script base: refused when made.
class Backwards : public IHit, public System::Object {
    SR_CLASS_IN("ReflTests", Backwards, System::Object);
    SR_IMPLEMENTS(IHit);

public:
    int Hit(int) override { return 0; }
};

sr::Image* Image() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("ReflTests");
        i->Add<Vec3>();
        i->Add<Labelled>();
        i->Add<Color>();
        i->Add<Mode>();
        i->Add<Node>();
        i->Add<Shape>();
        i->Add<Stats>();
        i->Add<IHit>();
        i->Add<Guarded>();
        return i;
    }();
    return image;
}

}  // namespace refl

using namespace refl;

namespace {

TEST(Reflection, FieldTypesCarryTheirElementTypeCodes) {
    Image();
    struct Row {
        const char* field;
        uint8_t typeEnum;
        const char* className;
    } rows[] = {
        {"flag", 2, "System.Boolean"},   {"ch", 3, "System.Char"},      {"i1", 4, "System.SByte"},
        {"u1", 5, "System.Byte"},        {"i2", 6, "System.Int16"},     {"u2", 7, "System.UInt16"},
        {"i4", 8, "System.Int32"},       {"u4", 9, "System.UInt32"},    {"i8", 10, "System.Int64"},
        {"u8", 11, "System.UInt64"},     {"r4", 12, "System.Single"},   {"r8", 13, "System.Double"},
        {"text", 14, "System.String"},   {"position", 17, "ReflTests.Vec3"}, {"next", 18, "ReflTests.Node"},
        {"any", 28, "System.Object"},    {"numbers", 29, "System.Int32[]"},
        {"weights", 21, "System.Collections.Generic.List`1"}, {"color", 17, "ReflTests.Color"},
        {"mode", 17, "ReflTests.Mode"},  {"handle", 24, "System.IntPtr"},
    };
    const sr::Class* node = Node::StaticClass();
    ASSERT_EQ(node->Fields().size(), std::size(rows) + 2);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].field);
        const sr::Field* f = node->Fields()[i];
        EXPECT_EQ(f->name, rows[i].field);
        EXPECT_EQ(f->type->TypeEnum(), rows[i].typeEnum);
        EXPECT_EQ(f->type->Name(), rows[i].className);
        EXPECT_EQ(f->flags, sr::FieldAttr::kPublic);
    }
}

TEST(Reflection, OffsetsCountTheHeaderAndAddressTheMembers) {
    Image();
    sr::Ref<Node> n = sr::New<Node>();
    const char* base = reinterpret_cast<const char*>(n.get());
    auto offset = [](const sr::Class* c, const char* name) { return c->FieldFromName(name)->offset; };
    EXPECT_EQ(offset(Node::StaticClass(), "flag"), sr::kObjectHeaderSize);
    EXPECT_EQ(base + offset(Node::StaticClass(), "r8"), reinterpret_cast<const char*>(&n->r8));
    EXPECT_EQ(base + offset(Node::StaticClass(), "position"), reinterpret_cast<const char*>(&n->position));
    EXPECT_EQ(base + offset(Node::StaticClass(), "weights"), reinterpret_cast<const char*>(&n->weights));
    // Offsets of a value type's fields count the header of its boxed form.
    EXPECT_EQ(offset(Vec3::StaticClass(), "x"), sr::kObjectHeaderSize);
    EXPECT_EQ(offset(Vec3::StaticClass(), "z"), sr::kObjectHeaderSize + 8);
    EXPECT_EQ(offset(Labelled::StaticClass(), "label"), sr::kObjectHeaderSize + 8);
    // The engine wrapper: instance ID and native pointer right after the header.
    const sr::Class* engineObject = OrvanEngine::Object::StaticClass();
    EXPECT_EQ(offset(engineObject, "m_InstanceID"), sr::kObjectHeaderSize);
    EXPECT_EQ(offset(engineObject, "m_CachedPtr"), sr::kObjectHeaderSize + 8);
    EXPECT_EQ(engineObject->FieldFromName("m_CachedPtr")->flags, sr::FieldAttr::kPrivate);
}

TEST(Reflection, StaticFieldsAreFlaggedAndAddressed) {
    Image();
    const sr::Field* root = Node::StaticClass()->FieldFromName("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->flags, sr::FieldAttr::kPublic | sr::FieldAttr::kStatic);
    EXPECT_EQ(root->staticAddress, &Node::root);
    EXPECT_EQ(Node::StaticClass()->FieldFromName("count")->staticAddress, &Node::count);
}

TEST(Reflection, ClassFlagsAndKinds) {
    Image();
    struct Row {
        const sr::Class* klass;
        uint32_t flagsSet;
        bool valueType, isEnum, canCreate;
    } rows[] = {
        {Node::StaticClass(), 0, false, false, true},
        {Shape::StaticClass(), sr::TypeAttr::kAbstract, false, false, false},
        {Stats::StaticClass(), sr::TypeAttr::kSerializable, false, false, true},
        {IHit::StaticClass(), sr::TypeAttr::kInterface | sr::TypeAttr::kAbstract, false, false, false},
        {Vec3::StaticClass(), sr::TypeAttr::kSealed, true, false, false},
        {sr::ClassOf<Color>(), sr::TypeAttr::kSealed, true, true, false},
        {System::String::StaticClass(), 0, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.klass->FullName());
        EXPECT_EQ(r.klass->Flags() & r.flagsSet, r.flagsSet);
        EXPECT_EQ(r.klass->IsValueType(), r.valueType);
        EXPECT_EQ(r.klass->IsEnum(), r.isEnum);
        EXPECT_EQ(r.klass->CanCreate(), r.canCreate);
    }
    EXPECT_EQ(Node::StaticClass()->Flags() & sr::TypeAttr::kAbstract, 0u);
    EXPECT_EQ(sr::ClassOf<Color>()->EnumBaseType()->TypeEnum(), sr::ElementType::kU1);
    EXPECT_EQ(sr::ClassOf<Mode>()->EnumBaseType()->TypeEnum(), sr::ElementType::kI4);
    EXPECT_EQ(Vec3::StaticClass()->InstanceSize(), sr::kObjectHeaderSize + 12);
    EXPECT_EQ(Vec3::StaticClass()->ArrayElementSize(), 12);
    EXPECT_EQ(Node::StaticClass()->ArrayElementSize(), 8);
    EXPECT_EQ(sr::ClassOf<Color>()->ArrayElementSize(), 1);
}

TEST(Reflection, SubclassTestsFollowBasesAndInterfaces) {
    Image();
    const sr::Class* guarded = Guarded::StaticClass();
    EXPECT_TRUE(guarded->IsSubclassOf(guarded));
    EXPECT_TRUE(guarded->IsSubclassOf(OrvanEngine::Component::StaticClass()));
    EXPECT_TRUE(guarded->IsSubclassOf(System::Object::StaticClass()));
    EXPECT_TRUE(guarded->IsSubclassOf(IHit::StaticClass()));
    EXPECT_FALSE(guarded->IsSubclassOf(OrvanEngine::Transform::StaticClass()));
    EXPECT_FALSE(Node::StaticClass()->IsSubclassOf(IHit::StaticClass()));
    EXPECT_FALSE(OrvanEngine::Component::StaticClass()->IsSubclassOf(guarded));
    EXPECT_TRUE(Vec3::StaticClass()->IsSubclassOf(sr::detail::ValueTypeClass()));
    EXPECT_EQ(guarded->Parent(), OrvanEngine::ScriptBehaviour::StaticClass());
    EXPECT_EQ(System::Object::StaticClass()->Parent(), nullptr);
}

TEST(Reflection, ClassesAreFoundByNameInTheirImages) {
    Image();
    struct Row {
        const char* image;
        const char* nameSpace;
        const char* name;
    } rows[] = {
        {"corlib", "System", "Object"},        {"corlib", "System", "Int32"},
        {"corlib", "System", "Single"},        {"corlib", "System", "String"},
        {"corlib", "System", "Array"},         {"corlib", "System", "Type"},
        {"corlib", "System", "NullReferenceException"}, {"corlib", "System", "ArgumentException"},
        {"corlib", "System", "IndexOutOfRangeException"}, {"corlib", "System", "InvalidCastException"},
        {"corlib", "System", "MulticastDelegate"}, {"corlib", "System", "IDisposable"},
        {"corlib", "System.Collections", "IEnumerator"}, {"corlib", "System.Collections.Generic", "List`1"},
        {"corlib", "System.Security", "SecurityException"},
        {"OrvanEngine.dll", "OrvanEngine", "Object"}, {"OrvanEngine", "OrvanEngine", "Component"},
        {"OrvanEngine", "OrvanEngine", "Behaviour"}, {"OrvanEngine", "OrvanEngine", "ScriptBehaviour"},
        {"OrvanEngine", "OrvanEngine", "ScriptableObject"}, {"OrvanEngine", "OrvanEngine", "Transform"},
        {"OrvanEngine", "OrvanEngine", "SerializeField"}, {"OrvanEngine", "OrvanEngine", "OrvanException"},
        {"ReflTests", "ReflTests", "Color"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const sr::Image* image = sr::FindImage(r.image);
        ASSERT_NE(image, nullptr);
        const sr::Class* c = image->ClassFromName(r.nameSpace, r.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetImage(), image);
        EXPECT_EQ(c->Name(), r.name);
    }
    EXPECT_EQ(sr::GetCorlibImage()->ClassFromName("", "Object"), nullptr);
    EXPECT_EQ(sr::FindImage("OrvanEngine")->GetAssembly()->name, "OrvanEngine.dll");
    EXPECT_EQ(sr::GetCorlibImage()->ClassFromName("System", "Object"), System::Object::StaticClass());
}

TEST(Reflection, TheGenericListHasItemsSecondThenSizeAndVersion) {
    Image();
    const sr::Class* list = List<float>::StaticClass();
    EXPECT_TRUE(sr::IsGenericListClass(list));
    EXPECT_TRUE(sr::IsGenericListClass(sr::GetCorlibImage()->ClassFromName("System.Collections.Generic", "List`1")));
    EXPECT_FALSE(sr::IsGenericListClass(Node::StaticClass()));
    ASSERT_EQ(list->Fields().size(), 4u);
    EXPECT_TRUE(list->Fields()[0]->IsStatic());
    const sr::Field* items = sr::GetGenericListItemsField(list);
    ASSERT_EQ(items, list->Fields()[1]);
    EXPECT_EQ(items->type->TypeEnum(), sr::ElementType::kSZArray);
    EXPECT_EQ(items->type->GetClassOrElementClass(), sr::ClassOf<float>());
    EXPECT_EQ(items->offset, sr::kObjectHeaderSize);
    EXPECT_EQ(list->Fields()[2]->name, "size");
    EXPECT_EQ(list->Fields()[2]->offset, sr::kObjectHeaderSize + 8);
    EXPECT_EQ(list->Fields()[3]->name, "version");
    EXPECT_EQ(sr::GetGenericListElementClass(list), sr::ClassOf<float>());
    EXPECT_TRUE(list->GetType()->TypeEnum() == sr::ElementType::kGenericInst);
    EXPECT_EQ(list->GetImage(), sr::GetCorlibImage());
    EXPECT_TRUE(list->GenericDefinition()->IsGenericDefinition());

    sr::Ref<List<float>> l = List<float>::New();
    l->Add(1.5f);
    l->Add(2.5f);
    const char* base = reinterpret_cast<const char*>(l.get());
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(base + sr::kObjectHeaderSize + 8), 2);
    auto* array = static_cast<System::Array*>(sr::LoadReference(base + items->offset));
    EXPECT_EQ(*static_cast<float*>(sr::ArrayElementPtr(array, 1, 4)), 2.5f);
}

TEST(Reflection, ClassAttributesAreObjectsWithData) {
    Image();
    const sr::Class* guarded = Guarded::StaticClass();
    EXPECT_TRUE(guarded->HasAttribute(OrvanEngine::SerializePrivateVariables::StaticClass()));
    EXPECT_FALSE(guarded->HasAttribute(OrvanEngine::SerializeField::StaticClass()));
    EXPECT_FALSE(Node::StaticClass()->HasAttribute(OrvanEngine::SerializePrivateVariables::StaticClass()));
    auto* require = static_cast<OrvanEngine::ComponentRequirementAttribute*>(
        guarded->GetAttribute(OrvanEngine::ComponentRequirementAttribute::StaticClass()));
    ASSERT_NE(require, nullptr);
    EXPECT_EQ(sr::ClassFromSystemType(require->m_FirstType.get()), OrvanEngine::Transform::StaticClass());
    EXPECT_EQ(require->m_SecondType.get(), nullptr);
    EXPECT_EQ(sr::GetSystemType<OrvanEngine::Transform>().get(), require->m_FirstType.get());  // one per class
}

TEST(Reflection, MethodsDescribeTheirParameters) {
    Image();
    const sr::Method* set = sr::FindMethod(Node::StaticClass(), "Set", -1, 0);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->ParamCount(), 4);
    EXPECT_EQ(set->ParamType(0)->Name(), "System.Int32");
    EXPECT_EQ(set->ParamType(1)->Name(), "System.Single&");
    EXPECT_TRUE(set->ParamType(1)->IsByRef());
    EXPECT_EQ(set->ParamType(2)->Name(), "System.String&");
    EXPECT_EQ(set->ParamType(3)->Name(), "ReflTests.Vec3");
    EXPECT_EQ(set->ParamType(4), nullptr);
    EXPECT_TRUE(set->IsInstance());
    const sr::Method* twice = sr::FindMethod(Node::StaticClass(), "Twice", 1, 0);
    ASSERT_NE(twice, nullptr);
    EXPECT_FALSE(twice->IsInstance());
    EXPECT_EQ(twice->flags & sr::MethodAttr::kStatic, sr::MethodAttr::kStatic);
    EXPECT_EQ(twice->FullName(), "ReflTests.Node.Twice");
}

TEST(Reflection, AnInterfaceMethodRunsTheImplementation) {
    Image();
    sr::Ref<System::Object> g(sr::ObjectNew(Guarded::StaticClass()));
    const sr::Method* hit = sr::FindMethod(IHit::StaticClass(), "Hit", 1, 0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(sr::GetVirtualMethod(g.get(), hit)->klass, Guarded::StaticClass());
    int32_t damage = 10;
    void* args[] = {&damage};
    System::Exception* error = nullptr;
    sr::Ref<System::Object> left(sr::Invoke(hit, g.get(), args, &error));  // through the interface's own entry
    EXPECT_EQ(sr::Unbox<int32_t>(left), 90);
    sr::Ref<Node> notAHit = sr::New<Node>();
    sr::Invoke(hit, notAHit.get(), args, &error);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetClass(), System::InvalidCastException::StaticClass());
}

TEST(Reflection, AClassWithItsInterfaceFirstIsRefused) {
    EXPECT_THROW(sr::New<Backwards>(), std::logic_error);
    EXPECT_EQ(sr::ObjectNew(Backwards::StaticClass()), nullptr);
}

TEST(Reflection, ArrayClassesAreMadeOncePerElementClass) {
    Image();
    const sr::Class* nodes = Node::StaticClass()->ArrayClass();
    EXPECT_EQ(nodes, sr::Array<sr::Ref<Node>>::StaticClass());
    EXPECT_EQ(nodes->Name(), "Node[]");
    EXPECT_EQ(nodes->GetType()->TypeEnum(), sr::ElementType::kSZArray);
    EXPECT_EQ(nodes->ElementClass(), Node::StaticClass());
    EXPECT_EQ(nodes->GetImage(), Image());
    EXPECT_TRUE(nodes->IsSubclassOf(System::Array::StaticClass()));
    EXPECT_EQ(sr::ArrayClassGet(sr::ClassOf<float>()), sr::Array<float>::StaticClass());
}

}  // namespace
