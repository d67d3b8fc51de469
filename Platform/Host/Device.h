#pragma once
#include <functional>
#include <mutex>
#include <string>

namespace host {

// Device orientations: 0 unknown, 1 portrait, 2 portrait upside down,
// 3 landscape left, 4 landscape right, 5 face up, 6 face down. 1 to 4 turn
// the interface to the interface orientation of the same number.
enum DeviceOrientation : int {
    kDeviceOrientationUnknown = 0,
    kDeviceOrientationPortrait = 1,
    kDeviceOrientationPortraitUpsideDown = 2,
    kDeviceOrientationLandscapeLeft = 3,
    kDeviceOrientationLandscapeRight = 4,
    kDeviceOrientationFaceUp = 5,
    kDeviceOrientationFaceDown = 6,
};

enum class UserInterfaceIdiom : int { Phone = 0, Pad = 1 };

inline constexpr const char* kDeviceOrientationDidChangeNotification = "DeviceOrientationDidChangeNotification";

// The facts of the device the host pretends to be.
class Device {
public:
    static Device& current();

    std::string name() const;
    std::string systemName() const;
    std::string systemVersion() const;
    std::string model() const;  // hardware model name, e.g. "iPhone7,2"
    // The region format the device is set to, as language and country
    // ("en_US", "de_DE"); apart from the preferred languages, as on a phone
    // whose language and region are two settings.
    std::string localeIdentifier() const;
    void setName(std::string name);
    void setSystemVersion(std::string version);
    void setModel(std::string model);
    void setLocaleIdentifier(std::string identifier);

    // A random UUID text made once per installation and kept in the standard
    // user defaults (written with their next synchronize).
    std::string identifierForVendor();

    // Pad for models whose name begins with "iPad", else Phone.
    UserInterfaceIdiom userInterfaceIdiom() const;

    int orientation() const;
    // Posts kDeviceOrientationDidChangeNotification (object: the device) while
    // orientation notifications are being generated, then lets the key window
    // follow; the value is kept either way.
    void setOrientation(int orientation);
    bool isGeneratingDeviceOrientationNotifications() const;
    void beginGeneratingDeviceOrientationNotifications();
    void endGeneratingDeviceOrientationNotifications();

    // The accelerometer: samples in g, timestamp in seconds.
    using AccelerometerHandler = std::function<void(float x, float y, float z, double timestamp)>;
    void setAccelerometerHandler(AccelerometerHandler handler);
    void deliverAcceleration(float x, float y, float z, double timestamp);

    // Back to the defaults (tests).
    void reset();

    static constexpr const char* kVendorIdentifierKey = "HostIdentifierForVendor";

private:
    Device();
    mutable std::mutex m_Mutex;
    std::string m_Name;
    std::string m_SystemVersion;
    std::string m_Model;
    std::string m_LocaleIdentifier;
    int m_Orientation = kDeviceOrientationPortrait;
    bool m_Generating = false;
    AccelerometerHandler m_Accelerometer;
};

// Compares dotted version texts number by number ("9.0" > "8.10" > "8.2");
// missing parts count as 0. Returns -1, 0 or 1.
int CompareNumericVersions(const std::string& a, const std::string& b);

// A random version-4 UUID in upper-case hexadecimal, 8-4-4-4-12.
std::string MakeUUIDString();

}  // namespace host
