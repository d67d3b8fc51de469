#include "Classes/Orvan/VideoPlayer.h"

#include <cstdio>
#include <cstring>

#include "Classes/Orvan/SystemVersionFlags.h"
#include "Classes/Orvan/VideoTextureCache.h"
#include "Platform/Host/RunLoop.h"

namespace {

bool s_AudioRouteChanged = false;

void ReportError(const std::string& description, const char* category) {
    std::printf("[%s]Error: %s\n", category, description.c_str());
    std::fflush(stdout);
}

}  // namespace

VideoPlayer::VideoPlayer()
    : m_Duration(host::MediaTime::zero()), m_CurTime(host::MediaTime::zero()),
      m_CurFrameTimestamp(host::MediaTime::zero()), m_LastFrameTimestamp(host::MediaTime::zero()),
      m_Alive(std::make_shared<bool>(true)) {}

VideoPlayer::~VideoPlayer() {
    *m_Alive = false;
    unloadPlayer();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url) { return host::IsFileURL(url); }

bool VideoPlayer::audioRouteChangedFlag() { return s_AudioRouteChanged; }
void VideoPlayer::resetAudioRouteFlagForTesting() { s_AudioRouteChanged = false; }

void VideoPlayer::reportErrorWithString(const char* error, const char* category) {
    ReportError(error ? error : "", category);
}

bool VideoPlayer::loadVideo(const std::string& url) {
    std::shared_ptr<host::MediaAsset> asset = host::MediaAsset::create(url);
    if (!asset) return false;
    std::weak_ptr<bool> alive = m_Alive;
    // The completion stands for the platform's loading thread: the rest runs
    // on the main queue.
    asset->loadValuesAsynchronously({"tracks", "playable"}, [this, alive, asset] {
        host::RunLoop::main().post([this, alive, asset] {
            if (alive.lock()) prepareAsset(asset);
        });
    });
    return true;
}

void VideoPlayer::prepareAsset(const std::shared_ptr<host::MediaAsset>& asset) {
    for (const char* key : {"tracks", "playable"}) {
        std::string error;
        if (asset->statusOfValue(key, &error) == host::MediaAsset::kFailed) {
            ReportError(error, "prepareAsset");
            return;
        }
    }
    if (!asset->isPlayable()) {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    if (m_PlayerItem) {
        m_PlayerItem->removeStatusObserver();
        m_PlayerItem.reset();
    }
    m_PlayerItem = host::MediaPlayerItem::create(asset);
    std::weak_ptr<bool> alive = m_Alive;
    m_PlayerItem->observeStatus([this, alive](host::MediaPlayerItem::Status status) {
        if (alive.lock()) itemStatusChanged(status);
    });

    if (!m_Player) {
        m_Player = std::make_unique<host::MediaPlayer>(m_PlayerItem);
        m_Player->setEndHandler([this, alive] {
            if (alive.lock()) playerItemDidReachEnd();
        });
        m_Player->observeCurrentItem([this, alive](const std::shared_ptr<host::MediaPlayerItem>& item) {
            if (alive.lock()) currentItemChanged(item);
        });
        m_Player->setAllowsExternalPlayback(false);
        if (GetSystemVersionFlags().atLeast6_0 && !m_RouteObserver)
            m_RouteObserver = host::NotificationCenter::defaultCenter().addObserver(
                host::kAudioSessionRouteChangeNotification, [](const host::Notification&) { s_AudioRouteChanged = true; });
    }
    if (m_Player->currentItem() != m_PlayerItem) m_Player->replaceCurrentItem(m_PlayerItem);
    else m_Player->seekToTime(host::MediaTime::zero());
}

void VideoPlayer::currentItemChanged(const std::shared_ptr<host::MediaPlayerItem>& item) {
    if (!item) return;
    m_ItemReady = true;
    if (m_AssetReady) {
        m_PlayerReady = true;
        if (m_Delegate) m_Delegate->onPlayerReady();
    }
}

void VideoPlayer::itemStatusChanged(host::MediaPlayerItem::Status status) {
    if (status == host::MediaPlayerItem::kStatusFailed) {
        ReportError(m_PlayerItem ? m_PlayerItem->error() : std::string(), "prepareAsset");
    } else if (status == host::MediaPlayerItem::kStatusReadyToPlay) {
        const std::shared_ptr<host::MediaAsset>& asset = m_PlayerItem->asset();
        if (asset->hasVideoTrack()) m_VideoSize = host::Size{double(asset->naturalWidth()), double(asset->naturalHeight())};
        m_Duration = m_PlayerItem->duration();
        m_AssetReady = true;
        if (m_ItemReady) {
            m_PlayerReady = true;
            if (m_Delegate) m_Delegate->onPlayerReady();
        }
    }
}

bool VideoPlayer::play(VideoPlayerView* view) {
    if (!m_PlayerReady) return false;
    if (view) view->setPlayer(m_Player.get());
    else prepareReader();
    m_CurFrameTimestamp = m_LastFrameTimestamp = host::MediaTime::zero();
    m_Player->play();
    return true;
}

void VideoPlayer::prepareReader() {
    if (!m_PlayerReady) return;
    cleanupAssetReader();
    const std::shared_ptr<host::MediaAsset>& asset = m_PlayerItem->asset();
    if (!host::IsFileURL(asset->url())) {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return;
    }
    std::string error;
    m_Reader = host::AssetReader::create(asset, &error);
    if (!m_Reader) {
        // The platform reports the error and goes on with no reader; every
        // step below then has nothing to add to.
        ReportError(error, "prepareReader");
        return;
    }
    m_Reader->setTimeRange(host::MediaTime::zero(), m_Duration);
    m_VideoOut = std::make_unique<host::AssetReaderTrackOutput>(asset, host::AssetReaderTrackOutput::kPixelFormatBGRA);
    if (m_Reader->canAddOutput(*m_VideoOut)) {
        m_Reader->addOutput(m_VideoOut.get());
        if (m_Reader->startReading()) {
            cleanupCVTextureCache();
            CMVideoSampling_Initialize(&m_VideoSampling);
        } else {
            ReportError(m_Reader->error(), "prepareReader");
        }
    } else {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
    }
}

bool VideoPlayer::isPlaying() const { return m_PlayerReady && m_Player && m_Player->rate() != 0.0f; }

void VideoPlayer::pause() {
    if (m_PlayerReady && m_Player->rate() != 0.0f) m_Player->pause();
}

void VideoPlayer::resume() {
    if (m_PlayerReady && m_Player->rate() == 0.0f) m_Player->play();
}

void VideoPlayer::seekTo(float seconds) { seekToTimestamp(host::MediaTime::fromSeconds(seconds, 1)); }

void VideoPlayer::seekToTimestamp(host::MediaTime time) {
    if (m_Player) m_Player->seekToTime(time);
    m_CurFrameTimestamp = m_LastFrameTimestamp = time;
}

void VideoPlayer::releaseSampleBuffer() {
    if (m_CmSampleBuffer) ReleasePixelBuffer(m_CmSampleBuffer);
    m_CmSampleBuffer = nullptr;
}

intptr_t VideoPlayer::curFrameTexture() {
    if (!m_Reader) return 0;
    intptr_t result = CMVideoSampling_LastSampledTexture(&m_VideoSampling);
    const host::MediaTime now = m_Player ? m_Player->currentTime() : host::MediaTime::zero();
    if (s_AudioRouteChanged && m_Player && m_Player->rate() == 0.0f) m_Player->setRate(1.0f);
    if (now == m_CurTime || m_Reader->status() != host::AssetReader::kReading) return result;

    m_CurTime = now;
    while (m_Reader->status() == host::AssetReader::kReading &&
           host::CompareMediaTimes(m_CurFrameTimestamp, m_CurTime) <= 0) {
        releaseSampleBuffer();
        std::unique_ptr<host::VideoSample> sample = m_VideoOut->copyNextSampleBuffer();
        if (!sample) {
            cleanupCVTextureCache();
            return 0;
        }
        m_CmSampleBuffer = CreateCachePixelBuffer(sample->width, sample->height);
        if (uint8_t* pixels = GetPixelBufferBytes(m_CmSampleBuffer))
            std::memcpy(pixels, sample->bgra.data(), sample->bgra.size());
        m_CurFrameTimestamp = sample->presentationTime;
    }
    if (host::CompareMediaTimes(m_LastFrameTimestamp, m_CurFrameTimestamp) >= 0) return result;

    m_LastFrameTimestamp = m_CurFrameTimestamp;
    const VideoSampleBuffer buffer{m_CmSampleBuffer};
    int width = 0, height = 0;
    result = CMVideoSampling_SampleBuffer(&m_VideoSampling, &buffer, &width, &height);
    m_VideoSize = host::Size{double(width), double(height)};
    return result;
}

bool VideoPlayer::setAudioVolume(float volume) {
    if (!m_PlayerReady) return false;
    // One input parameter per audio track; our files have none, so the mix
    // holds only the volume.
    m_PlayerItem->setAudioMixVolume(volume);
    return true;
}

float VideoPlayer::durationSeconds() const { return m_Duration.isValid() ? float(m_Duration.seconds()) : 0.0f; }

void VideoPlayer::playerItemDidReachEnd() {
    if (m_Delegate) m_Delegate->onPlayerDidFinishPlayingVideo();
}

void VideoPlayer::unloadPlayer() {
    cleanupCVTextureCache();
    cleanupAssetReader();
    cleanupPlayer();
    m_VideoSize = host::Size{};
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = host::MediaTime::zero();
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}

void VideoPlayer::cleanupCVTextureCache() {
    releaseSampleBuffer();
    CMVideoSampling_Uninitialize(&m_VideoSampling);
}

void VideoPlayer::cleanupAssetReader() {
    if (m_Reader) m_Reader->cancelReading();
    m_Reader.reset();
    m_VideoOut.reset();
}

void VideoPlayer::cleanupPlayer() {
    if (m_Player) {
        if (m_RouteObserver) host::NotificationCenter::defaultCenter().remove(m_RouteObserver);
        m_RouteObserver = 0;
        if (m_PlayerItem) m_PlayerItem->removeStatusObserver();
        m_Player->removeCurrentItemObserver();
        m_Player->pause();
        m_Player.reset();
    }
    if (m_PlayerItem) {
        m_PlayerItem->removeStatusObserver();
        m_PlayerItem.reset();
    }
}
