#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

TEST(Domain, TheRootDomainIsMadeOnceAndOpensRegisteredImages) {
    sr::Domain* d = sr::GetDomain();
    EXPECT_EQ(d->Name(), "test root");
    EXPECT_EQ(sr::CreateRootDomain("renamed"), d);
    EXPECT_EQ(d->Name(), "renamed");
    sr::CreateRootDomain("test root");
    const sr::Assembly* engine = d->OpenAssembly("OrvanEngine.dll");
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(sr::AssemblyGetImage(engine), sr::FindImage("OrvanEngine"));
    EXPECT_EQ(d->OpenAssembly("Missing.dll"), nullptr);
    EXPECT_EQ(d->OpenAssembly(""), nullptr);
    EXPECT_EQ(d->OpenAssembly("corlib.dll")->image, sr::GetCorlibImage());
}

TEST(Domain, UnhandledExceptionsReachEveryHandlerWithTheTerminatingFlag) {
    sr::Domain* d = sr::GetDomain();
    std::vector<std::pair<System::Object*, bool>> seen;
    auto failing = sr::UnhandledExceptionHandler::FromCallable(
        [](sr::Ref<System::Object>, sr::Ref<System::UnhandledExceptionEventArgs>) {
            throw sr::Error<System::InvalidOperationException>("a handler failing");
        });
    auto recording = sr::UnhandledExceptionHandler::FromCallable(
        [&](sr::Ref<System::Object>, sr::Ref<System::UnhandledExceptionEventArgs> e) {
            seen.emplace_back(e->get_ExceptionObject().get(), e->get_IsTerminating());
        });
    d->AddUnhandledExceptionHandler(failing);
    d->AddUnhandledExceptionHandler(recording);
    sr::Ref<System::Exception> error = sr::CreateException(System::ArgumentException::StaticClass(), "lost");
    d->RaiseUnhandledException(error.get(), false);
    d->RaiseUnhandledException(error.get(), true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(static_cast<System::Object*>(error.get()), false));
    EXPECT_TRUE(seen[1].second);
    d->RemoveUnhandledExceptionHandler(recording);
    d->RemoveUnhandledExceptionHandler(failing);
    d->RaiseUnhandledException(error.get(), false);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Domain, StartUpSettingsAreKept) {
    sr::SetUnhandledExceptionPolicy(0);
    sr::SetCommandLine({""});
    sr::SetFolders("Data/Managed", "Data/Managed");
    EXPECT_EQ(sr::GetUnhandledExceptionPolicy(), 0);
    EXPECT_EQ(sr::GetCommandLine(), std::vector<std::string>{""});
    EXPECT_EQ(sr::GetConfigurationFolder(), "Data/Managed");
    EXPECT_EQ(sr::GetDataFolder(), "Data/Managed");
}

}  // namespace
