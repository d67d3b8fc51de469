#pragma once
// Small components developers and testers place on screens to watch the
// game: the clock offset's buttons, a frame-rate meter, build and
// architecture labels, a motion tracer, a browser of every loaded text, the
// track generator's state and a short message toast. None of them changes
// saved data. Like the developer log they enter the game's image
// only in a development build (ORVAN_DEVELOPMENT_BUILD).
#include <cstdint>
#include <string_view>

#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

enum class GameFlowState : int32_t;

// The buttons of the game clock's hour offset (DebugClockOffset, which
// moves only in a development build) and a label showing it.
class DebugClockPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DebugClockPanel, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(StepBackHour);
    SR_METHOD(StepForwardHour);
    SR_METHOD(StepForwardDay);
    SR_METHOD(RefreshLabel);
    void StepBackHour() { Step(-1); }
    void StepForwardHour() { Step(1); }
    void StepForwardDay() { Step(24); }
    void RefreshLabel();
    // Back to no offset; the label is left as it is.
    static void ResetHours();

private:
    void Step(int32_t hours);
};

// Frames counted over sampleInterval seconds of real time.
class FrameRateMeter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FrameRateMeter, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view FpsLabelPrefix = "FPS ";
    static constexpr std::string_view FpsNumberFormat = "F1";

    SR_FIELD(float, sampleInterval) = 0.5f;
    SR_NONSERIALIZED_FIELD(float, lastSampleTime) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, framesInSample) = 0;
    SR_NONSERIALIZED_FIELD(float, framesPerSecond) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);

    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
    // One frame at the given real time.
    void Count(float now);
};

// The labels' common step: the text on the object's legacy GUI text and its
// Panelkit label, whichever it has.
class DeveloperLabels : public System::Object {
    SR_CLASS(DeveloperLabels, System::Object);

public:
    static void Show(const sr::Ref<OrvanEngine::GameObject>& target, const sr::Ref<System::String>& text,
                     bool keepAcrossLoads, bool guiText);
};

class BuildLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BuildLabel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view BuildLabelPrefix = "Build ";
    static constexpr std::string_view BuildLabelText = "development";
    SR_METHOD(Start);
    void Start();
};

class BuildTypeLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BuildTypeLabel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view BuildTypeLabelPrefix = "Build type";
    static constexpr std::string_view BuildTypeLabelMiddle = ": ";
    // Splits the kind's name into words before each capital.
    static constexpr std::string_view BuildNamePattern = "([A-Z])";
    static constexpr std::string_view BuildNameReplacement = " $1";
    SR_METHOD(Start);
    void Start();
    // The build kind's name in words ("Store Release").
    static sr::Ref<System::String> GetBuildTypeName();
};

class ArchitectureLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ArchitectureLabel, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view ArchitectureLabelPrefix = "Architecture ";
    static constexpr std::string_view GraphicsVersionPrefix = "OpenGL ES 3";
    static constexpr std::string_view GraphicsVersionSuffix = " ES3";
    SR_METHOD(Start);
    void Start();
    // The text for a graphics device version.
    static sr::Ref<System::String> TextFor(const sr::Ref<System::String>& graphicsVersion);
};

// The marker a motion tracer adds to its object (it holds nothing).
class MotionMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MotionMarker, OrvanEngine::ScriptBehaviour);
};

// Draws the object's path in debug lines, alternating blue and green
// markers to the side of each step; a step backwards in z is one red line.
class MotionTracer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MotionTracer, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kLineSeconds = 20.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<MotionMarker>, marker);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, previousPosition);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, currentPosition);
    SR_NONSERIALIZED_FIELD(int32_t, stepCount) = 0;

    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
};

// Every text of the loaded string tables, one numbered row each.
class LocalizationBrowser : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LocalizationBrowser, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view RowIndexLabelName = "Index";
    static constexpr std::string_view RowTextLabelName = "Text";
    static constexpr std::string_view RowNamePrefix = "Row";
    static constexpr std::string_view RowNumberFormat = "D4";

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, unusedA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, rowPrefab);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, unusedB);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, grid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, scrollView);

    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(BuildRows);
    void Awake();
    void Start();
    void BuildRows();
    static void SetChildLabel(const sr::Ref<OrvanEngine::GameObject>& root, std::string_view name,
                              const sr::Ref<System::String>& text);
    sr::Ref<OrvanEngine::GameObject> get_RowPrefab() const { return rowPrefab; }

private:
    sr::Coro Fill();
};

// The track generator's state for a developer screen: the generator's seed
// (-1 without a generator), the piece under the hero and its objects; the
// label is only cleared.
class TrackDebugInfo : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackDebugInfo, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view TrackInfoTitle = "Track";
    static constexpr std::string_view TrackInfoDetail = "generator";
    static constexpr std::string_view NoItemsText = "none";
    static constexpr std::string_view TrackInfoStrip = "(clone)";

    SR_NONSERIALIZED_FIELD(int32_t, generatorValue) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, title);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, detail);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);

    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(RefreshGenerator);
    SR_METHOD(RefreshPiece);
    void Start();
    void OnDestroy();
    void OnGameFlowStateChanged(GameFlowState state);
    void RefreshGenerator();
    // The piece under the hero: its name and its attached objects' names.
    void RefreshPiece();
};

// A short message on a label for two seconds.
class MessageToast : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MessageToast, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kShowSeconds = 2.f;
    static constexpr std::string_view ToastSwitchOnText = "ToastSwitchOnText";
    static constexpr std::string_view ToastSwitchOffText = "ToastSwitchOffText";
    static constexpr std::string_view ToastText1 = "ToastText1";
    static constexpr std::string_view ToastText2 = "ToastText2";
    static constexpr std::string_view ToastText3 = "ToastText3";
    static constexpr std::string_view ToastText4 = "ToastText4";

    SR_NONSERIALIZED_FIELD(float, remaining) = 0;
    SR_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, unused);

    SR_METHOD(Awake);
    SR_METHOD(Update);
    SR_METHOD(Show);
    SR_METHOD(ShowSwitch);
    SR_METHOD(ShowText1);
    SR_METHOD(ShowText2);
    SR_METHOD(ShowText3);
    SR_METHOD(ShowText4);
    void Awake();
    void Update();
    // One frame of deltaTime seconds.
    void Tick(float deltaTime);
    void Show(const sr::Ref<System::String>& text);
    void ShowSwitch(bool on);
    void ShowText1();
    void ShowText2();
    void ShowText3();
    void ShowText4();

private:
    void ShowFormatted(std::string_view text);
};

}  // namespace Game
