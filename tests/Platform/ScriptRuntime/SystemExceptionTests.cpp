// The exceptions game code catches by class: each is a class of the core
// library with its own text, kept when no message is given.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "TestSupport.h"

namespace {

template<class T>
std::string ThrownText() {
    try {
        throw sr::Error<T>();
    } catch (const sr::Error<T>& error) {
        return error.Exception()->get_Message()->ToUtf8();
    }
}

TEST(SystemExceptions, EachHasItsClassBaseAndOwnText) {
    struct Case {
        const char* fullName;
        const sr::Class* base;
        std::string thrown;
        const char* text;
    };
    using namespace System;
    const Case cases[] = {
        {"System.Collections.Generic.KeyNotFoundException", SystemException::StaticClass(),
         ThrownText<Collections::Generic::KeyNotFoundException>(), "The given key was not present in the dictionary."},
        {"System.Reflection.TargetParameterCountException", Exception::StaticClass(),
         ThrownText<Reflection::TargetParameterCountException>(), "Parameter count mismatch."},
        {"System.Reflection.TargetInvocationException", Exception::StaticClass(),
         ThrownText<Reflection::TargetInvocationException>(), "Exception has been thrown by the target of an invocation."},
        {"System.ObjectDisposedException", InvalidOperationException::StaticClass(),
         ThrownText<ObjectDisposedException>(), "Cannot access a disposed object."},
        {"System.IO.IOException", SystemException::StaticClass(), ThrownText<IO::IOException>(), "I/O error occurred."},
        {"System.IO.FileNotFoundException", IO::IOException::StaticClass(), ThrownText<IO::FileNotFoundException>(),
         "Unable to find the specified file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        const sr::Class* klass = sr::FindClassByName(c.fullName);
        ASSERT_NE(klass, nullptr);
        EXPECT_EQ(klass->Parent(), c.base);
        EXPECT_EQ(c.thrown, c.text);
        // Made by reflection without a message, it has the same text; with
        // one, the message.
        EXPECT_EQ(sr::CreateException(klass, "")->get_Message()->ToUtf8(), c.text);
        EXPECT_EQ(sr::CreateException(klass, "gone")->get_Message()->ToUtf8(), "gone");
    }
}

TEST(SystemExceptions, AreCaughtByTheirOwnClassAndTheirBases) {
    try {
        throw sr::Error<System::IO::FileNotFoundException>("level.txt");
    } catch (const sr::Error<System::IO::IOException>& error) {
        EXPECT_STREQ(error.what(), "System.IO.FileNotFoundException: level.txt");
    }
    EXPECT_THROW(throw sr::Error<System::ObjectDisposedException>(), sr::Error<System::InvalidOperationException>);
}

}  // namespace
