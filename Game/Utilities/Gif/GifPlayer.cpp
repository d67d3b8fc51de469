#include "Game/Utilities/Gif/GifPlayer.h"

#include <memory>
#include <string>
#include <vector>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WWW.h"

using namespace OrvanEngine;

namespace Game {

namespace {

void Log(int32_t level, const std::string& text) { Debug::Internal_Log(level, System::String::FromUtf8(text), nullptr); }

bool Empty(const sr::Ref<System::String>& text) { return !text || text->ToUtf8().empty(); }

// Releases a web request when the load ends, however it ends.
struct RequestRelease {
    sr::Ref<WWW> request;
    ~RequestRelease() {
        if (!request) return;
        try {
            request->Dispose();
        } catch (const sr::ScriptError&) {
        }
    }
};

}  // namespace

sr::Ref<System::String> GifPlayer::AddressOf(const sr::Ref<System::String>& name) {
    if (Empty(name)) return nullptr;
    const std::string text = name->ToUtf8();
    if (text.rfind(kWebPrefix, 0) == 0) return name;
    const bool rooted = text.front() == '/' || text.front() == '\\' || (text.size() > 1 && text[1] == ':');
    if (rooted) return nullptr;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of("/\\", start);
        if (text.substr(start, end == std::string::npos ? std::string::npos : end - start) == "..") return nullptr;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::string root = std::string(kFileScheme) + Application::get_streamingAssetsPath()->ToUtf8();
    return System::String::FromUtf8(root + "/" + text);
}

void GifPlayer::Construct() {
    ScriptBehaviour::Construct();
    frames = GifFrameList::New();
}

void GifPlayer::Start() {
    if (targetRenderer == nullptr) targetRenderer = get_renderer();
    if (loadOnStart) StartCoroutine(Load(fileName, true));
}

void GifPlayer::Update() {
    if (spinWhileLoading && loading) get_transform()->Rotate(0.f, 0.f, 30.f * Time::get_deltaTime(), Space::Self);
}

sr::Coro GifPlayer::Load(sr::Ref<System::String> name, bool autoPlay) {
    if (Empty(name)) {
        Log(Debug::kErrorLevel, "GifPlayer: no file name to load.");
        co_return;
    }
    const sr::Ref<System::String> address = AddressOf(name);
    if (!address) {
        Log(Debug::kErrorLevel, "GifPlayer: loading failed: " + name->ToUtf8() +
                                    " is not a name inside the streaming assets.");
        co_return;
    }
    loading = true;
    RequestRelease release{WWW::New(address)};
    co_yield release.request;
    if (!Empty(release.request->get_error())) {
        Log(Debug::kErrorLevel, "GifPlayer: loading failed: " + release.request->get_error()->ToUtf8());
        co_return;
    }
    std::vector<sr::Ref<Texture2D>> replaced;
    if (frames) {
        for (const GifFrame& frame : *frames) replaced.push_back(frame.texture);
        frames->Clear();
    }
    const GifBytes bytes = release.request->get_bytes();
    if (decodeAcrossFrames) {
        sr::Ref<GifPlayer> self(this);
        co_yield StartCoroutine(TextureTools::DecodeToFramesRoutine(
            sr::Ref<ScriptBehaviour>(self), bytes,
            [self, autoPlay](sr::Ref<GifFrameList> list, int32_t loops, int32_t w, int32_t h) {
                self->frames = std::move(list);
                self->OnFramesLoaded(loops, w, h, autoPlay);
            },
            filterMode, wrapMode, debugLog));
    } else {
        int32_t loops = -1, w = 0, h = 0;
        frames = TextureTools::DecodeToFrames(bytes, loops, w, h, filterMode, wrapMode, debugLog);
        OnFramesLoaded(loops, w, h, autoPlay);
    }
    ReleaseReplaced(replaced);
}

void GifPlayer::ReleaseReplaced(const std::vector<sr::Ref<Texture2D>>& replaced) {
    for (const sr::Ref<Texture2D>& texture : replaced)
        if (texture != nullptr) Object::Destroy(sr::Ref<Object>(texture));
}

void GifPlayer::OnFramesLoaded(int32_t loops, int32_t pictureWidth, int32_t pictureHeight, bool play) {
    loading = false;
    loopCount = loops;
    width = pictureWidth;
    height = pictureHeight;
    state = GifPlayerState::Ready;
    if (spinWhileLoading) get_transform()->set_localEulerAngles(Vector3(0.f, 0.f, 0.f));
    if (play) StartCoroutine(PlayRoutine());
}

sr::Coro GifPlayer::PlayRoutine() {
    if (state != GifPlayerState::Ready) {
        Log(Debug::kWarningLevel, "GifPlayer: not ready to play.");
        co_return;
    }
    if (targetRenderer == nullptr || !frames || frames->Count() == 0) {
        Log(Debug::kErrorLevel, "GifPlayer: nothing to play.");
        co_return;
    }
    state = GifPlayerState::Playing;
    int32_t passes = 0;
    const sr::Ref<GifFrameList> playing = frames;
    for (;;) {
        for (const GifFrame& frame : *playing) {
            targetRenderer->get_material()->SetTexture(sr::Str("_MainTex"), sr::Ref<Texture>(frame.texture));
            const float changeTime = Time::get_time() + frame.delaySeconds;
            while (changeTime > Time::get_time()) co_yield nullptr;
            while (paused) co_yield nullptr;
        }
        if (loopCount > 0 && ++passes >= loopCount) co_return;
    }
}

void GifPlayer::Play() {
    if (state != GifPlayerState::Ready) {
        Log(Debug::kWarningLevel, "GifPlayer: not ready to play.");
        return;
    }
    StopAllCoroutines();
    StartCoroutine(PlayRoutine());
}

void GifPlayer::Stop() {
    if (debugLog && state != GifPlayerState::Playing && state != GifPlayerState::Paused) {
        Log(Debug::kLogLevel, "GifPlayer: cannot stop, not playing.");
        return;
    }
    StopAllCoroutines();
    state = GifPlayerState::Ready;
}

void GifPlayer::Pause() {
    if (debugLog && state != GifPlayerState::Playing) {
        Log(Debug::kLogLevel, "GifPlayer: cannot pause, not playing.");
        return;
    }
    paused = true;
    state = GifPlayerState::Paused;
}

void GifPlayer::Resume() {
    if (debugLog && state != GifPlayerState::Paused) {
        Log(Debug::kLogLevel, "GifPlayer: cannot resume, not paused.");
        return;
    }
    paused = false;
    state = GifPlayerState::Playing;
}

}  // namespace Game
