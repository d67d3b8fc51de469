#pragma once
#include <string_view>

#include "Platform/ScriptRuntime/Exception.h"

// The core library's exceptions that carry a text of their own: an
// exception of exactly that class made without a message (sr::New,
// Error<T>(), by reflection) holds it. Code that throws or catches them
// includes this header.

#define SR_DETAIL_EXCEPTION_TEXT(NS, NAME, BASE, TEXT)                                \
    class NAME : public BASE {                                                        \
        SR_CLASS_IN(NS, NAME, BASE);                                                  \
                                                                                      \
    public:                                                                           \
        static constexpr const char* kDefaultMessage = TEXT;                          \
        void Construct() override {                                                   \
            BASE::Construct();                                                        \
            if (GetClass() == StaticClass()) message = ::System::String::FromUtf8(kDefaultMessage); \
        }                                                                             \
    }

namespace System {

SR_DETAIL_EXCEPTION_TEXT("System", ObjectDisposedException, InvalidOperationException,
                         "Cannot access a disposed object.");

namespace Collections::Generic {
SR_DETAIL_EXCEPTION_TEXT("System.Collections.Generic", KeyNotFoundException, SystemException,
                         "The given key was not present in the dictionary.");
}

namespace Reflection {
SR_DETAIL_EXCEPTION_TEXT("System.Reflection", TargetParameterCountException, Exception, "Parameter count mismatch.");
SR_DETAIL_EXCEPTION_TEXT("System.Reflection", TargetInvocationException, Exception,
                         "Exception has been thrown by the target of an invocation.");
}  // namespace Reflection

namespace IO {
SR_DETAIL_EXCEPTION_TEXT("System.IO", IOException, SystemException, "I/O error occurred.");
SR_DETAIL_EXCEPTION_TEXT("System.IO", FileNotFoundException, IOException, "Unable to find the specified file.");
SR_DETAIL_EXCEPTION_TEXT("System.IO", DirectoryNotFoundException, IOException,
                         "Attempted to access a path that is not on the disk.");
}  // namespace IO

}  // namespace System

#undef SR_DETAIL_EXCEPTION_TEXT

namespace sr::detail {

// Error<T>() of these classes keeps the class's text; a given message
// replaces it.
#define SR_DETAIL_EXCEPTION_DEFAULT(T)                                                       \
    template<>                                                                               \
    inline Ref<System::Exception> NewException<T>(std::string_view message) {                \
        Ref<T> exception = New<T>();                                                         \
        if (!message.empty()) exception->message = System::String::FromUtf8(message);        \
        return exception;                                                                    \
    }
SR_DETAIL_EXCEPTION_DEFAULT(System::ObjectDisposedException)
SR_DETAIL_EXCEPTION_DEFAULT(System::Collections::Generic::KeyNotFoundException)
SR_DETAIL_EXCEPTION_DEFAULT(System::Reflection::TargetParameterCountException)
SR_DETAIL_EXCEPTION_DEFAULT(System::Reflection::TargetInvocationException)
SR_DETAIL_EXCEPTION_DEFAULT(System::IO::IOException)
SR_DETAIL_EXCEPTION_DEFAULT(System::IO::FileNotFoundException)
SR_DETAIL_EXCEPTION_DEFAULT(System::IO::DirectoryNotFoundException)
#undef SR_DETAIL_EXCEPTION_DEFAULT

}  // namespace sr::detail
