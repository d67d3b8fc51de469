#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the player core asks of the device's platform. The core never calls
// the platform itself: the application layer installs its implementation at
// start-up, and until then the built-in one answers as a bare process (the
// monotonic clock, no bundle, no user defaults, no network).
class PlayerPlatform {
public:
    virtual ~PlayerPlatform() = default;

    // Absolute time in platform units (the frame statistics' ticks).
    virtual uint64_t AbsoluteTime() = 0;

    virtual std::string BundlePath() = 0;
    // The first folder of the platform's search in the user domain for the
    // directory code (9 documents, 5 library, 13 caches), "~" expanded.
    virtual std::string UserDirectoryPath(int directoryCode) = 0;

    // The standard user defaults. A value that is not text reads as absent.
    virtual bool GetUserDefaultString(const std::string& key, std::string& value) = 0;
    virtual void SetUserDefaultString(const std::string& key, const std::string& value) = 0;
    virtual void SynchronizeUserDefaults() = 0;
    // A number stored under the key, with whether it was stored as an
    // integer width (a bool counts); false when the value is no number.
    virtual bool GetUserDefaultNumber(const std::string&, int64_t&, bool&) { return false; }
    virtual void SetUserDefaultInteger(const std::string&, int64_t) {}
    // A number stored as a float or double width; false for any other value.
    virtual bool GetUserDefaultReal(const std::string&, double&) { return false; }
    virtual void SetUserDefaultFloat(const std::string&, float) {}
    // Whether any value is stored under the key; removal of one, or of every
    // key the defaults report.
    virtual bool HasUserDefault(const std::string&) { return false; }
    virtual void RemoveUserDefault(const std::string&) {}
    virtual std::vector<std::string> UserDefaultKeys() { return {}; }
    // The user defaults' "AppleLanguages" texts, most preferred first.
    virtual std::vector<std::string> PreferredLanguages() = 0;

    virtual std::string SystemVersion() = 0;
    // The main bundle's Info.plist text under the key; false when absent.
    virtual bool GetInfoString(const std::string& key, std::string& value) = 0;

    struct Reachability {
        bool reachable = false;
        bool connectionRequired = false;
        bool viaCarrier = false;
    };
    // The reachability flags of the all-zero IPv4 address; false when they
    // cannot be read.
    virtual bool GetReachability(Reachability& flags) = 0;
    virtual int HardwareProcessorCount() = 0;

    virtual bool IsIdleTimerDisabled() = 0;
    virtual void SetIdleTimerDisabled(bool disabled) = 0;

    // Hands the URL to the system; nothing without a system to open it.
    virtual void OpenURL(const std::string&) {}
    // Plays a movie over the whole screen with the engine paused until it
    // ends; nothing without a movie player. The colour is r, g, b, a; the
    // control and scaling modes are the platform's, passed through.
    virtual void PlayFullScreenMovie(const std::string& /*path*/, const float* /*rgba*/, int /*controlMode*/,
                                     int /*scalingMode*/, bool /*cancelOnTouch*/) {}
};

// The installed services, or the built-in ones.
PlayerPlatform& GetPlayerPlatform();
// Null restores the built-in ones. The caller keeps ownership.
void SetPlayerPlatform(PlayerPlatform* services);
