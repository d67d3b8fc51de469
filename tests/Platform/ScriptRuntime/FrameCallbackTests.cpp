// The kits' once-a-frame callbacks: order, replacement, and callbacks that
// take themselves or others out, or add others, while the pass runs.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/FrameCallbacks.h"

namespace framecallbacks {

std::string s_Log;

void First();
void Second();
void Third();
void Fourth();

void First() { s_Log += "1"; }
void Second() { s_Log += "2"; }
void Third() { s_Log += "3"; }
void Fourth() { s_Log += "4"; }

void SecondLeaves() {
    s_Log += "2";
    sr::SetFrameCallback("FrameCallbackTests.B", nullptr);
}
void SecondRemovesFirstAndThird() {
    s_Log += "2";
    sr::SetFrameCallback("FrameCallbackTests.A", nullptr);
    sr::SetFrameCallback("FrameCallbackTests.C", nullptr);
}
void SecondAddsFourth() {
    s_Log += "2";
    sr::SetFrameCallback("FrameCallbackTests.D", &Fourth);
}
void SecondLeavesAndComesBack() {
    s_Log += "2";
    sr::SetFrameCallback("FrameCallbackTests.B", nullptr);
    sr::SetFrameCallback("FrameCallbackTests.B", &Second);
}

class FrameCallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Log.clear();
        sr::SetFrameCallback("FrameCallbackTests.A", &First);
        sr::SetFrameCallback("FrameCallbackTests.B", &Second);
        sr::SetFrameCallback("FrameCallbackTests.C", &Third);
    }
    void TearDown() override {
        for (const char* owner : {"FrameCallbackTests.A", "FrameCallbackTests.B", "FrameCallbackTests.C",
                                  "FrameCallbackTests.D"})
            sr::SetFrameCallback(owner, nullptr);
    }
    static std::string Pass() {
        s_Log.clear();
        sr::RunFrameCallbacks();
        return s_Log;
    }
};

TEST_F(FrameCallbackTest, RunInRegistrationOrderAndReplaceKeepsThePlace) {
    EXPECT_EQ(Pass(), "123");
    sr::SetFrameCallback("FrameCallbackTests.A", &Fourth);
    sr::SetFrameCallback("FrameCallbackTests.B", nullptr);
    EXPECT_EQ(Pass(), "43");
}

TEST_F(FrameCallbackTest, ChangesMadeDuringThePass) {
    struct Case {
        const char* name;
        sr::FrameCallback second;
        const char* firstPass;
        const char* secondPass;
    };
    const Case cases[] = {
        // The entry after one that takes itself out still runs in that pass.
        {"leaves", &SecondLeaves, "123", "13"},
        // Entries taken out later in the pass do not run in it.
        {"removes others", &SecondRemovesFirstAndThird, "12", "2"},
        // One added during the pass runs in that same pass, after the others.
        {"adds", &SecondAddsFourth, "1234", "1234"},
        // Taken out and put back in the same pass: it keeps its place.
        {"leaves and comes back", &SecondLeavesAndComesBack, "123", "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        sr::SetFrameCallback("FrameCallbackTests.B", c.second);
        EXPECT_EQ(Pass(), c.firstPass);
        EXPECT_EQ(Pass(), c.secondPass);
    }
}

}  // namespace framecallbacks
