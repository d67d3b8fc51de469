#include "Game/Showcase/SocialReport.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Time.h"

namespace Showcase {

namespace {

using namespace OrvanEngine;
using namespace OrvanEngine::SocialPlatforms;

void Report(const std::string& text) {
    Debug::Log(sr::Str(text + " (frame " + std::to_string(Time::get_frameCount()) + ")"));
}

const char* Word(bool value) { return value ? "true" : "false"; }

}  // namespace

void SocialReport::Start() {
    sr::Ref<SocialReport> self(this);
    Social::get_localUser()->Authenticate(
        BoolCallback::FromCallable([self](bool success) { self->OnAuthenticated(success); }));
}

void SocialReport::OnAuthenticated(bool success) {
    sr::Ref<LocalUser> user = Social::get_localUser();
    sr::Ref<Texture2D> image = user->get_image();
    const std::string size =
        image ? std::to_string(image->get_width()) + "x" + std::to_string(image->get_height()) : std::string("none");
    Report(std::string("Social authenticated: ") + Word(success) + " as " +
           (user->get_userName() ? user->get_userName()->ToUtf8() : std::string()) + " image " + size);
    if (!success) return;
    user->LoadFriends(BoolCallback::FromCallable([user](bool loaded) {
        const int32_t count = user->get_friends() ? user->get_friends()->Length() : 0;
        Report(std::string("Social friends: ") + Word(loaded) + " count " + std::to_string(count));
    }));
    Social::ReportScore(score, leaderboard, BoolCallback::FromCallable([](bool reported) {
        Report(std::string("Social score reported: ") + Word(reported));
    }));
}

}  // namespace Showcase
