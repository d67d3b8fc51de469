#pragma once

namespace host {

struct Location {
    double timestamp = 0;  // seconds since 1970
    double latitude = 0, longitude = 0, altitude = 0;
    double horizontalAccuracy = 0, verticalAccuracy = 0;
};

struct Heading {
    double magneticHeading = 0, trueHeading = 0;  // degrees
    double x = 0, y = 0, z = 0;                   // raw geomagnetism
    double timestamp = 0;
};

class LocationManagerDelegate {
public:
    virtual void didUpdateToLocation(const Location& newLocation, const Location* oldLocation) = 0;
    virtual void didUpdateHeading(const Heading& heading) = 0;
    virtual bool shouldDisplayHeadingCalibration() = 0;
    virtual void didFail(const char* error) = 0;

protected:
    ~LocationManagerDelegate() = default;
};

// The device's location service: the input script's "location" and
// "heading" lines reach its delegate (not owned), if there is one.
class LocationManager {
public:
    static LocationManager& shared();
    LocationManagerDelegate* delegate() const { return m_Delegate; }
    void setDelegate(LocationManagerDelegate* delegate) { m_Delegate = delegate; }
    double desiredAccuracy() const { return m_DesiredAccuracy; }
    void setDesiredAccuracy(double metres) { m_DesiredAccuracy = metres; }
    double distanceFilter() const { return m_DistanceFilter; }
    void setDistanceFilter(double metres) { m_DistanceFilter = metres; }

    void deliverLocation(const Location& location);
    void deliverHeading(const Heading& heading);
    void deliverFailure(const char* error);
    void reset();

    static constexpr double kAccuracyKilometer = 1000.0;

private:
    LocationManagerDelegate* m_Delegate = nullptr;
    double m_DesiredAccuracy = kAccuracyKilometer;
    double m_DistanceFilter = 500.0;
    bool m_HasLocation = false;
    Location m_Last;
};

}  // namespace host
