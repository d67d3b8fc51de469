#pragma once
// The prompt scheduler's due check, as the navigator's start-up pop-ups ask
// it. Least form: nothing schedules a prompt yet, so none is due; `due`
// stands in until the scheduler is built.
namespace Game {

struct PromptScheduler {
    static bool IsDue() { return due; }
    static inline bool due = false;
};

}  // namespace Game
