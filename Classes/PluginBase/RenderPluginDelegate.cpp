#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Platform/Host/Application.h"

namespace {
RenderPluginDelegate* s_RenderDelegate = nullptr;
}

RenderPluginDelegate::~RenderPluginDelegate() { unsubscribe(); }

void RenderPluginDelegate::unsubscribe() {
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    for (host::NotificationCenter::Token token : m_Subscriptions) center.remove(token);
    m_Subscriptions.clear();
}

void RenderPluginDelegate::mainDisplayInited(OrvanDisplaySurfaceBase* surface) {
    m_MainDisplaySurface = surface;
    unsubscribe();
    using Handler = void (LifeCycleListener::*)(const host::Notification&);
    struct Pair {
        uint32_t method;
        const char* notification;
        Handler handler;
    };
    static const Pair kPairs[] = {
        {kDidFinishLaunching, host::kApplicationDidFinishLaunchingNotification, &LifeCycleListener::didFinishLaunching},
        {kDidBecomeActive, host::kApplicationDidBecomeActiveNotification, &LifeCycleListener::didBecomeActive},
        {kWillResignActive, host::kApplicationWillResignActiveNotification, &LifeCycleListener::willResignActive},
        {kDidEnterBackground, host::kApplicationDidEnterBackgroundNotification, &LifeCycleListener::didEnterBackground},
        {kWillEnterForeground, host::kApplicationWillEnterForegroundNotification,
         &LifeCycleListener::willEnterForeground},
        {kWillTerminate, host::kApplicationWillTerminateNotification, &LifeCycleListener::willTerminate},
    };
    const uint32_t answered = answeredLifeCycleMethods();
    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    for (const Pair& pair : kPairs)
        if (answered & pair.method)
            m_Subscriptions.push_back(center.addObserver(
                pair.notification, [this, handler = pair.handler](const host::Notification& n) { (this->*handler)(n); }));
}

void RenderPluginArrayDelegate::mainDisplayInited(OrvanDisplaySurfaceBase* surface) {
    RenderPluginDelegate::mainDisplayInited(surface);
    for (RenderPluginDelegate* d : m_Delegates)
        if (d) d->mainDisplayInited(surface);
}

void RenderPluginArrayDelegate::onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) {
    for (RenderPluginDelegate* d : m_Delegates)
        if (d) d->onBeforeMainDisplaySurfaceRecreate(params);
}

void RenderPluginArrayDelegate::onAfterMainDisplaySurfaceRecreate() {
    for (RenderPluginDelegate* d : m_Delegates)
        if (d) d->onAfterMainDisplaySurfaceRecreate();
}

void RenderPluginArrayDelegate::onOrientationChange(int orientation) {
    for (RenderPluginDelegate* d : m_Delegates)
        if (d) d->onOrientationChange(orientation);
}

void RenderPluginArrayDelegate::onFrameResolved() {
    for (RenderPluginDelegate* d : m_Delegates)
        if (d) d->onFrameResolved();
}

RenderPluginDelegate* GetRenderDelegate() { return s_RenderDelegate; }
void SetRenderDelegate(RenderPluginDelegate* delegate) { s_RenderDelegate = delegate; }
