#include "Game/Menus/RemoteConfigProbe.h"

#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Popups/RewardServices.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Utilities/ConfigParser.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/WWW.h"

namespace Game {

namespace {

constexpr std::string_view kProbeAddresses[RemoteConfigProbe::kAddressCount] = {
    "https://config.example.com/probe/1.txt", "https://config.example.com/probe/2.txt",
    "https://config.example.com/probe/3.txt", "https://config.example.com/probe/4.txt",
    "https://config.example.com/probe/5.txt", "https://config.example.com/probe/6.txt",
    "https://config.example.com/probe/7.txt", "https://config.example.com/probe/8.txt",
    "https://config.example.com/probe/9.txt"};

}  // namespace

sr::Array<RemoteConfigProbe::StringRef>& RemoteConfigProbe::get_Addresses() {
    if (addresses.get() == nullptr) {
        addresses = sr::Array<StringRef>::New(kAddressCount);
        for (int32_t i = 0; i < kAddressCount; ++i) (*addresses)[i] = sr::Str(kProbeAddresses[i]);
    }
    return *addresses;
}

void RemoteConfigProbe::Start() {
    const sr::Array<StringRef>& at = get_Addresses();
    StartCoroutine(Fetch(at[0]));
    StartCoroutine(Fetch(at[1]));
    StartCoroutine(FetchPair(at[2], at[3]));
    StartCoroutine(FetchPair(at[4], at[5]));
    StartCoroutine(Fetch(at[6]));
    StartCoroutine(Fetch(at[7]));
    StartCoroutine(Fetch(at[8]));
}

sr::Coro RemoteConfigProbe::Fetch(StringRef address) {
    const sr::Ref<OrvanEngine::WWW> download = OrvanEngine::WWW::New(address);
    co_yield download;
    if (download->get_error().get() == nullptr) {
        ConfigParser::Parse(download->get_text());
        ++parsed;
    }
}

sr::Coro RemoteConfigProbe::FetchPair(StringRef first, StringRef second) {
    co_yield StartCoroutine(Fetch(first));
    co_yield StartCoroutine(Fetch(second));
}

}  // namespace Game
