#include "Classes/AppTouches.h"

#include <vector>

#include "Classes/OrvanAppController.h"
#include "Classes/UI/OrvanView.h"
#include "Platform/Host/Device.h"
#include "Platform/Host/View.h"
#include "Runtime/Player/TouchInput.h"

namespace {

const host::Touch& AsTouch(const void* touch) { return *static_cast<const host::Touch*>(touch); }

Vector2f ToVector(host::Point p) { return Vector2f(float(p.x), float(p.y)); }

class HostTouchPlatform final : public TouchPlatform {
public:
    const void* GetView(const void* touch) override { return AsTouch(touch).view; }
    int GetPhase(const void* touch) override { return int(AsTouch(touch).phase); }
    double GetTimestamp(const void* touch) override { return AsTouch(touch).timestamp; }
    int GetTapCount(const void* touch) override { return AsTouch(touch).tapCount; }
    Vector2f GetLocationInView(const void* touch, const void* view) override {
        return ToVector(AsTouch(touch).locationInView(static_cast<const host::View*>(view)));
    }
    Vector2f GetPreviousLocationInView(const void* touch, const void* view) override {
        return ToVector(AsTouch(touch).previousLocationInView(static_cast<const host::View*>(view)));
    }
    Vector2f GetViewSize(const void* view) override {
        if (!view) return Vector2f(1.0f, 1.0f);
        const host::Size size = static_cast<const host::View*>(view)->bounds().size;
        return Vector2f(float(size.width), float(size.height));
    }
    const void* GetMainEngineView() override {
        const OrvanAppController* controller = OrvanAppController::Shared();
        return controller ? static_cast<const host::View*>(controller->engineView()) : nullptr;
    }
    int GetDeviceOrientation() override {
        host::Device& device = host::Device::current();
        if (!device.isGeneratingDeviceOrientationNotifications()) device.beginGeneratingDeviceOrientationNotifications();
        return device.orientation();
    }
    void StopDeviceOrientationNotifications() override {
        host::Device& device = host::Device::current();
        if (device.isGeneratingDeviceOrientationNotifications()) device.endGeneratingDeviceOrientationNotifications();
    }
};

void Forward(const host::TouchSet& touches, const host::TouchEvent& event) {
    std::vector<const void*> batch(touches.begin(), touches.end());
    std::vector<const void*> all(event.allTouches.begin(), event.allTouches.end());
    ProcessTouchEvents(batch.data(), batch.size(), all.data(), all.size());
}

}  // namespace

void OrvanView::touchesBegan(const host::TouchSet& touches, const host::TouchEvent& event) {
    AppTouchesBegan(touches, event);
}
void OrvanView::touchesMoved(const host::TouchSet& touches, const host::TouchEvent& event) {
    AppTouchesMoved(touches, event);
}
void OrvanView::touchesEnded(const host::TouchSet& touches, const host::TouchEvent& event) {
    AppTouchesEnded(touches, event);
}
void OrvanView::touchesCancelled(const host::TouchSet& touches, const host::TouchEvent& event) {
    AppTouchesCancelled(touches, event);
}

void AppTouchesBegan(const host::TouchSet& touches, const host::TouchEvent& event) { Forward(touches, event); }
void AppTouchesMoved(const host::TouchSet& touches, const host::TouchEvent& event) { Forward(touches, event); }
void AppTouchesEnded(const host::TouchSet& touches, const host::TouchEvent& event) { Forward(touches, event); }
void AppTouchesCancelled(const host::TouchSet& touches, const host::TouchEvent& event) { Forward(touches, event); }

void InstallHostTouchPlatform() {
    static HostTouchPlatform platform;
    SetTouchPlatform(&platform);
}
