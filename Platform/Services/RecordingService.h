#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace services {

// A recording fake of the gameplay-video recording and sharing service: a
// recorder that is idle, recording or paused, the metadata attached to the
// recording under way, the recordings finished (each with the metadata it
// had when it stopped) and whether the device can record at all, which it
// reports once initialised. An operation the state does not allow (a pause
// while idle, a start while recording) changes nothing; every operation is
// kept in calls() in order.
class RecordingService {
public:
    enum class State { Idle, Recording, Paused };

    struct Recording {
        std::map<std::string, std::string> metadata;
    };

    static RecordingService& Shared();

    // Called with the availability once Initialise has run.
    void SetAvailabilityListener(std::function<void(bool)> listener) { m_Listener = std::move(listener); }
    void SetAvailable(bool value) { m_Available = value; }
    bool IsAvailable() const { return m_Available; }

    void Initialise();
    bool IsInitialised() const { return m_Initialised; }
    void Start();
    void Pause();
    void Resume();
    void Stop();
    void SetMetadata(const std::string& key, const std::string& value);
    void ShowSharing();

    State state() const { return m_State; }
    const std::map<std::string, std::string>& metadata() const { return m_Metadata; }
    const std::vector<Recording>& recordings() const { return m_Recordings; }
    const std::vector<std::string>& calls() const { return m_Calls; }
    void Reset();

private:
    std::function<void(bool)> m_Listener;
    bool m_Available = true;
    bool m_Initialised = false;
    State m_State = State::Idle;
    std::map<std::string, std::string> m_Metadata;
    std::vector<Recording> m_Recordings;
    std::vector<std::string> m_Calls;
};

}  // namespace services
