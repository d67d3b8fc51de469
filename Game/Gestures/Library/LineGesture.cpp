#include "Game/Gestures/Library/LineGesture.h"

#include <algorithm>

#include "Game/Gestures/Library/GestureNames.h"
#include "ScriptAPI/Time.h"

namespace Game {

void LineGesture::Construct() {
    GestureRecognizer::Construct();
    strokes = ShapeElement::Strokes::New();
}

// Candidates.

void LineGesture::FetchLibrary() {
    libraryUsed = true;
    if (library == nullptr) library = ShapeLibrary::get_Instance();
}

sr::Ref<ShapeElement> LineGesture::GetDefinition(ShapeCode code) {
    FetchLibrary();
    return library->GetShape(code);
}

void LineGesture::AddCandidate(ShapeCode id, bool replace) {
    FetchLibrary();
    if (id == ShapeCode::None || replace) {
        expectsMultiStroke = false;
        maxStrokes = maxSegmentsPerStroke = 0;
        candidateIds = Codes::New(id == ShapeCode::None ? 0 : 1);
        if (id == ShapeCode::None) return;
        (*candidateIds)[0] = id;
        // The one candidate left may be drawn in several strokes.
        UpdateCandidateStats(id);
        return;
    }
    if (HasCandidate(id)) return;
    const int32_t count = CandidateCount();
    sr::Ref<Codes> grown = Codes::New(count + 1);
    for (int32_t i = 0; i < count; ++i) (*grown)[i] = (*candidateIds)[i];
    (*grown)[count] = id;
    candidateIds = grown;
    UpdateCandidateStats(id);
}

void LineGesture::RemoveCandidate(ShapeCode id) {
    if (!libraryUsed || !HasCandidate(id)) return;
    const int32_t count = CandidateCount();
    sr::Ref<Codes> kept = Codes::New(count - 1);
    bool removed = false;
    for (int32_t i = 0, k = 0; i < count; ++i) {
        if (!removed && (*candidateIds)[i] == id) {
            removed = true;
            continue;
        }
        (*kept)[k++] = (*candidateIds)[i];
    }
    candidateIds = kept;
}

bool LineGesture::HasCandidate(ShapeCode id) const {
    for (int32_t i = 0; i < CandidateCount(); ++i)
        if ((*candidateIds)[i] == id) return true;
    return false;
}

void LineGesture::UpdateCandidateStats(ShapeCode id) {
    FetchLibrary();
    // A code without a shape adds nothing; the recognition reports it.
    if (library->GetShape(id) == nullptr || !library->IsMultiStroke(id)) return;
    expectsMultiStroke = true;
    maxStrokes = std::max(maxStrokes, library->GetPartCount(id));
    maxSegmentsPerStroke = std::max(maxSegmentsPerStroke, library->GetMaxSegmentsPerStroke(id));
}

// Listening.

void LineGesture::SubscribeEvents() {
    if (libraryUsed) FetchLibrary();
    GestureRecognizer::SubscribeEvents();
    for (int32_t i = 0; i < CandidateCount(); ++i) UpdateCandidateStats((*candidateIds)[i]);
}

void LineGesture::ListenToEvents(bool add) {
    CountUser(add, &GestureManager::AddSegmentUser, &GestureManager::RemoveSegmentUser);
    Listen(GestureManager::SegmentsComplete, this, &LineGesture::OnSegmentsComplete, add);
}

// Drawings.

void LineGesture::ClearStrokes() {
    strokes->Clear();
    evaluated = true;
    evaluateAt = -1;
}

void LineGesture::OnSegmentsComplete(sr::Ref<Fingers> fingers, sr::Ref<GestureManager::SegmentLists> lists,
                                     int32_t count) {
    if (evaluated) ClearStrokes();
    if (count > 1 || lists == nullptr || lists->Length() == 0) return;
    const sr::Ref<FingerSegmentList> stroke = (*lists)[0];
    const sr::Ref<Finger> finger = (*fingers)[0];
    if (strokes->get_Count() == 0) drawStart = finger->startPosition;
    drawEnd = finger->endPosition;
    strokePending = true;
    strokes->Add(stroke);
    strokeFinger = finger;
    if (expectsMultiStroke && strokes->get_Count() < maxStrokes) {
        evaluateAt = OrvanEngine::Time::get_time() + strokeWait;
        evaluated = false;
        return;
    }
    evaluateAt = -1;
    Evaluate();
}

// A deadline that passes while a new stroke is drawn is dropped: that
// stroke's completion evaluates the drawing.
void LineGesture::Update() {
    if (!expectsMultiStroke || evaluateAt <= 0 || OrvanEngine::Time::get_time() <= evaluateAt) return;
    if (!GestureManager::get_SegmentsInProgress()) Evaluate();
    evaluateAt = -1;
}

ShapeCode LineGesture::RecognizeDrawing() {
    if (library == nullptr || CandidateCount() == 0) return ShapeCode::None;
    const ShapeCode code =
        library->Recognize(candidateIds, strokes, maxPass, traversal, pixelTolerance, lengthTolerance);
    if (code != ShapeCode::None) matchPass = library->GetShape(code)->get_MatchedElement()->lastPass;
    return code;
}

// The element that made the match (or the single candidate's, after a
// failure) with its merged pieces.
void LineGesture::TakeMatch(ShapeCode code) {
    matchedShape = library->GetShape(code)->get_MatchedElement();
    if (matchedShape == nullptr) return;
    matchedMerged = matchedShape->mergedSegments;
    matchedStrokes = matchedShape->strokeSegments;
}

void LineGesture::Evaluate() {
    evaluated = true;
    if (strokes->get_Count() == 0) return;
    matchedShape = nullptr;
    strokePending = false;
    if (!IsInArea(startArea, drawStart) || !IsInArea(endArea, drawEnd)) {
        recognizedId = ShapeCode::None;
        singleStroke = nullptr;
        SendGestureMessage(GestureNames::LineFailed);
        return;
    }
    singleStroke = strokes->get_Count() == 1 ? (*strokes)[0] : nullptr;
    recognizedId = RecognizeDrawing();
    const bool matched = recognizedId != ShapeCode::None;
    if (!matched && !reportUnmatched) {
        resultText = ShapeElement::failureText;
        SendGestureMessage(GestureNames::LineFailed);
        return;
    }
    currentFinger = strokeFinger;
    if (const sr::Ref<RecognizedHandler> handlers = Recognized; handlers != nullptr) handlers->Invoke(this);
    if (library != nullptr) {
        if (matched) {
            TakeMatch(recognizedId);
        } else if (CandidateCount() == 1) {
            TakeMatch((*candidateIds)[0]);
        }
    }
    resultText = matched ? sr::Str("") : ShapeElement::failureText;
    if (!matched && CandidateCount() != 1) {
        matchedShape = nullptr;
        matchedMerged = nullptr;
        matchedStrokes = nullptr;
    }
    SendGestureMessage(GestureNames::LineRecognized);
}

}  // namespace Game
