#pragma once
// Game classes over frames: a script frame clock, the update pass and the
// URL events of downloads delivered on the test's thread once a frame.
#include "tests/Game/GameTestSupport.h"
#include "tests/Runtime/Scripting/ScriptFrameClock.h"

namespace gametest {

class GameFrameTest : public GameTest {
protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override;
    void TearDown() override;
    // One frame: the URL events that arrived, the clocks and the frame's
    // delayed calls (where coroutines resume and destroyed objects go), then
    // the update pass.
    void Frame(double seconds = kFrame);
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until the condition holds, at most maxFrames; false if it never did.
    template<class Done>
    bool FramesUntil(Done done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }

    scriptingtest::ScriptFrameClock clock;
};

}  // namespace gametest
