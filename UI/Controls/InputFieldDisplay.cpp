// How an input field shows its content: the composed and masked label and
// its visible window, positions mapped to characters and lines, the caret
// object with the caret or selection mesh, blinking and the auto-scroll of
// a selection drag that leaves the text.
#include <algorithm>
#include <cmath>
#include <string>

#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/HideFlags.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Plane.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Time.h"
#include "UI/Controls/InputField.h"
#include "UI/Layout/LayoutElement.h"

namespace OrvanEngine::UI {

namespace {

bool Alive(const OrvanEngine::Object* object) { return !OrvanEngine::Object::CompareBaseObjects(object, nullptr); }

std::u16string_view View(const sr::Ref<System::String>& s) { return s ? s->View() : std::u16string_view(); }

// The caret object is named after the field with this suffix.
constexpr char16_t kCaretSuffix[] = u" Input Caret";

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// --- the label

void InputField::UpdateLabel() {
    if (!Alive(m_TextComponent.get()) || !Alive(m_TextComponent->get_font().get()) || m_SuppressLabelUpdate) return;

    std::u16string full(View(get_text()));
    const sr::Ref<System::String> composition = CompositionString();
    if (composition->Length() > 0) {
        const size_t at = size_t(std::clamp(m_CaretAnchor, 0, int32_t(full.size())));
        full = full.substr(0, at) + std::u16string(composition->View()) + full.substr(at);
    }
    std::u16string shown = m_InputType == InputType::Password ? std::u16string(full.size(), m_AsteriskChar) : full;
    const bool empty = full.empty();
    if (Alive(m_Placeholder.get())) m_Placeholder->set_enabled(empty);
    if (!m_HasFocus) {
        m_VisibleStart = 0;
        m_VisibleEnd = int32_t(View(m_Text).size());
    }

    if (!empty) {
        const Rect r = m_TextComponent->get_rectTransform()->get_rect();
        TextLayoutSettings settings = m_TextComponent->GetGenerationSettings(Vector2(r.width, r.height));
        settings.thirdFlag = true;  // lay out past the rectangle too
        if (m_LabelGenerator == nullptr) m_LabelGenerator = sr::New<TextGenerator>();
        m_SuppressLabelUpdate = true;
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{m_SuppressLabelUpdate};
        m_LabelGenerator->Populate(System::String::New(shown), settings);
        m_SuppressLabelUpdate = false;
        SetVisibleRangeAroundCaret(m_LabelGenerator, focusWithComposition(), m_VisibleStart, m_VisibleEnd);
        // A window the owner's shorter text left behind shows what is left of it.
        const int32_t length = int32_t(shown.size());
        const int32_t from = std::clamp(m_VisibleStart, 0, length);
        const int32_t to = std::clamp(std::min(m_VisibleEnd, length), from, length);
        shown = shown.substr(size_t(from), size_t(to - from));
        RestartCaretBlink();
    }

    m_TextComponent->set_text(System::String::New(shown));
    MarkGeometryDirty();
}

void InputField::SetVisibleRangeAroundCaret(const sr::Ref<TextGenerator>& generator, int32_t caret, int32_t& start,
                                            int32_t& end) {
    const Rect extents = generator->get_rectExtents();
    const int32_t visible = generator->get_characterCountVisible();
    if (!get_multiLine()) {
        const auto characters = generator->get_characters();
        const auto widthOf = [&](int32_t i) { return i < characters->Count() ? (*characters)[i].charWidth : 0.0f; };
        float width = extents.width;
        if (caret >= end) {
            end = std::min(caret, visible);
            start = 0;
            for (int32_t i = end - 1; i >= 0; --i) {
                width -= widthOf(i);
                if (width < 0) {
                    start = i + 1;
                    break;
                }
            }
        } else {
            if (start > caret) start = caret;
            end = visible;
            for (int32_t i = start; i < visible; ++i) {
                width -= widthOf(i);
                if (width < 0) {
                    end = i;
                    break;
                }
            }
        }
        return;
    }

    const auto lines = generator->get_lines();
    const int32_t lineCount = std::min(generator->get_lineCount(), lines->Count());
    const auto heightOf = [&](int32_t line) { return line >= 0 && line < lineCount ? (*lines)[line].height : 0; };
    int32_t height = int32_t(extents.height);
    const int32_t caretLine = GetLineOfCharacter(caret, generator);
    if (caret >= end) {
        end = GetLineEndPosition(generator, caretLine);
        if (caretLine >= 0)
            for (int32_t i = caretLine; i < lineCount; --i) {
                height -= heightOf(i);
                if (height < 0) break;
                start = GetLineStartPosition(generator, i);
                if (i - 1 < 0) break;
            }
        return;
    }
    if (start > caret) start = GetLineStartPosition(generator, caretLine);
    int32_t startLine = GetLineOfCharacter(start, generator);
    int32_t endLine = startLine;
    end = GetLineEndPosition(generator, startLine);
    height -= heightOf(startLine);
    for (;;) {
        if (endLine < lineCount - 1) {
            const int32_t below = heightOf(endLine + 1);
            if (height < below) break;
            end = GetLineEndPosition(generator, endLine + 1);
            height -= below;
            endLine += 1;
        } else {
            if (startLine < 1 || height < heightOf(startLine - 1)) break;
            startLine -= 1;
            start = GetLineStartPosition(generator, startLine);
            height -= heightOf(startLine);
        }
    }
}

// --- lines and characters

int32_t InputField::GetLineStartPosition(const sr::Ref<TextGenerator>& generator, int32_t line) {
    const auto lines = generator->get_lines();
    const int32_t count = std::min(generator->get_lineCount(), lines->Count());
    if (count == 0) return 0;
    return (*lines)[std::clamp(line, 0, count - 1)].startCharIdx;
}

int32_t InputField::GetLineEndPosition(const sr::Ref<TextGenerator>& generator, int32_t line) {
    line = std::max(line, 0);
    const auto lines = generator->get_lines();
    const int32_t count = std::min(generator->get_lineCount(), lines->Count());
    if (line + 1 < count) return (*lines)[line + 1].startCharIdx;
    return generator->get_characterCountVisible();
}

int32_t InputField::GetLineOfCharacter(int32_t index, const sr::Ref<TextGenerator>& generator) {
    if (!get_multiLine()) return 0;
    const auto lines = generator->get_lines();
    const int32_t count = std::min(generator->get_lineCount(), lines->Count());
    for (int32_t i = 0; i + 1 < count; ++i)
        if ((*lines)[i + 1].startCharIdx > index) return i;
    return count - 1;
}

int32_t InputField::GetLineFromPosition(Vector2 pos, const sr::Ref<TextGenerator>& generator) {
    if (!get_multiLine()) return 0;
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    float top = m_TextComponent->get_rectTransform()->get_rect().get_yMax();
    if (pos.y > top) return -1;
    const auto lines = generator->get_lines();
    const int32_t count = std::min(generator->get_lineCount(), lines->Count());
    for (int32_t i = 0; i < count; ++i) {
        const float bottom = top - float((*lines)[i].height) / pixelsPerUnit;
        if (pos.y > bottom && pos.y <= top) return i;
        top = bottom;
    }
    return count;
}

int32_t InputField::GetCharacterIndexFromPosition(Vector2 pos) {
    const sr::Ref<TextGenerator> generator = m_TextComponent->get_cachedTextGenerator();
    const int32_t lineCount = generator->get_lineCount();
    if (lineCount == 0) return 0;
    const int32_t line = GetLineFromPosition(pos, generator);
    if (line < 0) return 0;
    const int32_t visible = generator->get_characterCountVisible();
    if (line >= lineCount) return visible;
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    const auto characters = generator->get_characters();
    const int32_t end = GetLineEndPosition(generator, line);
    for (int32_t i = GetLineStartPosition(generator, line); i < end && i < visible && i < characters->Count(); ++i) {
        const UICharInfo c = (*characters)[i];
        const float x = c.cursorPos.x / pixelsPerUnit;
        // The point lies in the character's left half.
        if (pos.x - x < x + c.charWidth / pixelsPerUnit - pos.x) return i;
    }
    return end;
}

int32_t InputField::CharacterAbove(int32_t position, bool goToFirst) {
    const sr::Ref<TextGenerator>& generator = m_LabelGenerator;
    if (generator == nullptr) return 0;
    const auto characters = generator->get_characters();
    if (position >= generator->get_characterCountVisible() || position < 0 || position >= characters->Count())
        return 0;
    const float x = (*characters)[position].cursorPos.x;
    const int32_t line = GetLineOfCharacter(position, generator);
    if (line <= 0) return goToFirst ? 0 : position;
    const int32_t lineStart = GetLineStartPosition(generator, line) - 1;
    for (int32_t i = GetLineStartPosition(generator, line - 1); i < lineStart && i < characters->Count(); ++i)
        if ((*characters)[i].cursorPos.x >= x) return i;
    return lineStart;
}

int32_t InputField::CharacterBelow(int32_t position, bool goToLast) {
    const sr::Ref<TextGenerator>& generator = m_LabelGenerator;
    if (generator == nullptr) return TextLength();
    const auto characters = generator->get_characters();
    if (position >= generator->get_characterCountVisible() || position < 0 || position >= characters->Count())
        return TextLength();
    const float x = (*characters)[position].cursorPos.x;
    const int32_t next = GetLineOfCharacter(position, generator) + 1;
    if (next >= generator->get_lineCount()) return goToLast ? TextLength() : position;
    const int32_t lineEnd = GetLineEndPosition(generator, next);
    for (int32_t i = GetLineStartPosition(generator, next); i < lineEnd && i < characters->Count(); ++i)
        if ((*characters)[i].cursorPos.x >= x) return i;
    return lineEnd;
}

bool InputField::IsSelectionVisible() {
    const int32_t a = anchorWithComposition(), f = focusWithComposition();
    return m_VisibleStart <= a && m_VisibleStart <= f && m_VisibleEnd >= a && m_VisibleEnd >= f;
}

float InputField::SumLineHeights(int32_t count, const sr::Ref<TextGenerator>& generator) {
    if (count < 1) return 0;
    const auto lines = generator->get_lines();
    float sum = 0;
    for (int32_t i = 0; i < count && i < lines->Count(); ++i) sum += float((*lines)[i].height);
    return sum;
}

Vector2 InputField::ScreenToLocal(Vector2 screen) {
    const sr::Ref<Canvas> canvas = m_TextComponent->get_canvas();
    if (canvas == nullptr) return screen;
    const sr::Ref<Transform> t = m_TextComponent->get_transform();
    Vector3 point(screen.x, screen.y, 0);
    if (canvas->get_renderMode() != 0) {
        const sr::Ref<Camera> camera = canvas->get_worldCamera();
        if (!Alive(camera.get())) return Vector2(0, 0);
        const Ray ray = camera->ScreenPointToRay(point);
        const Plane plane(t->get_forward(), t->get_position());
        float distance = 0;
        plane.Raycast(ray, distance);
        point = ray.GetPoint(distance);
    }
    const Vector3 local = t->InverseTransformPoint(point);
    return Vector2(local.x, local.y);
}

// --- the caret object and its mesh

void InputField::MarkGeometryDirty() { CanvasRebuildRegistry::RegisterCanvasElementForGraphicRebuild(this); }

void InputField::Rebuild(RebuildPhase phase) {
    if (phase == RebuildPhase::LateBeforeRender) UpdateCaretGeometry();
}

void InputField::UpdateCaretGeometry() {
    if (!get_shouldHideMobileInput()) return;
    if (!Alive(m_CaretRenderer.get()) && Alive(m_TextComponent.get())) {
        const std::u16string name = std::u16string(View(get_transform()->get_name())) + kCaretSuffix;
        const sr::Ref<GameObject> caret = GameObject::Create(System::String::New(name));
        caret->set_hideFlags(HideFlags::DontSave);
        caret->get_transform()->SetParent(m_TextComponent->get_transform()->get_parent());
        caret->get_transform()->SetAsFirstSibling();
        caret->set_layer(get_gameObject()->get_layer());
        m_CaretRect = caret->AddComponent<RectTransform>();
        m_CaretRenderer = caret->AddComponent<CanvasRenderer>();
        m_CaretRenderer->SetMaterial(Graphic::get_defaultGraphicMaterial(), nullptr);
        caret->AddComponent<LayoutElement>()->set_ignoreLayout(true);
        SyncCaretTransform();
    }
    if (!Alive(m_CaretRenderer.get())) return;
    FillCaretVertices(m_CaretVertexList);
    if (m_CaretVertexList->Count() > 0) m_CaretRenderer->SetVertices(m_CaretVertexList);
    else m_CaretRenderer->SetVertices(nullptr, 0);
    m_CaretVertexList->Clear();
}

void InputField::SyncCaretTransform() {
    if (!Alive(m_TextComponent.get()) || !Alive(m_CaretRect.get())) return;
    const sr::Ref<RectTransform> text = m_TextComponent->get_rectTransform();
    const sr::Ref<RectTransform>& caret = m_CaretRect;
    if (caret->get_localPosition() != text->get_localPosition() ||
        caret->get_localRotation() != text->get_localRotation() ||
        caret->get_localScale() != text->get_localScale() || caret->get_anchorMin() != text->get_anchorMin() ||
        caret->get_anchorMax() != text->get_anchorMax() ||
        caret->get_anchoredPosition() != text->get_anchoredPosition() ||
        caret->get_sizeDelta() != text->get_sizeDelta() || caret->get_pivot() != text->get_pivot()) {
        caret->set_localPosition(text->get_localPosition());
        caret->set_localRotation(text->get_localRotation());
        caret->set_localScale(text->get_localScale());
        caret->set_anchorMin(text->get_anchorMin());
        caret->set_anchorMax(text->get_anchorMax());
        caret->set_anchoredPosition(text->get_anchoredPosition());
        caret->set_sizeDelta(text->get_sizeDelta());
        caret->set_pivot(text->get_pivot());
    }
}

void InputField::FillCaretVertices(const sr::Ref<UIVertexList>& vertices) {
    if (!m_HasFocus) return;
    const Rect r = m_TextComponent->get_rectTransform()->get_rect();
    const Vector2 pivot = Text::GetTextAnchorPivot(m_TextComponent->get_alignment());
    const Vector2 reference(Lerp(r.x, r.get_xMax(), pivot.x), Lerp(r.y, r.get_yMax(), pivot.y));
    Vector2 offset = m_TextComponent->PixelAdjustPoint(reference) - reference +
                     Vector2(r.width * pivot.x, r.height * pivot.y);
    // Only what the pixel snap moves: the distance from the nearest whole number.
    offset.x = offset.x - std::floor(offset.x + 0.5f);
    offset.y = offset.y - std::floor(offset.y + 0.5f);
    if (!hasTextSelection()) BuildCaret(vertices, offset);
    else BuildSelectionHighlight(vertices, offset);
}

void InputField::CreateCaretVerts() {
    m_CaretVerts = sr::Array<UIVertex>::New(4);
    const Color32 colour(m_TextComponent->get_color());
    for (int32_t i = 0; i < 4; ++i) {
        UIVertex v = UIVertex::simpleVertex();
        v.color = colour;
        v.uv0 = Vector2(0, 0);
        (*m_CaretVerts)[i] = v;
    }
}

void InputField::BuildCaret(const sr::Ref<UIVertexList>& vertices, Vector2 offset) {
    if (!m_CaretVisible) return;
    if (m_CaretVerts == nullptr) CreateCaretVerts();
    float height = float(m_TextComponent->get_fontSize());
    const int32_t index = std::max(0, anchorWithComposition() - m_VisibleStart);
    const sr::Ref<TextGenerator> generator = m_TextComponent->get_cachedTextGenerator();
    if (generator == nullptr) return;
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    if (m_TextComponent->get_resizeTextForBestFit())
        height = float(generator->get_fontSizeUsedForBestFit()) / pixelsPerUnit;

    Vector2 p(0, 0);
    const auto characters = generator->get_characters();
    if (!(index > 0 && index > generator->get_characterCountVisible()) && index < characters->Count())
        p = (*characters)[index].cursorPos;
    p.x /= pixelsPerUnit;
    const Rect r = m_TextComponent->get_rectTransform()->get_rect();
    if (p.x > r.get_xMax()) p.x = r.get_xMax();

    // One local unit wide.
    const Vector2 corners[4] = {{p.x, p.y - height}, {p.x + 1, p.y - height}, {p.x + 1, p.y}, {p.x, p.y}};
    const bool shift = offset != Vector2(0, 0);
    for (int32_t i = 0; i < 4; ++i) {
        UIVertex& v = (*m_CaretVerts)[i];
        v.position = Vector3(corners[i].x, corners[i].y, 0);
        UIVertex placed = v;
        if (shift) {
            placed.position.x += offset.x;
            placed.position.y += offset.y;
        }
        vertices->Add(placed);
    }
    Input::set_compositionCursorPos(Vector2(p.x, float(Screen::get_height()) - p.y));
}

void InputField::BuildSelectionHighlight(const sr::Ref<UIVertexList>& vertices, Vector2 offset) {
    int32_t s = std::max(0, anchorWithComposition() - m_VisibleStart);
    int32_t e = std::max(0, focusWithComposition() - m_VisibleStart);
    if (s > e) std::swap(s, e);
    const sr::Ref<TextGenerator> generator = m_TextComponent->get_cachedTextGenerator();
    int32_t line = GetLineOfCharacter(s, generator);
    const float pixelsPerUnit = m_TextComponent->get_pixelsPerUnit();
    const bool bestFit = m_TextComponent->get_resizeTextForBestFit();

    float height = float(m_TextComponent->get_fontSize());
    if (bestFit) height = float(generator->get_fontSizeUsedForBestFit()) / pixelsPerUnit;
    if (m_LabelGenerator != nullptr && m_LabelGenerator->get_lines()->Count() > 0)
        height = float((*m_LabelGenerator->get_lines())[0].height);
    if (bestFit && m_LabelGenerator != nullptr) height = float(m_LabelGenerator->get_fontSizeUsedForBestFit());

    int32_t lineEnd = GetLineEndPosition(generator, line);
    UIVertex vertex = UIVertex::simpleVertex();
    vertex.uv0 = Vector2(0, 0);
    vertex.color = Color32(m_SelectionColor);
    const Rect r = m_TextComponent->get_rectTransform()->get_rect();
    const auto characters = generator->get_characters();
    const int32_t visible = std::min(generator->get_characterCountVisible(), characters->Count());
    for (int32_t c = s; c < e && c < visible; ++c) {
        if (c + 1 != e && c + 1 != lineEnd) continue;
        const UICharInfo first = (*characters)[s];
        const UICharInfo last = (*characters)[c];
        const Vector2 a(first.cursorPos.x / pixelsPerUnit, first.cursorPos.y);
        Vector2 b((last.cursorPos.x + last.charWidth) / pixelsPerUnit, a.y - height / pixelsPerUnit);
        // A quad past either side of the rectangle is cut at its right edge.
        if (b.x > r.get_xMax() || b.x < r.x) b.x = r.get_xMax();
        const Vector2 corners[4] = {{a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};
        for (const Vector2& corner : corners) {
            vertex.position = Vector3(corner.x + offset.x, corner.y + offset.y, 0);
            vertices->Add(vertex);
        }
        s = c + 1;
        line += 1;
        lineEnd = GetLineEndPosition(generator, line);
    }
}

// --- blinking

void InputField::SetCaretActive() {
    if (!m_HasFocus) return;
    if (m_CaretBlinkRate > 0.0f) {
        if (m_BlinkRoutine == nullptr) m_BlinkRoutine = StartCoroutine(CaretBlinkRoutine());
    } else {
        m_CaretVisible = true;
    }
}

void InputField::RestartCaretBlink() {
    if (!m_HasFocus) return;
    m_CaretVisible = true;
    m_BlinkStart = Time::get_unscaledTime();
    SetCaretActive();
}

sr::Coro InputField::CaretBlinkRoutine() {
    m_CaretVisible = true;
    co_yield nullptr;
    while (m_HasFocus && m_CaretBlinkRate > 0.0f) {
        const float period = 1.0f / m_CaretBlinkRate;
        const bool visible = std::fmod(Time::get_unscaledTime() - m_BlinkStart, period) < period * 0.5f;
        if (visible != m_CaretVisible) {
            m_CaretVisible = visible;
            UpdateCaretGeometry();
        }
        co_yield nullptr;
    }
    m_BlinkRoutine = nullptr;
}

// --- dragging past the text

sr::Coro InputField::DragOutsideRoutine(sr::Ref<UIPointerEventData> eventData) {
    while (m_DragActive && m_DragOutside) {
        const sr::Ref<RectTransform> textRect = m_TextComponent->get_rectTransform();
        Vector2 local;
        RectTransformUtility::ScreenPointToLocalInRect(textRect, eventData->position, eventData->pressCamera(),
                                                       local);
        const Rect r = textRect->get_rect();
        if (get_multiLine()) {
            if (local.y > r.get_yMax()) MoveUp(true, true);
            else if (local.y < r.y) MoveDown(true, true);
        } else {
            if (local.x < r.x) MoveLeft(true, false);
            else if (local.x > r.get_xMax()) MoveRight(true, false);
        }
        UpdateLabel();
        co_yield sr::New<WaitForSeconds>(get_multiLine() ? 0.1f : 0.05f);
    }
    m_DragRoutine = nullptr;
}

}  // namespace OrvanEngine::UI
