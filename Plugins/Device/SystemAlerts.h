#pragma once

#include <string>
#include <vector>

// The system's alerts as the headless host shows them: kept in order for
// the tests and the log to read. Main thread.
struct SystemAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // the cancel button first
};

class SystemAlerts {
public:
    static SystemAlerts& shared();
    void show(SystemAlert alert);
    const std::vector<SystemAlert>& shown() const { return m_Shown; }
    void clear() { m_Shown.clear(); }

private:
    std::vector<SystemAlert> m_Shown;
};
