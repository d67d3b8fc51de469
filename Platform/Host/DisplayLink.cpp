#include "Platform/Host/DisplayLink.h"

#include "Platform/Host/RunLoop.h"

namespace host {

DisplayLink::DisplayLink(Target target) : m_Target(std::move(target)) {}

DisplayLink::~DisplayLink() { invalidate(); }

void DisplayLink::addToRunLoop(RunLoop& loop) {
    if (m_Invalid || m_Loop == &loop) return;
    if (m_Loop) m_Loop->removeDisplayLink(this);
    m_Loop = &loop;
    loop.addDisplayLink(this);
}

void DisplayLink::invalidate() {
    if (m_Loop) m_Loop->removeDisplayLink(this);
    m_Loop = nullptr;
    m_Invalid = true;
}

void DisplayLink::setFrameInterval(int interval) {
    if (interval < 1 || interval == m_Interval) return;
    m_Interval = interval;
    m_Ticks = 0;
}

bool DisplayLink::countRefresh() {
    if (m_Invalid) return false;
    if (m_Paused) {
        ++m_Dropped;
        return false;
    }
    ++m_Ticks;
    return m_Ticks % static_cast<uint64_t>(m_Interval) == 0;
}

void DisplayLink::fire(uint64_t timestamp, uint64_t duration) {
    if (m_Invalid) return;
    m_Timestamp = timestamp;
    m_Duration = duration;
    ++m_Fires;
    if (m_Target) m_Target(*this);
}

}  // namespace host
