#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Host/NotificationCenter.h"

struct OrvanDisplaySurfaceBase;
struct RenderingSurfaceParams;

// The application life-cycle notices a plugin may take. A listener says
// which it answers; only those are subscribed.
class LifeCycleListener {
public:
    enum Method : uint32_t {
        kDidFinishLaunching = 1 << 0,
        kDidBecomeActive = 1 << 1,
        kWillResignActive = 1 << 2,
        kDidEnterBackground = 1 << 3,
        kWillEnterForeground = 1 << 4,
        kWillTerminate = 1 << 5,
    };
    virtual ~LifeCycleListener() = default;
    virtual uint32_t answeredLifeCycleMethods() const { return 0; }
    virtual void didFinishLaunching(const host::Notification&) {}
    virtual void didBecomeActive(const host::Notification&) {}
    virtual void willResignActive(const host::Notification&) {}
    virtual void didEnterBackground(const host::Notification&) {}
    virtual void willEnterForeground(const host::Notification&) {}
    virtual void willTerminate(const host::Notification&) {}
};

// What a native rendering plugin hears about the main display's surface: its
// first existence, the moments around its recreation (the parameters may be
// changed before), orientation changes and the resolved frame. Methods a
// delegate does not override do nothing. Main thread.
class RenderPluginDelegate : public LifeCycleListener {
public:
    RenderPluginDelegate() = default;
    RenderPluginDelegate(const RenderPluginDelegate&) = delete;
    RenderPluginDelegate& operator=(const RenderPluginDelegate&) = delete;
    // Leaves the notifications it was subscribed to.
    ~RenderPluginDelegate() override;

    // Stores the surface (not owned) and subscribes the life-cycle methods
    // the delegate answers, once however often it is called.
    virtual void mainDisplayInited(OrvanDisplaySurfaceBase* surface);
    virtual void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void onAfterMainDisplaySurfaceRecreate() {}
    virtual void onOrientationChange(int) {}
    virtual void onFrameResolved() {}
    // Named requests of the surface code a delegate may answer (none by
    // default); perform gives the result, or null.
    virtual bool respondsToSelector(const char* /*selector*/) const { return false; }
    virtual void* performSelector(const char* /*selector*/, void* /*argument*/) { return nullptr; }

    OrvanDisplaySurfaceBase* mainDisplaySurface() const { return m_MainDisplaySurface; }

private:
    void unsubscribe();
    OrvanDisplaySurfaceBase* m_MainDisplaySurface = nullptr;
    std::vector<host::NotificationCenter::Token> m_Subscriptions;
};

// Fans every event out to its delegates in order (not owned).
class RenderPluginArrayDelegate : public RenderPluginDelegate {
public:
    const std::vector<RenderPluginDelegate*>& delegateArray() const { return m_Delegates; }
    void setDelegateArray(std::vector<RenderPluginDelegate*> delegates) { m_Delegates = std::move(delegates); }

    void mainDisplayInited(OrvanDisplaySurfaceBase* surface) override;
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void onAfterMainDisplaySurfaceRecreate() override;
    void onOrientationChange(int orientation) override;
    void onFrameResolved() override;

private:
    std::vector<RenderPluginDelegate*> m_Delegates;
};

// The application controller's render delegate; null when none.
RenderPluginDelegate* GetRenderDelegate();
void SetRenderDelegate(RenderPluginDelegate* delegate);
