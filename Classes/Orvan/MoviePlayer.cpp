#include "Classes/Orvan/MoviePlayer.h"

#include "Classes/OrvanAppController.h"
#include "Classes/Orvan/SystemVersionFlags.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/Player/PlayerPause.h"

namespace {

bool s_IsPlaying = false;
MoviePlayerContext* s_CurrentContext = nullptr;
// The context the shell's own entry started; released once it finished.
std::unique_ptr<MoviePlayerContext> s_ShellContext;

host::View* RootView() {
    OrvanAppController* controller = OrvanAppController::Shared();
    return controller ? controller->rootView() : nullptr;
}

}  // namespace

MovieHolderView::MovieHolderView(host::View* movieView, bool cancelOnTouch)
    : m_MovieView(movieView), m_CancelOnTouch(cancelOnTouch) {
    setName("MovieHolderView");
    host::View* root = RootView();
    const host::Rect frame = root ? root->bounds() : host::Rect{};
    setFrame(frame);
    if (m_MovieView) {
        m_MovieView->setFrame(frame);
        addSubview(m_MovieView);
    }
}

MovieHolderView::~MovieHolderView() = default;

void MovieHolderView::touchesEnded(const host::TouchSet&, const host::TouchEvent&) {
    MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext();
    if (context && m_CancelOnTouch) context->finish();
}

MoviePlayerContext::MoviePlayerContext(const std::string& url, ColorRGBAf backgroundColor, int64_t movieControlMode,
                                       int64_t scalingMode, bool cancelOnTouch)
    : m_MovieControlMode(movieControlMode), m_BackgroundColor(backgroundColor), m_ScalingMode(scalingMode),
      m_CancelOnTouch(cancelOnTouch), m_Alive(std::make_shared<bool>(true)) {
    s_IsPlaying = true;
    s_CurrentContext = this;
    PlayerSetPause(kPlayerPaused);
    std::weak_ptr<bool> alive = m_Alive;
    host::RunLoop::main().postAfter(0, [this, alive, url] {
        if (alive.lock()) actuallyStartTheMovie(url);
    });
}

MoviePlayerContext::~MoviePlayerContext() {
    *m_Alive = false;
    if (m_MovieHolderView) finish();
    stopObserving();
    if (s_CurrentContext == this) s_CurrentContext = nullptr;
}

bool MoviePlayerContext::isPlaying() { return s_IsPlaying; }
MoviePlayerContext* MoviePlayerContext::currentPlayingContext() { return s_CurrentContext; }

void MoviePlayerContext::actuallyStartTheMovie(const std::string& url) {
    // Stopped before its start: showing the movie now would cover the game
    // with nothing left to take it away.
    if (m_Finished) return;
    m_MoviePlayer = host::MoviePlayer::create(url);
    if (!m_MoviePlayer) {
        // Waiting here would leave the engine paused for good: nothing else
        // ever finishes a movie that never started.
        host::HostLog("MoviePlayer: cannot play the movie at %s", url.c_str());
        finish();
        return;
    }
    m_MoviePlayer->setBackgroundColor(m_BackgroundColor.r, m_BackgroundColor.g, m_BackgroundColor.b,
                                      m_BackgroundColor.a);
    m_MoviePlayer->prepareToPlay();
    m_MoviePlayer->setControlStyle(m_MovieControlMode);
    m_MoviePlayer->setScalingMode(m_ScalingMode);

    host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
    std::weak_ptr<bool> alive = m_Alive;
    auto onFinish = [this, alive](const host::Notification&) {
        if (alive.lock()) moviePlayBackDidFinish();
    };
    m_Observers[0] = center.addObserver(host::kMoviePlaybackDidFinishNotification, onFinish, m_MoviePlayer.get());
    m_Observers[1] = center.addObserver(host::kMovieDidExitFullscreenNotification, onFinish, m_MoviePlayer.get());
    if (GetSystemVersionFlags().atLeast6_0)
        m_Observers[2] = center.addObserver(host::kAudioSessionRouteChangeNotification,
                                            [this, alive](const host::Notification&) {
                                                if (alive.lock()) audioRouteChanged();
                                            });

    m_MovieHolderView = std::make_unique<MovieHolderView>(&m_MoviePlayer->view(), m_CancelOnTouch);
    if (host::View* root = RootView()) root->addSubview(m_MovieHolderView.get());
    m_MoviePlayer->play();
}

void MoviePlayerContext::moviePlayBackDidFinish() {
    finish();
    bool hidden = false;
    if (const host::Value* value = host::Bundle::main().objectForInfoDictionaryKey("UIStatusBarHidden"))
        hidden = value->boolValue();
    if (host::Application* app = host::Application::shared()) app->setStatusBarHidden(hidden);
}

void MoviePlayerContext::audioRouteChanged() {
    if (m_MoviePlayer) m_MoviePlayer->play();
}

void MoviePlayerContext::stopObserving() {
    for (host::NotificationCenter::Token& token : m_Observers) {
        if (token) host::NotificationCenter::defaultCenter().remove(token);
        token = 0;
    }
}

void MoviePlayerContext::finish() {
    m_Finished = true;
    if (s_CurrentContext == this) s_CurrentContext = nullptr;
    if (m_MoviePlayer) {
        m_MoviePlayer->pause();
        m_MoviePlayer->stop();
        stopObserving();
    }
    if (m_MovieHolderView) {
        m_MovieHolderView->removeFromSuperview();
        // A touch on the holder may be what finishes: it goes on the next turn.
        host::RunLoop::main().post([view = m_MovieHolderView.release()] { delete view; });
    }
    PlayerSetPause(kPlayerRunning);
    s_IsPlaying = false;
    if (s_ShellContext.get() == this) {
        // finish runs inside this context's own handlers: let go of it on the
        // next turn.
        host::RunLoop::main().post([context = s_ShellContext.release()] { delete context; });
    }
}

void StopCurrentMovie() {
    if (MoviePlayerContext* context = MoviePlayerContext::currentPlayingContext()) context->stop();
}

void PlayFullScreenMovie(const std::string& path, ColorRGBAf backgroundColor, int64_t movieControlMode,
                         int64_t scalingMode, bool cancelOnTouch) {
    std::string url = path;
    if (url.find("://") == std::string::npos && url.rfind("file:", 0) != 0) {
        const std::string& bundle = host::Bundle::main().bundlePath();
        url = host::FileURLFromPath(!path.empty() && path[0] == '/' ? path : bundle + "/Data/Raw/" + path);
    }
    if (s_ShellContext) s_ShellContext->finish();
    s_ShellContext = std::make_unique<MoviePlayerContext>(url, backgroundColor, movieControlMode, scalingMode,
                                                          cancelOnTouch);
}
