#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The script side as the Game Center wrappers reach it: static methods of
// OrvanEngine.SocialPlatforms.GameCenter.GameCenterPlatform and methods of a
// GcLeaderboard object, called by name with plain records. The bridge's
// answer builds the script records; tests install a recording one. Main
// thread only.

// A texture the script side holds (an engine texture); null for none.
using GcImage = void*;

// A text of the platform that may be missing (a null script string).
struct GcText {
    bool present = false;
    std::string text;
    GcText() = default;
    GcText(std::string value) : present(true), text(std::move(value)) {}  // NOLINT: a present text
};

struct GcProfileRecord {
    GcText userName, userID;
    int32_t isFriend = 0;
    GcImage image = nullptr;
};

struct GcDescriptionRecord {
    GcText identifier, title, achievedDescription, unachievedDescription;
    int32_t hidden = 0, points = 0;
};

struct GcAchievementRecord {
    GcText identifier;
    double percentCompleted = 0;
    int32_t completed = 0, hidden = 0, lastReportedDate = 0;
};

struct GcScoreRecord {
    GcText category;
    int32_t valueLow = 0, valueHigh = 0, date = 0;
    GcText formattedValue, playerID;
    int32_t rank = 0;
};

class IGameCenterScripts {
public:
    virtual void Call(const char* method) = 0;
    virtual void CallInt(const char* method, int32_t value) = 0;
    virtual void CallProfile(const char* method, const GcProfileRecord& record, int32_t index) = 0;
    virtual void CallDescription(const char* method, const GcDescriptionRecord& record, int32_t index) = 0;
    virtual void CallImage(const char* method, GcImage image, int32_t index) = 0;
    virtual void CallAchievements(const char* method, const std::vector<GcAchievementRecord>& records) = 0;
    virtual void CallScores(const char* method, const std::vector<GcScoreRecord>& records) = 0;
    // On the GcLeaderboard script object of a query.
    virtual void BoardSetScores(void* board, const std::vector<GcScoreRecord>& records) = 0;
    virtual void BoardSetLocalScore(void* board, const GcScoreRecord& record) = 0;
    virtual void BoardSetMaxRange(void* board, uint32_t maxRange) = 0;
    virtual void BoardSetTitle(void* board, const std::string& title) = 0;
    // A new 76 x 76 texture of format 5 without mip maps.
    virtual GcImage MakePlaceholderImage() = 0;
    // A texture with the PNG's pixels; the placeholder when it cannot be read.
    virtual GcImage MakeImage(const std::string& png) = 0;

protected:
    ~IGameCenterScripts() = default;
};

// The installed script side; null answers nothing.
IGameCenterScripts* GetGameCenterScripts();
IGameCenterScripts* SetGameCenterScripts(IGameCenterScripts* scripts);
