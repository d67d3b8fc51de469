#include "Game/Framework/ImageProbes.h"

#include <string>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WWW.h"

namespace Game {

using namespace OrvanEngine;

namespace {

void ImageProbeLogLine(const std::string& text) { Debug::Log(sr::Str(text.c_str())); }

std::string ImageProbeFrame() { return " frame=" + std::to_string(Time::get_frameCount()); }

}  // namespace

void GameKeptSingleton::Awake() {
    Singleton<GameKeptSingleton>::Awake();
    Object::DontDestroyOnLoad(sr::Ref<Object>(get_gameObject()));
    ImageProbeLogLine("GameKeptSingleton Awake" + ImageProbeFrame());
}

void GameKeptSingleton::Update() {
    if (++updates == 3) Application::LoadLevel(1);
}

void GameSingletonReader::Start() {
    sr::Ref<GameKeptSingleton> kept = GameKeptSingleton::get_Instance();
    ImageProbeLogLine("GameSingletonReader instance=" + (kept == nullptr ? std::string("null") : kept->get_name()->ToUtf8()) +
            ImageProbeFrame());
}

void GameSpareProbe::Awake() { ImageProbeLogLine("GameSpareProbe Awake" + ImageProbeFrame()); }

uint32_t GameBuildProbe::HashOf(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

void GameBuildProbe::PrepareForBuild() { labelHash = int32_t(HashOf(label ? label->ToUtf8() : std::string())); }

void GameBuildProbe::Start() {
    ImageProbeLogLine("GameBuildProbe label=" + (label ? label->ToUtf8() : std::string("null")) +
            " labelHash=" + std::to_string(labelHash));
}

void GameResourceProbe::Start() {
    sr::Ref<Object> asset = Resources::Load(path);
    ImageProbeLogLine("GameResourceProbe loaded=" + (asset == nullptr ? std::string("null") : asset->get_name()->ToUtf8()));
    if (asset != nullptr) {
        sr::Ref<GameObject> copy = Object::As<GameObject>(Object::Instantiate(asset).get());
        if (copy == nullptr) {
            ImageProbeLogLine("GameResourceProbe copy=null");
        } else {
            sr::Ref<Transform> transform = copy->get_transform();
            ImageProbeLogLine("GameResourceProbe copy=" + copy->get_name()->ToUtf8() + " children=" +
                    std::to_string(transform->get_childCount()) + " distinct=" +
                    (copy.get() != asset.get() ? "true" : "false"));
        }
    }
    sr::Ref<sr::Array<sr::Ref<Object>>> all = Resources::ConvertObjects<Object>(Resources::LoadAll(folder));
    std::string names;
    for (int32_t i = 0; all && i < all->Length(); ++i)
        names += (i ? "," : "") + ((*all)[i] == nullptr ? std::string("null") : (*all)[i]->get_name()->ToUtf8());
    ImageProbeLogLine("GameResourceProbe all=[" + names + "]");
}

sr::Coro GameRawProbe::Start() {
    sr::Ref<WWW> download = WWW::New(sr::Str("file://") + Application::get_streamingAssetsPath() + sr::Str("/") + file);
    co_yield download;  // resumes in the frame after the download ends
    const sr::Ref<System::String> error = download->get_error();
    const bool failed = error != nullptr && error->get_Length() > 0;
    RunSummary::Set(sr::Str("raw ") + file, failed ? sr::Str("error: ") + error : download->get_text());
}

void GameClickProbe::Clicked(sr::Ref<GameObject> sender) {
    const sr::Ref<System::String> name = key != nullptr && key->get_Length() > 0 ? key : sr::Str("clicks");
    RunSummary::Add(name, 1);
    RunSummary::Append(name + sr::Str(" from"), sender != nullptr ? sender->get_name() : sr::Str("null"));
    ImageProbeLogLine("GameClickProbe " + name->ToUtf8() + ImageProbeFrame());
}

}  // namespace Game
