#include "Game/Framework/Developer/DeveloperOverlays.h"
#include "Game/Framework/ObjectNames.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowState.h"
#include "Game/Framework/Names.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Daily/GameClock.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Utilities/GameUtil.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

const System::Globalization::CultureInfo* Invariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

}  // namespace

// --- DebugClockPanel -----------------------------------------------------------------

void DebugClockPanel::Step(int32_t hours) {
    DebugClockOffset::set_Hours(DebugClockOffset::get_Hours() + hours);
    RefreshLabel();
}

void DebugClockPanel::RefreshLabel() {
    if (const auto label = GetComponent<Panelkit::UILabel>(); label != nullptr)
        label->set_text(System::Int32::ToString(DebugClockOffset::get_Hours(), {}, Invariant()));
}

void DebugClockPanel::ResetHours() { DebugClockOffset::hours = 0; }

// --- FrameRateMeter ------------------------------------------------------------------

void FrameRateMeter::Start() {
    lastSampleTime = OrvanEngine::Time::get_realtimeSinceStartup();
    framesInSample = 0;
    label = GetComponent<Panelkit::UILabel>();
}

void FrameRateMeter::Update() { Count(OrvanEngine::Time::get_realtimeSinceStartup()); }

void FrameRateMeter::Count(float now) {
    framesInSample += 1;
    if (now > lastSampleTime + sampleInterval) {
        framesPerSecond = float(framesInSample) / (now - lastSampleTime);
        framesInSample = 0;
        lastSampleTime = now;
    }
    if (label == nullptr) return;
    label->set_text(sr::Str(std::string(FpsLabelPrefix) +
                            System::Single::ToString(framesPerSecond, FpsNumberFormat, Invariant())->ToUtf8()));
}

// --- The labels ------------------------------------------------------------------------

void DeveloperLabels::Show(const sr::Ref<OrvanEngine::GameObject>& target, const sr::Ref<System::String>& text,
                           bool keepAcrossLoads, bool guiText) {
    if (keepAcrossLoads) OrvanEngine::Object::DontDestroyOnLoad(target);
    if (guiText)
        if (const auto legacy = target->GetComponent<OrvanEngine::GUIText>(); legacy != nullptr) legacy->set_text(text);
    if (const auto label = target->GetComponent<Panelkit::UILabel>(); label != nullptr) label->set_text(text);
}

void BuildLabel::Start() {
    DeveloperLabels::Show(get_gameObject(), sr::Str(std::string(BuildLabelPrefix) + std::string(BuildLabelText)),
                          true, true);
}

sr::Ref<System::String> BuildTypeLabel::GetBuildTypeName() {
    const std::string name = sr::EnumToString(BuildInfo::GetBuildKind())->ToUtf8();
    if (name.empty()) return sr::Str(name);
    return sr::Str(name.substr(0, 1) + std::regex_replace(name.substr(1), std::regex(std::string(BuildNamePattern)),
                                                          std::string(BuildNameReplacement)));
}

void BuildTypeLabel::Start() {
    DeveloperLabels::Show(get_gameObject(),
                          sr::Str(std::string(BuildTypeLabelPrefix) + std::string(BuildTypeLabelMiddle)) + GetBuildTypeName(),
                          true, true);
}

sr::Ref<System::String> ArchitectureLabel::TextFor(const sr::Ref<System::String>& graphicsVersion) {
    std::string text(ArchitectureLabelPrefix);
    text += std::to_string(sizeof(void*) * 8);
    if (graphicsVersion.get() != nullptr && graphicsVersion->ToUtf8().rfind(GraphicsVersionPrefix, 0) == 0)
        text += GraphicsVersionSuffix;
    return sr::Str(text);
}

void ArchitectureLabel::Start() {
    DeveloperLabels::Show(get_gameObject(), TextFor(OrvanEngine::SystemInfo::get_graphicsDeviceVersion()), true,
                          true);
}

// --- MotionTracer ----------------------------------------------------------------------

void MotionTracer::Awake() { OrvanEngine::Application::set_targetFrameRate(30); }

void MotionTracer::Update() {
    if (marker == nullptr) {
        marker = get_gameObject()->AddComponent<MotionMarker>();
        return;
    }
    previousPosition = currentPosition;
    currentPosition = get_transform()->get_position();
    if (OrvanEngine::Vector3::Distance(previousPosition, currentPosition) <= 0.01f) return;
    const bool odd = (stepCount++ % 2) != 0;
    const OrvanEngine::Vector3 dir(odd ? -1.f : 1.f, 0, 0);
    const OrvanEngine::Color colour = odd ? OrvanEngine::Color(0, 0, 1, 1) : OrvanEngine::Color(0, 1, 0, 1);
    if (currentPosition.z >= previousPosition.z) {
        OrvanEngine::Debug::DrawLine(previousPosition, currentPosition + dir, colour, kLineSeconds, true);
        OrvanEngine::Debug::DrawLine(currentPosition, currentPosition + dir, colour, kLineSeconds, true);
    } else {
        OrvanEngine::Debug::DrawLine(previousPosition + dir, currentPosition, OrvanEngine::Color(1, 0, 0, 1),
                                     kLineSeconds, true);
    }
}

// --- LocalizationBrowser ---------------------------------------------------------------

void LocalizationBrowser::Awake() {
    grid = GetComponentInChildren<Panelkit::UIGrid>();
    if (grid == nullptr) grid = Panelkit::PanelkitTools::FindInParents<Panelkit::UIGrid>(get_gameObject());
    scrollView = Panelkit::PanelkitTools::FindInParents<Panelkit::UIScrollView>(get_gameObject());
    if (grid != nullptr) grid->set_perLine(1);
}

void LocalizationBrowser::Start() { StartCoroutine(Fill()); }

sr::Coro LocalizationBrowser::Fill() {
    co_yield nullptr;
    if (scrollView != nullptr) scrollView->ResetPosition();
    BuildRows();
    if (grid != nullptr) grid->Reposition();
    if (scrollView != nullptr) scrollView->ResetPosition();
}

void LocalizationBrowser::BuildRows() {
    const sr::Ref<LocalizedStringTable> strings = Localization::get_StringTable();
    if (strings == nullptr || strings->get_Tables() == nullptr) return;
    int32_t n = 0;
    for (const sr::Ref<StringTableAsset>& table : *strings->get_Tables()) {
        if (table == nullptr || table->get_Entries() == nullptr) continue;
        for (const auto& entry : *table->get_Entries()) {
            if (rowPrefab == nullptr) continue;
            const sr::Ref<OrvanEngine::GameObject> row = Panelkit::PanelkitTools::AddChild(get_gameObject(), rowPrefab);
            SetChildLabel(row, RowIndexLabelName, System::Int32::ToString(n, {}, Invariant()));
            SetChildLabel(row, RowTextLabelName, entry.Value);
            row->set_name(sr::Str(std::string(RowNamePrefix) +
                                  System::Int32::ToString(n, RowNumberFormat, Invariant())->ToUtf8()));
            ++n;
        }
    }
}

void LocalizationBrowser::SetChildLabel(const sr::Ref<OrvanEngine::GameObject>& root, std::string_view name,
                                        const sr::Ref<System::String>& text) {
    const sr::Ref<OrvanEngine::GameObject> child = GameUtil::FindChildByName(root, sr::Str(name));
    if (child == nullptr) return;
    if (const auto label = child->GetComponent<Panelkit::UILabel>(); label != nullptr) label->set_text(text);
}

// --- TrackDebugInfo --------------------------------------------------------------------

void TrackDebugInfo::Start() {
    EventBus::Listen<Events::GameFlowStateChanged>(sr::Ref<System::Object>(this));
    label = GetComponent<Panelkit::UILabel>();
}

void TrackDebugInfo::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void TrackDebugInfo::OnGameFlowStateChanged(GameFlowState) {
    if (label != nullptr) label->set_text(sr::Str(""));
}

void TrackDebugInfo::RefreshGenerator() {
    const sr::Ref<TrackGenerator> generator = OrvanEngine::Object::FindObjectOfType<TrackGenerator>();
    generatorValue = generator != nullptr ? generator->get_Seed() : -1;
    title = sr::Str(TrackInfoTitle);
    detail = sr::Str(TrackInfoDetail);
}

void TrackDebugInfo::RefreshPiece() {
    const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    if (tracker == nullptr) return;
    const sr::Ref<TrackPiece> piece = TrackPiece::PieceOf(tracker->get_CurrentSpline());
    if (piece == nullptr) return;
    title = piece->get_gameObject()->get_name();
    std::string text;
    if (piece->AttachedObjects != nullptr)
        for (const sr::Ref<OrvanEngine::Transform>& item : *piece->AttachedObjects) {
            if (item == nullptr) continue;
            if (!text.empty()) text += PromptNames::ListSeparator;
            text += item->get_gameObject()->get_name()->ToUtf8();
        }
    if (text.empty()) text = NoItemsText;
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (size_t at; (at = text.find(TrackInfoStrip)) != std::string::npos;) text.erase(at, TrackInfoStrip.size());
    detail = sr::Str(text);
}

// --- MessageToast ----------------------------------------------------------------------

void MessageToast::Awake() {
    OrvanEngine::Object::DontDestroyOnLoad(get_gameObject());
    if (OrvanEngine::GameObject::Find(sr::Str(ObjectNames::MessageToastObject)) != nullptr)
        label = GetComponent<Panelkit::UILabel>();
}

void MessageToast::Update() { Tick(OrvanEngine::Time::get_deltaTime()); }

void MessageToast::Tick(float deltaTime) {
    if (label == nullptr || remaining <= 0) return;
    remaining -= deltaTime;
    if (remaining <= 0) Show(sr::Str(""));
}

void MessageToast::Show(const sr::Ref<System::String>& text) {
    if (label == nullptr) return;
    remaining = kShowSeconds;
    label->set_text(text);
}

void MessageToast::ShowFormatted(std::string_view text) { Show(System::String::Format(sr::Str(text), sr::Array<sr::Ref<System::Object>>::New(0))); }
void MessageToast::ShowSwitch(bool on) { ShowFormatted(on ? ToastSwitchOnText : ToastSwitchOffText); }
void MessageToast::ShowText1() { ShowFormatted(ToastText1); }
void MessageToast::ShowText2() { ShowFormatted(ToastText2); }
void MessageToast::ShowText3() { ShowFormatted(ToastText3); }
void MessageToast::ShowText4() { ShowFormatted(ToastText4); }

}  // namespace Game
