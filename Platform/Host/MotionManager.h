#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace host {

// A serial queue with a thread of its own: tasks run there one at a time, in
// the order they were added.
class OperationQueue {
public:
    using Task = std::function<void()>;
    OperationQueue();
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void addOperation(Task task);
    // Blocks until every task added so far has run.
    void waitUntilAllOperationsAreFinished();
    std::thread::id threadId() const { return m_Thread.get_id(); }

private:
    void run();
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<Task> m_Tasks;
    bool m_Busy = false;
    bool m_Stop = false;
    std::thread m_Thread;
};

struct AccelerometerData {
    double x = 0, y = 0, z = 0;  // g
    double timestamp = 0;        // seconds
};

// The device's motion manager. The host has an accelerometer, fed by the
// device's samples (the input script's "accel" lines); it has no gyroscope
// and no device motion, so their data stay absent.
class MotionManager {
public:
    using AccelerometerHandler = std::function<void(const AccelerometerData&)>;

    MotionManager();
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    bool isAccelerometerAvailable() const { return true; }
    bool isGyroAvailable() const { return false; }
    bool isDeviceMotionAvailable() const { return false; }

    double accelerometerUpdateInterval() const { return m_AccelerometerInterval; }
    void setAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval = seconds; }
    double gyroUpdateInterval() const { return m_GyroInterval; }
    void setGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    double deviceMotionUpdateInterval() const { return m_MotionInterval; }
    void setDeviceMotionUpdateInterval(double seconds) { m_MotionInterval = seconds; }

    // Each device sample runs the handler on the queue; the device's delivery
    // waits until it has run, so a scripted sample is stored before the
    // frame it belongs to.
    void startAccelerometerUpdates(OperationQueue* queue, AccelerometerHandler handler);
    void stopAccelerometerUpdates();
    bool isAccelerometerActive() const;
    // Unavailable here: starting them changes nothing.
    void startGyroUpdates() {}
    void stopGyroUpdates() {}
    void startDeviceMotionUpdates() {}
    void stopDeviceMotionUpdates() {}
    // Null without a gyroscope or device motion.
    const void* gyroData() const { return nullptr; }
    const void* deviceMotion() const { return nullptr; }

    // Live managers (tests).
    static int liveCount();

private:
    void deliver(float x, float y, float z, double timestamp);
    mutable std::mutex m_Mutex;
    OperationQueue* m_Queue = nullptr;
    AccelerometerHandler m_Handler;
    double m_AccelerometerInterval = 0;
    double m_GyroInterval = 0;
    double m_MotionInterval = 0;
};

}  // namespace host
