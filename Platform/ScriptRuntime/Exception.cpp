#include "Platform/ScriptRuntime/Exception.h"

#include <string>

#include "Platform/ScriptRuntime/Image.h"

namespace System {

sr::Ref<String> Exception::ToString() const {
    std::string text = GetClass()->FullName();
    std::string m = MessageUtf8();
    if (!m.empty()) text += ": " + m;
    std::string stack = sr::ToUtf8(stackTrace.get());
    while (!stack.empty() && stack.back() == '\n') stack.pop_back();
    if (!stack.empty()) text += "\n" + stack;
    return String::FromUtf8(text);
}

}  // namespace System

namespace sr {

Error<System::Exception>::Error(std::string_view message)
    : Error(detail::NewException<System::Exception>(message), Wrap{}) {}

Error<System::Exception>::Error(Ref<System::Exception> exception) : Error(std::move(exception), Wrap{}) {}

Error<System::Exception>::Error(Ref<System::Exception> exception, Wrap) : m_Exception(std::move(exception)) {
    if (!m_Exception) m_Exception = detail::NewException<System::Exception>({});
    // The stack is recorded where the exception is first thrown; a rethrow
    // keeps the first one.
    if (!m_Exception->stackTrace) {
        m_Exception->m_Frames = CaptureStack();
        m_Exception->stackTrace = System::String::FromUtf8(FormatStack(m_Exception->m_Frames));
    }
    m_What = m_Exception->GetClass()->FullName();
    std::string message = m_Exception->MessageUtf8();
    if (!message.empty()) m_What += ": " + message;
}

void Raise(System::Exception* exception) {
    if (!exception) throw Error<System::NullReferenceException>();
    for (const Class* c = exception->GetClass(); c; c = c->Parent())
        if (c->RaiseFunction()) c->RaiseFunction()(exception);
    throw Error<System::Exception>(Ref<System::Exception>(exception));
}

Ref<System::Exception> CreateException(const Class* klass, std::string_view message) {
    if (!klass || !klass->IsSubclassOf(System::Exception::StaticClass())) return nullptr;
    Ref<System::Object> object(ObjectNew(klass));
    if (!object) return nullptr;
    try {
        object->Construct();
    } catch (const std::exception&) {
        // An exception's own constructor failing leaves the plain object.
    }
    Ref<System::Exception> exception(static_cast<System::Exception*>(object.get()));
    if (!message.empty() || !exception->message) exception->message = System::String::FromUtf8(message);
    return exception;
}

Ref<System::Exception> CreateException(const Image* image, std::string_view nameSpace, std::string_view name,
                                       std::string_view message) {
    return image ? CreateException(image->ClassFromName(nameSpace, name), message) : nullptr;
}

namespace detail {

void ThrowNullReference() { throw Error<System::NullReferenceException>("The object reference is null."); }

void ThrowIndexOutOfRange(int64_t index, int64_t length) {
    throw Error<System::IndexOutOfRangeException>("Index " + std::to_string(index) + " is outside the bounds 0 to " +
                                                  std::to_string(length - 1) + ".");
}

void ThrowNegativeArrayLength(int64_t length) {
    throw Error<System::OverflowException>("An array cannot have the negative length " + std::to_string(length) + ".");
}

void ThrowInvalidCast(const Class* from, const Class* to) {
    throw Error<System::InvalidCastException>("An object of class " + (from ? from->FullName() : std::string("?")) +
                                              " is not a " + (to ? to->FullName() : std::string("?")) + ".");
}

}  // namespace detail

}  // namespace sr
