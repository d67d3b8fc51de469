#include "Platform/Host/Device.h"

#include <sys/random.h>

#include <cctype>
#include <cstdio>
#include <random>

#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Host/ViewController.h"

namespace host {
namespace {

constexpr const char* kDefaultName = "Host Device";
constexpr const char* kSystemName = "Host OS";
constexpr const char* kDefaultVersion = "9.0";
constexpr const char* kDefaultModel = "iPhone7,2";
constexpr const char* kDefaultLocale = "en_US";

}  // namespace

Device::Device()
    : m_Name(kDefaultName), m_SystemVersion(kDefaultVersion), m_Model(kDefaultModel), m_LocaleIdentifier(kDefaultLocale) {}

Device& Device::current() {
    static Device device;
    return device;
}

std::string Device::name() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Name;
}

std::string Device::systemName() const { return kSystemName; }

std::string Device::systemVersion() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SystemVersion;
}

std::string Device::model() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Model;
}

std::string Device::localeIdentifier() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LocaleIdentifier;
}

void Device::setName(std::string name) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Name = std::move(name);
}

void Device::setSystemVersion(std::string version) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SystemVersion = std::move(version);
}

void Device::setModel(std::string model) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Model = std::move(model);
}

void Device::setLocaleIdentifier(std::string identifier) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LocaleIdentifier = std::move(identifier);
}

std::string Device::identifierForVendor() {
    UserDefaults& defaults = UserDefaults::standard();
    Value stored = defaults.objectForKey(kVendorIdentifierKey);
    if (stored.isString() && !stored.stringValue().empty()) return stored.stringValue();
    std::string id = MakeUUIDString();
    defaults.setString(kVendorIdentifierKey, id);
    return id;
}

UserInterfaceIdiom Device::userInterfaceIdiom() const {
    return model().rfind("iPad", 0) == 0 ? UserInterfaceIdiom::Pad : UserInterfaceIdiom::Phone;
}

int Device::orientation() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Orientation;
}

void Device::setOrientation(int orientation) {
    bool post;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (orientation == m_Orientation) return;
        m_Orientation = orientation;
        post = m_Generating;
    }
    if (post) NotificationCenter::defaultCenter().post(kDeviceOrientationDidChangeNotification, this);
    ViewController::attemptRotationToDeviceOrientation();
}

bool Device::isGeneratingDeviceOrientationNotifications() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Generating;
}

void Device::beginGeneratingDeviceOrientationNotifications() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Generating = true;
}

void Device::endGeneratingDeviceOrientationNotifications() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Generating = false;
}

void Device::setAccelerometerHandler(AccelerometerHandler handler) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Accelerometer = std::move(handler);
}

void Device::deliverAcceleration(float x, float y, float z, double timestamp) {
    AccelerometerHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        handler = m_Accelerometer;
    }
    if (handler) handler(x, y, z, timestamp);
}

void Device::reset() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Name = kDefaultName;
    m_SystemVersion = kDefaultVersion;
    m_Model = kDefaultModel;
    m_LocaleIdentifier = kDefaultLocale;
    m_Orientation = kDeviceOrientationPortrait;
    m_Generating = false;
    m_Accelerometer = nullptr;
}

int CompareNumericVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        unsigned long long x = 0, y = 0;
        while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]))) x = x * 10 + (a[i++] - '0');
        while (j < b.size() && std::isdigit(static_cast<unsigned char>(b[j]))) y = y * 10 + (b[j++] - '0');
        if (x != y) return x < y ? -1 : 1;
        // Skip the separator (or any non-digit) before the next part.
        if (i < a.size()) ++i;
        if (j < b.size()) ++j;
    }
    return 0;
}

std::string MakeUUIDString() {
    unsigned char b[16];
    if (getrandom(b, sizeof(b), 0) != static_cast<ssize_t>(sizeof(b))) {
        std::random_device rd;
        for (unsigned char& c : b) c = static_cast<unsigned char>(rd());
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

}  // namespace host
