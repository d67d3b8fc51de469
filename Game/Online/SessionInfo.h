#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The device, session and install identifiers. The device id comes from the
// platform's vendor identifier, asked at start and again once a second
// until it is given; DeviceIdReady goes out when it is known. Until then
// the placeholder stands in for it.
class SessionInfo : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SessionInfo, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_STATIC_FIELD(StringRef, deviceId);

    static StringRef GetDeviceId();
    // A new id on every call: the device id, the local date and time, the
    // real time since start, the platform and the language, upper-cased.
    static StringRef GetSessionId();
    // The stored install id, else a new one (not stored).
    static StringRef GetInstallId();

    static constexpr float kRetrySeconds = 1.f;

private:
    SR_METHOD(Start);
    SR_METHOD(RetryRoutine);
    void Start();
    sr::Coro RetryRoutine();
    // Reads the vendor identifier; true (and DeviceIdReady sent) once known.
    static bool TryReadDeviceId();
};

}  // namespace Game
