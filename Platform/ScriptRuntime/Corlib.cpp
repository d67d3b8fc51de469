#include "Platform/ScriptRuntime/Corlib.h"

#include <mutex>

#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/Domain.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Path.h"
#include "Platform/ScriptRuntime/Regex.h"
#include "Platform/ScriptRuntime/Xml.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Platform/ScriptRuntime/IDisposable.h"
#include "Platform/ScriptRuntime/IEnumerator.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/StringBuilder.h"
#include "Platform/ScriptRuntime/SystemType.h"
#include "Platform/ScriptRuntime/Text.h"
#include "Platform/ScriptRuntime/Version.h"

namespace sr {

namespace {

Class* Described(ClassInit init) {
    Class* klass = new Class(std::move(init));
    ClassBuilder(klass).Finish();
    return klass;
}

ClassInit SystemClass(const char* name, const Class* parent, uint8_t typeEnum) {
    ClassInit init;
    init.nameSpace = "System";
    init.name = name;
    init.parent = parent;
    init.typeEnum = typeEnum;
    return init;
}

template<class T>
const Class* Primitive(const char* name, uint8_t typeEnum) {
    ClassInit init = SystemClass(name, detail::ValueTypeClass(), typeEnum);
    init.valueType = true;
    init.flags |= TypeAttr::kSealed | TypeAttr::kSerializable;
    init.valueSize = sizeof(T);
    init.instanceSize = kObjectHeaderSize + static_cast<int32_t>(sizeof(T));
    init.box = &Boxed<T>::CreateRaw;
    init.newArray = &Array<T>::CreateRaw;
    return Described(std::move(init));
}

}  // namespace

namespace detail {

const Class* ValueTypeClass() {
    static const Class* klass = [] {
        ClassInit init = SystemClass("ValueType", System::Object::StaticClass(), ElementType::kClass);
        init.flags |= TypeAttr::kAbstract | TypeAttr::kSerializable;
        return Described(std::move(init));
    }();
    return klass;
}

const Class* EnumBaseClass() {
    static const Class* klass = [] {
        ClassInit init = SystemClass("Enum", ValueTypeClass(), ElementType::kClass);
        init.flags |= TypeAttr::kAbstract | TypeAttr::kSerializable;
        return Described(std::move(init));
    }();
    return klass;
}

const Class* CorlibClass(uint8_t elementType) {
    using namespace ElementType;
    switch (elementType) {
    case kVoid: {
        static const Class* c = [] {
            ClassInit init = SystemClass("Void", ValueTypeClass(), kVoid);
            init.valueType = true;
            init.flags |= TypeAttr::kSealed;
            return Described(std::move(init));
        }();
        return c;
    }
    case kBoolean: { static const Class* c = Primitive<bool>("Boolean", kBoolean); return c; }
    case kChar: { static const Class* c = Primitive<char16_t>("Char", kChar); return c; }
    case kI1: { static const Class* c = Primitive<int8_t>("SByte", kI1); return c; }
    case kU1: { static const Class* c = Primitive<uint8_t>("Byte", kU1); return c; }
    case kI2: { static const Class* c = Primitive<int16_t>("Int16", kI2); return c; }
    case kU2: { static const Class* c = Primitive<uint16_t>("UInt16", kU2); return c; }
    case kI4: { static const Class* c = Primitive<int32_t>("Int32", kI4); return c; }
    case kU4: { static const Class* c = Primitive<uint32_t>("UInt32", kU4); return c; }
    case kI8: { static const Class* c = Primitive<int64_t>("Int64", kI8); return c; }
    case kU8: { static const Class* c = Primitive<uint64_t>("UInt64", kU8); return c; }
    case kR4: { static const Class* c = Primitive<float>("Single", kR4); return c; }
    case kR8: { static const Class* c = Primitive<double>("Double", kR8); return c; }
    case kI: { static const Class* c = Primitive<void*>("IntPtr", kI); return c; }
    case kObject: return System::Object::StaticClass();
    case kString: return System::String::StaticClass();
    default: return nullptr;
    }
}

}  // namespace detail

void RegisterImage_corlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        Image* image = CreateImage("corlib");
        image->Add<System::Object>();
        image->AddClass(detail::ValueTypeClass());
        image->AddClass(detail::EnumBaseClass());
        for (uint8_t e : {ElementType::kVoid, ElementType::kBoolean, ElementType::kChar, ElementType::kI1,
                          ElementType::kU1, ElementType::kI2, ElementType::kU2, ElementType::kI4, ElementType::kU4,
                          ElementType::kI8, ElementType::kU8, ElementType::kR4, ElementType::kR8, ElementType::kI})
            image->AddClass(detail::CorlibClass(e));
        image->Add<System::String>();
        image->Add<System::Array>();
        image->Add<System::Type>();
        image->Add<System::Attribute>();
        image->Add<System::NonSerializedAttribute>();
        image->Add<System::Exception>();
        image->Add<System::SystemException>();
        image->Add<System::NullReferenceException>();
        image->Add<System::ArgumentException>();
        image->Add<System::ArgumentNullException>();
        image->Add<System::ArgumentOutOfRangeException>();
        image->Add<System::IndexOutOfRangeException>();
        image->Add<System::InvalidCastException>();
        image->Add<System::InvalidOperationException>();
        image->Add<System::NotSupportedException>();
        image->Add<System::NotImplementedException>();
        image->Add<System::ArithmeticException>();
        image->Add<System::OverflowException>();
        image->Add<System::DivideByZeroException>();
        image->Add<System::OutOfMemoryException>();
        image->Add<System::MissingMethodException>();
        image->Add<System::FormatException>();
        image->Add<System::Security::SecurityException>();
        image->Add<System::ObjectDisposedException>();
        image->Add<System::Collections::Generic::KeyNotFoundException>();
        image->Add<System::Reflection::TargetParameterCountException>();
        image->Add<System::Reflection::TargetInvocationException>();
        image->Add<System::IO::IOException>();
        image->Add<System::IO::FileNotFoundException>();
        image->Add<System::IO::DirectoryNotFoundException>();
        image->Add<System::Delegate>();
        image->Add<System::MulticastDelegate>();
        image->Add<System::EventArgs>();
        image->Add<System::UnhandledExceptionEventArgs>();
        image->Add<System::IDisposable>();
        image->Add<System::Collections::IEnumerator>();
        image->AddClass(System::Collections::Generic::detail::ListDefinitionClass());
        image->Add<CoroEnumerator>();
        image->Add<System::Collections::IDictionary>();
        image->Add<System::Collections::IList>();
        image->Add<System::Collections::Hashtable>();
        image->Add<System::Collections::ArrayList>();
        image->Add<System::Collections::Generic::StringDictionary>();
        image->AddClass(System::Collections::Generic::detail::DictionaryDefinitionClass());
        image->AddClass(System::Collections::Generic::detail::QueueDefinitionClass());
        image->AddClass(System::Collections::Generic::detail::StackDefinitionClass());
        image->AddClass(System::Collections::Generic::detail::HashSetDefinitionClass());
        image->AddClass(System::Collections::Generic::detail::SortedListDefinitionClass());
        image->Add<System::DateTime>();
        image->Add<System::DateTimeKind>();
        image->Add<System::DayOfWeek>();
        image->Add<System::TimeSpan>();
        image->Add<System::Random>();
        image->Add<System::Text::Encoding>();
        image->Add<System::IO::MemoryStream>();
        image->Add<System::StringComparison>();
        image->Add<System::StringSplitOptions>();
        image->Add<System::Text::StringBuilder>();
        image->Add<System::Globalization::CultureNotFoundException>();
        image->Add<System::Globalization::CultureInfo>();
        image->Add<System::Version>();
        image->Add<System::IO::Path>();
        image->Add<System::IO::File>();
        image->Add<System::IO::Directory>();
        image->Add<System::IO::TextReader>();
        image->Add<System::IO::StreamReader>();
        image->Add<System::Text::RegularExpressions::RegexOptions>();
        image->Add<System::Text::RegularExpressions::Group>();
        image->Add<System::Text::RegularExpressions::GroupCollection>();
        image->Add<System::Text::RegularExpressions::Match>();
        image->Add<System::Text::RegularExpressions::MatchCollection>();
        image->Add<System::Text::RegularExpressions::Regex>();
        image->Add<System::Xml::XmlNodeType>();
        image->Add<System::Xml::XmlException>();
        image->Add<System::Xml::XPath::XPathException>();
        image->Add<System::Xml::XmlNode>();
        image->Add<System::Xml::XmlElement>();
        image->Add<System::Xml::XmlAttribute>();
        image->Add<System::Xml::XmlDocument>();
        image->Add<System::Xml::XmlNodeList>();
        image->Add<System::Xml::XmlAttributeCollection>();
        // String's culture comparisons go by the cultures from here on.
        CultureCompareHook = &CultureStringOperation;
    });
}

bool IsGenericListClass(const Class* klass) {
    return klass && klass->Name() == "List`1" && klass->GetImage() == GetCorlibImage();
}

const Field* GetGenericListItemsField(const Class* klass) {
    if (!IsGenericListClass(klass) || klass->Fields().size() < 2) return nullptr;
    return klass->Fields()[1];
}

const Class* GetGenericListElementClass(const Class* klass) {
    if (!IsGenericListClass(klass) || klass->GenericArguments().empty()) return nullptr;
    return klass->GenericArguments()[0];
}

}  // namespace sr

namespace System {

const sr::Class* Object::StaticClass() {
    static const sr::Class* klass = [] {
        sr::ClassInit init;
        init.nameSpace = "System";
        init.name = "Object";
        init.typeEnum = sr::ElementType::kObject;
        init.flags |= sr::TypeAttr::kSerializable;
        init.instanceSize = sr::kObjectHeaderSize;
        init.newObject = &sr::detail::NewRaw<Object>;
        init.newArray = &sr::Array<sr::Ref<Object>>::CreateRaw;
        return sr::Described(std::move(init));
    }();
    return klass;
}

const sr::Class* Array::StaticClass() {
    static const sr::Class* klass = [] {
        sr::ClassInit init = sr::SystemClass("Array", Object::StaticClass(), sr::ElementType::kClass);
        init.flags |= sr::TypeAttr::kAbstract | sr::TypeAttr::kSerializable;
        init.instanceSize = Array::kDataOffset;
        return sr::Described(std::move(init));
    }();
    return klass;
}

namespace Collections::Generic::detail {

const sr::Class* DictionaryDefinitionClass() {
    static const sr::Class* klass = [] {
        sr::ClassInit init;
        init.nameSpace = "System.Collections.Generic";
        init.name = "Dictionary`2";
        init.parent = Object::StaticClass();
        init.genericDefinition = true;
        return sr::Described(std::move(init));
    }();
    return klass;
}

const sr::Class* ListDefinitionClass() {
    static const sr::Class* klass = [] {
        sr::ClassInit init;
        init.nameSpace = "System.Collections.Generic";
        init.name = "List`1";
        init.parent = Object::StaticClass();
        init.genericDefinition = true;
        init.flags |= sr::TypeAttr::kSerializable;
        return sr::Described(std::move(init));
    }();
    return klass;
}

}  // namespace Collections::Generic::detail

}  // namespace System
