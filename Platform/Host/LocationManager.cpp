#include "Platform/Host/LocationManager.h"

namespace host {

LocationManager& LocationManager::shared() {
    static LocationManager manager;
    return manager;
}

void LocationManager::deliverLocation(const Location& location) {
    const Location previous = m_Last;
    const bool hadLocation = m_HasLocation;
    m_Last = location;
    m_HasLocation = true;
    if (m_Delegate) m_Delegate->didUpdateToLocation(location, hadLocation ? &previous : nullptr);
}

void LocationManager::deliverHeading(const Heading& heading) {
    if (m_Delegate) m_Delegate->didUpdateHeading(heading);
}

void LocationManager::deliverFailure(const char* error) {
    if (m_Delegate) m_Delegate->didFail(error);
}

void LocationManager::reset() { *this = LocationManager(); }

}  // namespace host
