#include "Runtime/Scripting/GameCenter/GameCenterBridge.h"

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/GameCenter/GameCenter.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/SocialPlatforms/GameCenterPlatform.h"

namespace {

namespace GC = OrvanEngine::SocialPlatforms::GameCenter;

constexpr const char* kAssembly = "OrvanEngine.dll";
constexpr const char* kNameSpace = "OrvanEngine.SocialPlatforms.GameCenter";
constexpr int kPlaceholderSize = 76;
constexpr int kAwakeFromCode = 4;

sr::Ref<System::String> Text(const GcText& text) {
    return text.present ? sr::Str(text.text) : sr::Ref<System::String>();
}

std::string Utf8(System::String* s) { return s ? s->ToUtf8() : std::string(); }

sr::Ref<OrvanEngine::Texture2D> Wrapper(GcImage image) {
    if (!image) return nullptr;
    return sr::Ref<OrvanEngine::Texture2D>(
        static_cast<OrvanEngine::Texture2D*>(GetOrCreateScriptingWrapper(static_cast<Texture2D*>(image))));
}

GC::GcScoreData ScoreData(const GcScoreRecord& r) {
    GC::GcScoreData d;
    d.category = Text(r.category);
    d.valueLow = r.valueLow;
    d.valueHigh = r.valueHigh;
    d.date = r.date;
    d.formattedValue = Text(r.formattedValue);
    d.playerID = Text(r.playerID);
    d.rank = r.rank;
    return d;
}

sr::Ref<GC::ScoreDataArray> ScoreArray(const std::vector<GcScoreRecord>& records) {
    auto array = GC::ScoreDataArray::New(int32_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i) (*array)[int32_t(i)] = ScoreData(records[i]);
    return array;
}

Texture2D* NewTexture(int width, int height) {
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D, 0, kMemTexture));
    if (!texture) return nullptr;
    texture->Reset();
    texture->OnAfterLoad(kAwakeFromCode);
    if (!texture->InitTexture(width, height, TextureFormat(5), 0, 1)) return texture;
    return texture;
}

class BridgeScripts final : public IGameCenterScripts {
public:
    void Call(const char* method) override {
        ScriptingInvocation invocation(kAssembly, kNameSpace, "GameCenterPlatform", method);
        if (invocation.method) invocation.Invoke();
    }
    void CallInt(const char* method, int32_t value) override {
        ScriptingInvocation invocation(kAssembly, kNameSpace, "GameCenterPlatform", method);
        if (!invocation.method) return;
        invocation.arguments.AddInt(value);
        invocation.Invoke();
    }
    void CallProfile(const char* method, const GcProfileRecord& r, int32_t index) override {
        GC::GcUserProfileData data;
        data.userName = Text(r.userName);
        data.userID = Text(r.userID);
        data.isFriend = r.isFriend;
        data.image = Wrapper(r.image);
        InvokeStruct(method, &data, index);
    }
    void CallDescription(const char* method, const GcDescriptionRecord& r, int32_t index) override {
        GC::GcAchievementDescriptionData data;
        data.identifier = Text(r.identifier);
        data.title = Text(r.title);
        data.achievedDescription = Text(r.achievedDescription);
        data.unachievedDescription = Text(r.unachievedDescription);
        data.hidden = r.hidden;
        data.points = r.points;
        InvokeStruct(method, &data, index);
    }
    void CallImage(const char* method, GcImage image, int32_t index) override {
        ScriptingInvocation invocation(kAssembly, kNameSpace, "GameCenterPlatform", method);
        if (!invocation.method) return;
        sr::Ref<OrvanEngine::Texture2D> texture = Wrapper(image);
        invocation.arguments.AddObject(texture.get());
        invocation.arguments.AddInt(index);
        invocation.Invoke();
    }
    void CallAchievements(const char* method, const std::vector<GcAchievementRecord>& records) override {
        auto array = GC::AchievementDataArray::New(int32_t(records.size()));
        for (size_t i = 0; i < records.size(); ++i) {
            GC::GcAchievementData& d = (*array)[int32_t(i)];
            d.identifier = Text(records[i].identifier);
            d.percentCompleted = records[i].percentCompleted;
            d.completed = records[i].completed;
            d.hidden = records[i].hidden;
            d.lastReportedDate = records[i].lastReportedDate;
        }
        InvokeArray(method, array.get(), nullptr, "GameCenterPlatform");
    }
    void CallScores(const char* method, const std::vector<GcScoreRecord>& records) override {
        InvokeArray(method, ScoreArray(records).get(), nullptr, "GameCenterPlatform");
    }
    void BoardSetScores(void* board, const std::vector<GcScoreRecord>& records) override {
        InvokeArray("SetScores", ScoreArray(records).get(), board, "GcLeaderboard");
    }
    void BoardSetLocalScore(void* board, const GcScoreRecord& record) override {
        ScriptingInvocation invocation(kAssembly, kNameSpace, "GcLeaderboard", "SetLocalScore");
        if (!invocation.method || !board) return;
        GC::GcScoreData data = ScoreData(record);
        invocation.target = static_cast<ScriptingObjectPtr>(board);
        invocation.arguments.AddStruct(&data);
        invocation.Invoke();
    }
    void BoardSetMaxRange(void* board, uint32_t maxRange) override {
        ScriptingInvocation invocation(kAssembly, kNameSpace, "GcLeaderboard", "SetMaxRange");
        if (!invocation.method || !board) return;
        invocation.target = static_cast<ScriptingObjectPtr>(board);
        invocation.arguments.AddInt(int32_t(maxRange));
        invocation.Invoke();
    }
    void BoardSetTitle(void* board, const std::string& title) override {
        ScriptingInvocation invocation(kAssembly, kNameSpace, "GcLeaderboard", "SetTitle");
        if (!invocation.method || !board) return;
        invocation.target = static_cast<ScriptingObjectPtr>(board);
        invocation.arguments.AddString(title.c_str());
        invocation.Invoke();
    }
    GcImage MakePlaceholderImage() override { return NewTexture(kPlaceholderSize, kPlaceholderSize); }
    GcImage MakeImage(const std::string& png) override {
        Texture2D* texture = NewTexture(kPlaceholderSize, kPlaceholderSize);
        if (texture && !png.empty()) LoadImageIntoTexture(*texture, png.data(), png.size(), false, false);
        return texture;
    }

private:
    void InvokeStruct(const char* method, void* data, int32_t index) {
        ScriptingInvocation invocation(kAssembly, kNameSpace, "GameCenterPlatform", method);
        if (!invocation.method) return;
        invocation.arguments.AddStruct(data);
        invocation.arguments.AddInt(index);
        invocation.Invoke();
    }
    void InvokeArray(const char* method, System::Array* array, void* target, const char* className) {
        ScriptingInvocation invocation(kAssembly, kNameSpace, className, method);
        if (!invocation.method) return;
        invocation.target = static_cast<ScriptingObjectPtr>(target);
        invocation.arguments.AddArray(array);
        invocation.Invoke();
    }
};

BridgeScripts s_Scripts;

std::vector<std::string> Strings(System::Array* array) {
    std::vector<std::string> out;
    if (!array) return out;
    auto* strings = static_cast<sr::Array<sr::Ref<System::String>>*>(array);
    for (const sr::Ref<System::String>& s : *strings) out.push_back(Utf8(s.get()));
    return out;
}

ScriptingStringPtr NewString(const std::string& text) {
    return ScriptingStringNewLength(text.data(), int(text.size()));
}

// --- bodies -----------------------------------------------------------------

void Authenticate() { GameCenterAuthenticate(); }
bool Authenticated() { return GameCenterIsAuthenticated(); }
ScriptingStringPtr UserName() { return NewString(GameCenterUserName()); }
ScriptingStringPtr UserID() { return NewString(GameCenterUserID()); }
bool Underage() { return GameCenterIsUnderage(); }
ScriptingObjectPtr UserImage() {
    GcImage image = GameCenterGetUserImage();
    return image ? GetOrCreateScriptingWrapper(static_cast<Texture2D*>(image)) : nullptr;
}
void LoadFriends() { GameCenterLoadFriends(); }
void LoadAchievementDescriptions() { GameCenterLoadAchievementDescriptions(); }
void LoadAchievements() { GameCenterLoadAchievements(); }
void ReportProgress(System::String* id, double percent) { GameCenterReportProgress(Utf8(id), percent); }
void ReportScore(int64_t value, System::String* category) { GameCenterReportScore(value, Utf8(category)); }
void LoadScores(System::String* category) { GameCenterLoadScores(Utf8(category)); }
void ShowAchievementsUI() { GameCenterShowAchievementsUI(); }
void ShowLeaderboardUI() { GameCenterShowLeaderboardUI(nullptr, 2); }
void LoadUsers(System::Array* ids) { GameCenterLoadUsers(Strings(ids)); }
void ResetAllAchievements() { GameCenterResetAllAchievements(); }
void ShowDefaultAchievementBanner(bool show) { GameCenterSetShowDefaultAchievementBanner(show); }
void ShowSpecificLeaderboardUI(System::String* category, int32_t timeScope) {
    const std::string id = Utf8(category);
    GameCenterShowLeaderboardUI(&id, timeScope);
}

void BoardLoadScores(GC::GcLeaderboard* self, System::String* category, int32_t from, int32_t count,
                     int32_t userScope, int32_t timeScope) {
    if (!self) return;
    if (self->m_InternalLeaderboard) GameCenterDisposeLeaderboardQuery(self->m_InternalLeaderboard);
    self->m_InternalLeaderboard =
        GameCenterCreateLeaderboardQuery(self, Utf8(category), from, count, userScope, timeScope, nullptr);
}

void BoardLoadScoresWithUsers(GC::GcLeaderboard* self, System::String* category, int32_t timeScope,
                              System::Array* ids) {
    if (!self) return;
    if (self->m_InternalLeaderboard) GameCenterDisposeLeaderboardQuery(self->m_InternalLeaderboard);
    const std::vector<std::string> players = Strings(ids);
    self->m_InternalLeaderboard =
        GameCenterCreateLeaderboardQuery(self, Utf8(category), 1, 10, 0, timeScope, &players);
}

bool BoardLoading(GC::GcLeaderboard* self) {
    return self && self->m_InternalLeaderboard && GameCenterLeaderboardLoading(self->m_InternalLeaderboard);
}

void BoardDispose(GC::GcLeaderboard* self) {
    if (!self || !self->m_InternalLeaderboard) return;
    GameCenterDisposeLeaderboardQuery(self->m_InternalLeaderboard);
    self->m_InternalLeaderboard = nullptr;
}

#define GC_CALL(NAME) "OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" NAME
#define BOARD_CALL(NAME) "OrvanEngine.SocialPlatforms.GameCenter.GcLeaderboard::" NAME

}  // namespace

void RegisterGameCenterInternalCalls() {
    AddInternalCall(GC_CALL("Internal_Authenticate"), &Authenticate);
    AddInternalCall(GC_CALL("Internal_Authenticated"), &Authenticated);
    AddInternalCall(GC_CALL("Internal_UserName"), &UserName);
    AddInternalCall(GC_CALL("Internal_UserID"), &UserID);
    AddInternalCall(GC_CALL("Internal_Underage"), &Underage);
    AddInternalCall(GC_CALL("Internal_UserImage"), &UserImage);
    AddInternalCall(GC_CALL("Internal_LoadFriends"), &LoadFriends);
    AddInternalCall(GC_CALL("Internal_LoadAchievementDescriptions"), &LoadAchievementDescriptions);
    AddInternalCall(GC_CALL("Internal_LoadAchievements"), &LoadAchievements);
    AddInternalCall(GC_CALL("Internal_ReportProgress"), &ReportProgress);
    AddInternalCall(GC_CALL("Internal_ReportScore"), &ReportScore);
    AddInternalCall(GC_CALL("Internal_LoadScores"), &LoadScores);
    AddInternalCall(GC_CALL("Internal_ShowAchievementsUI"), &ShowAchievementsUI);
    AddInternalCall(GC_CALL("Internal_ShowLeaderboardUI"), &ShowLeaderboardUI);
    AddInternalCall(GC_CALL("Internal_LoadUsers"), &LoadUsers);
    AddInternalCall(GC_CALL("Internal_ResetAllAchievements"), &ResetAllAchievements);
    AddInternalCall(GC_CALL("Internal_ShowDefaultAchievementBanner"), &ShowDefaultAchievementBanner);
    AddInternalCall(GC_CALL("Internal_ShowSpecificLeaderboardUI"), &ShowSpecificLeaderboardUI);
    AddInternalCall(BOARD_CALL("Internal_LoadScores"), &BoardLoadScores);
    AddInternalCall(BOARD_CALL("Internal_LoadScoresWithUsers"), &BoardLoadScoresWithUsers);
    AddInternalCall(BOARD_CALL("Loading"), &BoardLoading);
    AddInternalCall(BOARD_CALL("Dispose"), &BoardDispose);
}

void RegisterGameCenterModule(ModuleRegistry& registry) {
    registry.AddInternalCalls(&RegisterGameCenterInternalCalls);
    SetGameCenterScripts(&s_Scripts);
}
