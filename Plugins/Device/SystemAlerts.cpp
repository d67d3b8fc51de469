#include "Plugins/Device/SystemAlerts.h"

#include <utility>

#include "Platform/Host/HostLog.h"

SystemAlerts& SystemAlerts::shared() {
    static SystemAlerts alerts;
    return alerts;
}

void SystemAlerts::show(SystemAlert alert) {
    host::HostLog("Alert \"%s\": %s", alert.title.c_str(), alert.message.c_str());
    m_Shown.push_back(std::move(alert));
}
