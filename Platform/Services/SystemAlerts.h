#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

// The system's alerts as the headless host shows them: kept in order for
// the tests and the log to read, each with what a tap on one of its buttons
// does (the index counts from the cancel button, 0). Main thread.
struct SystemAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // the cancel button first
    std::function<void(int button)> onTap;  // none: a tap only closes it
};

class SystemAlerts {
public:
    static SystemAlerts& shared();
    void show(SystemAlert alert);
    const std::vector<SystemAlert>& shown() const { return m_Shown; }
    // The player taps the button of the alert (by its place in shown());
    // false when there is no such alert or button.
    bool tap(size_t alert, int button);
    // A scripted player's tap (an input line alert-button N): the button of
    // the newest alert not yet answered, which it closes.
    bool tapTop(int button);
    void clear() {
        m_Shown.clear();
        m_Answered = 0;
    }

private:
    std::vector<SystemAlert> m_Shown;
    size_t m_Answered = 0;  // the alerts before this one are closed
};

}  // namespace services
