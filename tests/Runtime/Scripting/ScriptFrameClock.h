#pragma once
// Frames as script code sees them, in a process that loads no level: a new
// time manager and delayed-call manager in their slots, with the script
// clocks reading them, until Stop (or the clock's end) puts the former ones
// back.
class DelayedCallManager;
class Object;
class ScriptTimeSource;
class TimeManager;

namespace scriptingtest {

class ScriptFrameClock {
public:
    ScriptFrameClock() = default;
    ScriptFrameClock(const ScriptFrameClock&) = delete;
    ScriptFrameClock& operator=(const ScriptFrameClock&) = delete;
    ~ScriptFrameClock() { Stop(); }

    // Runs the two frames after a clock restart (the kept time and the
    // standard step) and one frame of the seconds: from then on a frame's
    // delta is the time the process clock moved on.
    void Start(double seconds);
    // One frame: the process clock moves on by the seconds, the frame clock
    // advances, the frame's delayed calls run (where yielded coroutines resume).
    void RunFrame(double seconds);
    // The end of the current frame, where coroutines waiting for it resume.
    void EndFrame();
    // Clears the delayed calls and restores the former managers and source;
    // the game objects whose coroutines they hold go first.
    void Stop();
    bool Running() const { return m_Time != nullptr; }

private:
    Object* m_SavedTime = nullptr;
    Object* m_SavedCalls = nullptr;
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    ScriptTimeSource* m_SavedSource = nullptr;
};

}  // namespace scriptingtest
