#include "Platform/Services/SystemAlerts.h"

#include <utility>

#include "Platform/Host/HostLog.h"

namespace services {

SystemAlerts& SystemAlerts::shared() {
    static SystemAlerts alerts;
    return alerts;
}

void SystemAlerts::show(SystemAlert alert) {
    host::HostLog("Alert \"%s\": %s", alert.title.c_str(), alert.message.c_str());
    m_Shown.push_back(std::move(alert));
}

bool SystemAlerts::tapTop(int button) {
    if (m_Answered >= m_Shown.size()) return false;
    const size_t top = m_Shown.size() - 1;
    if (button < 0 || static_cast<size_t>(button) >= m_Shown[top].buttons.size()) return false;
    host::HostLog("Alert \"%s\": \"%s\" tapped", m_Shown[top].title.c_str(), m_Shown[top].buttons[size_t(button)].c_str());
    m_Answered = m_Shown.size();
    return tap(top, button);
}

bool SystemAlerts::tap(size_t alert, int button) {
    if (alert >= m_Shown.size() || button < 0 || static_cast<size_t>(button) >= m_Shown[alert].buttons.size())
        return false;
    // Copied first: what the tap does may show another alert.
    std::function<void(int)> onTap = m_Shown[alert].onTap;
    if (onTap) onTap(button);
    return true;
}

}  // namespace services
