#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Platform/ScriptRuntime/String.h"

namespace sr {
template<class T>
class Error;
}

namespace System {

// The core library's exceptions. Script code throws them as sr::Error<T>.
class Exception : public Object {
    SR_CLASS_IN("System", Exception, Object);

public:
    SR_FIELD(sr::Ref<String>, message);
    SR_FIELD(sr::Ref<String>, stackTrace);
    SR_FIELD(sr::Ref<Exception>, innerException);

    // The shadow stack when the exception was first thrown, innermost first.
    const std::vector<sr::FrameInfo>& Frames() const { return m_Frames; }
    std::string MessageUtf8() const { return sr::ToUtf8(message.get()); }

    // The generic error code every exception starts with; classes of their
    // own replace it in their constructors.
    static constexpr int32_t kGenericHResult = static_cast<int32_t>(0x80131500u);

private:
    SR_PRIVATE_FIELD(int32_t, hresult) = kGenericHResult;

public:
    sr::Ref<String> get_Message() const { return message ? message : String::Empty(); }
    sr::Ref<String> get_StackTrace() const { return stackTrace; }
    sr::Ref<Exception> get_InnerException() const { return innerException; }
    int32_t get_HResult() const { return hresult; }
    SR_METHOD(get_Message);
    SR_METHOD(get_StackTrace);
    SR_METHOD(get_InnerException);
    SR_METHOD(get_HResult);

    // "Class: message", then the stack text on the following lines.
    sr::Ref<String> ToString() const override;

protected:
    void SetHResult(int32_t value) { hresult = value; }

private:
    friend class sr::Error<Exception>;
    std::vector<sr::FrameInfo> m_Frames;
};

#define SR_DETAIL_EXCEPTION(NS, NAME, BASE) \
    class NAME : public BASE {              \
        SR_CLASS_IN(NS, NAME, BASE);        \
    }

SR_DETAIL_EXCEPTION("System", SystemException, Exception);
SR_DETAIL_EXCEPTION("System", NullReferenceException, SystemException);
SR_DETAIL_EXCEPTION("System", ArgumentException, SystemException);
SR_DETAIL_EXCEPTION("System", ArgumentNullException, ArgumentException);
SR_DETAIL_EXCEPTION("System", ArgumentOutOfRangeException, ArgumentException);
SR_DETAIL_EXCEPTION("System", IndexOutOfRangeException, SystemException);
SR_DETAIL_EXCEPTION("System", InvalidCastException, SystemException);
SR_DETAIL_EXCEPTION("System", InvalidOperationException, SystemException);
SR_DETAIL_EXCEPTION("System", NotSupportedException, SystemException);
SR_DETAIL_EXCEPTION("System", NotImplementedException, SystemException);
SR_DETAIL_EXCEPTION("System", ArithmeticException, SystemException);
SR_DETAIL_EXCEPTION("System", OverflowException, ArithmeticException);
SR_DETAIL_EXCEPTION("System", DivideByZeroException, ArithmeticException);
SR_DETAIL_EXCEPTION("System", OutOfMemoryException, SystemException);
SR_DETAIL_EXCEPTION("System", MissingMethodException, SystemException);
SR_DETAIL_EXCEPTION("System", FormatException, SystemException);

namespace Security {
SR_DETAIL_EXCEPTION("System.Security", SecurityException, SystemException);
}

#undef SR_DETAIL_EXCEPTION

}  // namespace System

namespace sr {

// A script exception as a C++ exception. Error<T> derives from the Error of
// T's base exception class, so catching Error<ArgumentException> also
// catches Error<ArgumentNullException>, and Error<System::Exception> catches
// every script exception.
template<>
class Error<System::Exception> : public std::exception {
public:
    explicit Error(std::string_view message = {});
    explicit Error(Ref<System::Exception> exception);

    System::Exception* Exception() const noexcept { return m_Exception.get(); }
    // "Class: message".
    const char* what() const noexcept override { return m_What.c_str(); }

protected:
    struct Wrap {};
    Error(Ref<System::Exception> exception, Wrap);

private:
    Ref<System::Exception> m_Exception;
    std::string m_What;
};

using ScriptError = Error<System::Exception>;

namespace detail {
template<class T>
Ref<System::Exception> NewException(std::string_view message) {
    Ref<T> exception = New<T>();
    exception->message = System::String::FromUtf8(message);
    return exception;
}
}  // namespace detail

template<class T>
class Error : public Error<typename T::Super> {
    static_assert(std::is_base_of_v<System::Exception, T>, "script exceptions derive from System::Exception");
    using Base = Error<typename T::Super>;

public:
    explicit Error(std::string_view message = {}) : Base(detail::NewException<T>(message), typename Base::Wrap{}) {}
    explicit Error(Ref<T> exception) : Base(Ref<System::Exception>(std::move(exception)), typename Base::Wrap{}) {}

    T* Exception() const noexcept { return static_cast<T*>(Base::Exception()); }

protected:
    Error(Ref<System::Exception> exception, typename Base::Wrap w) : Base(std::move(exception), w) {}
};

namespace detail {
template<class T>
[[noreturn]] void RaiseAs(System::Object* exception) {
    throw Error<T>(Ref<T>(static_cast<T*>(exception)));
}
}  // namespace detail

// Throws the exception object as the Error of its own class.
[[noreturn]] void Raise(System::Exception* exception);
// A new exception of that class with that message: allocation, the
// parameterless constructor, then the message. Null when klass is not an
// exception class or cannot be made.
Ref<System::Exception> CreateException(const Class* klass, std::string_view message);
// The same by namespace and class name in an image.
Ref<System::Exception> CreateException(const Image* image, std::string_view nameSpace, std::string_view name,
                                       std::string_view message);

}  // namespace sr
