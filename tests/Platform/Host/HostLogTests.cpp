#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/HostLog.h"

TEST(HostLog, OneLinePerCallOnStandardError) {
    testing::internal::CaptureStderr();
    host::HostLog("-> registered script modules %p\n", static_cast<void*>(nullptr));
    host::HostLog("%s %d", "plain", 7);
    host::HostLog("%s", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "-> registered script modules (nil)\nplain 7\n\n");
}

TEST(HostLog, AssertionHandlerReportsAndReturns) {
    std::vector<std::string> lines;
    host::SetHostLogSink([&](const std::string& l) { lines.push_back(l); });
    host::HandleAssertionFailure("-[Controller start:]", nullptr, "Classes/Controller", 142, "called twice");
    EXPECT_EQ(lines, (std::vector<std::string>{"*** Assertion failure in -[Controller start:], "
                                               "Classes/Controller:142: called twice"}));

    std::vector<host::AssertionFailure> caught;
    int object = 0;
    host::SetAssertionHandler([&](const host::AssertionFailure& f) { caught.push_back(f); });
    host::HandleAssertionFailure("m", &object, "f", 3, nullptr);
    host::SetAssertionHandler(nullptr);
    host::SetHostLogSink(nullptr);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].object, &object);
    EXPECT_EQ(caught[0].line, 3);
    EXPECT_EQ(caught[0].text, "");
    EXPECT_EQ(lines.size(), 1u);
}
