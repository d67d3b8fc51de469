#pragma once
// The developer log: recent developer messages, newest first, each with the
// local time it was added; a developer screen shows it in fading colours
// with buttons for the font size. DevLog sends a message to the engine's
// log at one of its three levels. These classes enter the game's image only
// in a development build (ORVAN_DEVELOPMENT_BUILD).
#include <cstdint>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"

namespace Game {

// One line of the log: its time (perhaps with a mark in front) and message.
class DeveloperLogEntry : public System::Object {
    SR_CLASS(DeveloperLogEntry, System::Object);

public:
    SR_FIELD(sr::Ref<System::String>, time);
    SR_FIELD(sr::Ref<System::String>, message);
};

class DeveloperLog : public System::Object {
    SR_CLASS(DeveloperLog, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using EntryList = System::Collections::Generic::List<sr::Ref<DeveloperLogEntry>>;

    static constexpr std::string_view LogTimeFormat = "HH:mm:ss";
    static constexpr std::string_view LogMarkA = "! ";
    static constexpr std::string_view LogMarkB = "* ";
    static constexpr std::string_view EmptyLogTime = "--:--:--";
    static constexpr std::string_view EmptyLogMessage = "(no messages)";
    static constexpr std::string_view LogDumpSeparator = " ";
    static constexpr std::string_view LineEnd = "\n";

    SR_STATIC_FIELD(int32_t, maxEntries) = 100;
    SR_STATIC_FIELD(sr::Ref<EntryList>, entries);  // made at first use

    static void Add(const StringRef& message);
    static void AddObject(const sr::Ref<System::Object>& value);
    static void AddMarkedA(const sr::Ref<System::Object>& value);
    static void AddMarkedB(const sr::Ref<System::Object>& value);
    // The entries, or one line saying the log is empty.
    static sr::Ref<EntryList> GetEntries();
    // Every entry as "time message" lines; empty for an empty log.
    static StringRef Dump();
    static void Clear();

private:
    static EntryList& Entries();
    static void Insert(std::string_view mark, const StringRef& message);
    SR_STATIC_METHOD(Add);
    SR_STATIC_METHOD(AddObject);
    SR_STATIC_METHOD(AddMarkedA);
    SR_STATIC_METHOD(AddMarkedB);
    SR_STATIC_METHOD(GetEntries);
    SR_STATIC_METHOD(Dump);
    SR_STATIC_METHOD(Clear);
};

// The log's screen: the newest lines fade from the newest colours to the
// oldest over gradientLength lines. While it exists the log keeps at most
// maxEntries lines.
class DeveloperLogView : public Singleton<DeveloperLogView> {
    SR_CLASS(DeveloperLogView, Singleton<DeveloperLogView>);

public:
    static constexpr std::string_view ColourTagOpen = "[#";
    static constexpr std::string_view ColourTagClose = "]";
    static constexpr std::string_view LogColumnSeparator = "[/#]  [#";
    static constexpr std::string_view ColourTagEnd = "[/#]";
    static constexpr int32_t kLargestFont = 100;
    static constexpr int32_t kSmallestFont = 6;

    SR_FIELD(sr::Ref<Panelkit::UILabel>, logLabel);
    SR_FIELD(sr::Ref<Panelkit::UIWidget>, container);
    SR_FIELD(OrvanEngine::Color, newestTimeColour) = OrvanEngine::Color(0.75f, 0.75f, 0.95f, 1);
    SR_FIELD(OrvanEngine::Color, oldestTimeColour) = OrvanEngine::Color(0.45f, 0.45f, 0.85f, 1);
    SR_FIELD(OrvanEngine::Color, newestMessageColour) = OrvanEngine::Color(1, 1, 1, 1);
    SR_FIELD(OrvanEngine::Color, oldestMessageColour) = OrvanEngine::Color(0.55f, 0.55f, 0.85f, 1);
    SR_FIELD(int32_t, gradientLength) = 10;

    SR_METHOD(Refresh);
    SR_METHOD(Relayout);
    SR_METHOD(IncreaseFontSize);
    SR_METHOD(DecreaseFontSize);
    void Refresh();
    void Relayout();
    void IncreaseFontSize();
    void DecreaseFontSize();
    sr::Ref<System::String> BuildText() const;
    // Red, green and blue as two upper-case hex digits each.
    static std::string Hex(const OrvanEngine::Color& colour);
};

// The engine's log at level 0 (message), 1 (warning) or 2 (error).
class DevLog : public System::Object {
    SR_CLASS(DevLog, System::Object);

public:
    using ObjectRef = sr::Ref<System::Object>;
    static void Log(const ObjectRef& message);
    static void LogWithContext(const ObjectRef& message, const sr::Ref<OrvanEngine::Object>& context);
    static void LogWarning(const ObjectRef& message);
    static void LogWarningWithContext(const ObjectRef& message, const sr::Ref<OrvanEngine::Object>& context);
    static void LogError(const ObjectRef& message);
    static void LogErrorWithContext(const ObjectRef& message, const sr::Ref<OrvanEngine::Object>& context);

private:
    SR_STATIC_METHOD(Log);
    SR_STATIC_METHOD(LogWithContext);
    SR_STATIC_METHOD(LogWarning);
    SR_STATIC_METHOD(LogWarningWithContext);
    SR_STATIC_METHOD(LogError);
    SR_STATIC_METHOD(LogErrorWithContext);
};

}  // namespace Game
