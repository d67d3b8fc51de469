#include "Platform/Services/RecordingService.h"

namespace services {

RecordingService& RecordingService::Shared() {
    static RecordingService service;
    return service;
}

void RecordingService::Initialise() {
    m_Calls.push_back("initialise");
    m_Initialised = true;
    if (m_Listener) m_Listener(m_Available);
}

void RecordingService::Start() {
    m_Calls.push_back("start");
    if (!m_Initialised || !m_Available || m_State != State::Idle) return;
    m_State = State::Recording;
    m_Metadata.clear();
}

void RecordingService::Pause() {
    m_Calls.push_back("pause");
    if (m_State == State::Recording) m_State = State::Paused;
}

void RecordingService::Resume() {
    m_Calls.push_back("resume");
    if (m_State == State::Paused) m_State = State::Recording;
}

// A paused recording ends as it is.
void RecordingService::Stop() {
    m_Calls.push_back("stop");
    if (m_State == State::Idle) return;
    m_Recordings.push_back({m_Metadata});
    m_Metadata.clear();
    m_State = State::Idle;
}

void RecordingService::SetMetadata(const std::string& key, const std::string& value) {
    m_Calls.push_back("metadata " + key + "=" + value);
    if (m_State != State::Idle) m_Metadata[key] = value;
}

void RecordingService::ShowSharing() { m_Calls.push_back("sharing"); }

void RecordingService::Reset() { *this = RecordingService(); }

}  // namespace services
