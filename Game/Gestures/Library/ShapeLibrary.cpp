#include "Game/Gestures/Library/ShapeLibrary.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "Game/Gestures/Library/ShapeDefinition.h"
#include "Game/Gestures/Library/ShapePattern.h"
#include "Game/Gestures/Library/ShapeStroke.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using D = SwipeDirection;
using L = SegmentLengthRule;
using P = RelationPoint;

// One rule as the table writes it: a direction (or two), a count, a
// length rule and, for a few, a tolerance of its own.
struct R {
    D direction;
    int32_t count;
    L rule;
    D alternate = D::None;
    float tolerance = 0;
};

R Or(D direction, D alternate, int32_t count, L rule) { return R{direction, count, rule, alternate}; }

// One end of a relation: a stroke of the pattern, a segment and a point
// (or a fraction along the segment).
struct End {
    int32_t stroke, segment;
    P point;
    float fraction = 0;
};

End At(int32_t stroke, int32_t segment, float fraction) { return End{stroke, segment, P::At, fraction}; }
End Pt(int32_t stroke, int32_t segment, P point) { return End{stroke, segment, point}; }

struct Tie {
    End from, to;
};

sr::Ref<ShapeStroke> Stroke(ShapeCode code, std::initializer_list<R> rules) {
    sr::Ref<ShapeStroke> stroke = sr::New<ShapeStroke>(code);
    for (const R& r : rules) {
        sr::Ref<SegmentRule> rule =
            sr::New<SegmentRule>(r.direction, r.count, r.alternate == D::None ? r.direction : r.alternate, r.rule);
        rule->tolerance = r.tolerance;
        stroke->AddRule(rule);
    }
    return stroke;
}

// Strokes are numbered from 1, as the table writes them.
sr::Ref<ShapePattern> Pattern(ShapeCode code, std::initializer_list<std::initializer_list<R>> strokes,
                              std::initializer_list<Tie> ties) {
    sr::Ref<ShapePattern> pattern = sr::New<ShapePattern>(code);
    for (const auto& rules : strokes) pattern->AddStroke(Stroke(code, rules));
    for (const Tie& t : ties) {
        sr::Ref<StrokeRelation> relation = sr::New<StrokeRelation>();
        relation->fromStroke = pattern->GetStroke(t.from.stroke - 1);
        relation->fromSegment = t.from.segment;
        relation->fromPoint = t.from.point;
        relation->fromFraction = t.from.fraction;
        relation->toStroke = pattern->GetStroke(t.to.stroke - 1);
        relation->toSegment = t.to.segment;
        relation->toPoint = t.to.point;
        relation->toFraction = t.to.fraction;
        pattern->AddRelation(relation);
    }
    return pattern;
}

sr::Ref<ShapeDefinition> Definition(ShapeCode code, std::initializer_list<sr::Ref<ShapeElement>> alternatives) {
    sr::Ref<ShapeDefinition> definition = sr::New<ShapeDefinition>(code);
    for (const sr::Ref<ShapeElement>& e : alternatives) definition->AddAlternative(e);
    return definition;
}

sr::Ref<ShapeElement> Closed(sr::Ref<ShapeStroke> stroke) {
    stroke->closed = true;
    return stroke;
}

using C = ShapeCode;

std::vector<sr::Ref<ShapeElement>> BuiltInShapes() {
    const R right1{D::Right, 1, L::Units}, down1{D::Down, 1, L::Units}, up1{D::Up, 1, L::Units};
    const R downRight1{D::DownRight, 1, L::Units}, upRight1{D::UpRight, 1, L::Units};
    return {
        nullptr,
        Definition(C::LetterA,
                   {Pattern(C::LetterA, {{{D::UpRight, 1, L::AtLeast}, {D::DownRight, 1, L::AtLeast}}, {{D::Right, 1, L::Shortest}}},
                            {{At(1, 0, 0.5f), Pt(2, 0, P::Left)},
                             {At(1, 1, 0.5f), Pt(2, 0, P::Right)},
                             {Pt(1, 0, P::VerticalSpan), At(2, 0, 0.5f)}}),
                    Pattern(C::LetterA,
                            {{{D::UpRight, 1, L::AtLeast}}, {{D::DownRight, 1, L::AtLeast}}, {{D::Right, 1, L::Shortest}}},
                            {{Pt(1, 0, P::Top), Pt(2, 0, P::Top)},
                             {At(1, 0, 0.5f), Pt(3, 0, P::Left)},
                             {At(1, 0, 0.5f), Pt(3, 0, P::Right)},
                             {Pt(1, 0, P::VerticalSpan), At(3, 0, 0.5f)}})}),
        Definition(C::LetterE,
                   {Pattern(C::LetterE, {{{D::Down, 0, L::Longest}}, {right1}, {right1}, {right1}},
                            {{Pt(1, 0, P::Top), Pt(2, 0, P::Left)},
                             {At(1, 0, 0.5f), Pt(3, 0, P::Start)},
                             {Pt(1, 0, P::Bottom), Pt(4, 0, P::Left)},
                             {Pt(1, 0, P::VerticalSpan), Pt(3, 0, P::Left)}}),
                    Pattern(C::LetterE, {{{D::Left, 1, L::Units}, {D::Down, 0, L::Longest}, right1}, {right1}},
                            {{At(1, 1, 0.5f), Pt(2, 0, P::Start)}, {Pt(1, 1, P::VerticalSpan), Pt(2, 0, P::Left)}}),
                    Pattern(C::LetterE, {{{D::Left, 1, L::Units}, {D::Down, 0, L::Longest}}, {right1}, {right1}},
                            {{At(1, 1, 0.5f), Pt(2, 0, P::Start)},
                             {Pt(1, 1, P::Bottom), Pt(3, 0, P::Left)},
                             {Pt(1, 1, P::VerticalSpan), Pt(2, 0, P::Left)}}),
                    Pattern(C::LetterE, {{down1, {D::Right, 0, L::Longest}}, {right1}, {right1}},
                            {{Pt(1, 0, P::Top), Pt(2, 0, P::Left)},
                             {At(1, 1, 0.5f), Pt(3, 0, P::Start)},
                             {Pt(1, 0, P::VerticalSpan), Pt(2, 0, P::Left)}})}),
        Definition(C::LetterF,
                   {Pattern(C::LetterF, {{{D::Down, 0, L::Longest}}, {right1}, {{D::Right, 0, L::Shortest}}},
                            {{Pt(1, 0, P::Top), Pt(2, 0, P::Left)}, {At(1, 0, 0.4f), Pt(3, 0, P::Left)}}),
                    Pattern(C::LetterF, {{{D::Left, 1, L::Units}, {D::Down, 0, L::Longest}}, {right1}},
                            {{At(1, 1, 0.4f), Pt(2, 0, P::Left)}, {Pt(1, 1, P::VerticalSpan), Pt(2, 0, P::Left)}})}),
        Pattern(C::LetterH, {{{D::Down, 1, L::AtLeast}}, {{D::Down, 1, L::AtLeast}}, {{D::Right, 1, L::Shortest}}},
                {{At(1, 0, 0.5f), Pt(3, 0, P::Left)},
                 {At(2, 0, 0.5f), Pt(3, 0, P::Right)},
                 {Pt(1, 0, P::VerticalSpan), Pt(3, 0, P::Left)}}),
        Stroke(C::LetterI, {down1}),
        Definition(C::LetterK,
                   {Pattern(C::LetterK,
                            {{{D::Down, 0, L::Longest}}, {{D::UpRight, 1, L::AtLeast}}, {{D::DownRight, 1, L::Shortest}}},
                            {{At(1, 0, 0.6f), Pt(2, 0, P::Start)},
                             {At(2, 0, 0.1f), Pt(3, 0, P::Start)},
                             {Pt(1, 0, P::VerticalSpan), Pt(2, 0, P::Left)}}),
                    Pattern(C::LetterK, {{{D::Down, 0, L::Longest}}, {{D::DownLeft, 1, L::Units}, downRight1}},
                            {{At(1, 0, 0.5f), Pt(2, 0, P::End)}, {Pt(1, 0, P::VerticalSpan), Pt(2, 0, P::Left)}})}),
        Stroke(C::LetterL, {{D::Down, 1, L::AtLeast, D::None, 0.5f}, {D::Right, 1, L::Shortest}}),
        Stroke(C::LetterM, {Or(D::Up, D::UpRight, 1, L::Units), Or(D::DownRight, D::Down, 1, L::Units),
                            Or(D::UpRight, D::Up, 1, L::Units), Or(D::Down, D::DownRight, 1, L::Units)}),
        Definition(C::LetterN,
                   {Stroke(C::LetterN, {up1, {D::DownRight, 1, L::Units, D::None, 0.6f}, up1}),
                    Pattern(C::LetterN, {{up1, downRight1}, {up1}}, {{Pt(1, 1, P::Bottom), Pt(2, 0, P::Bottom)}}),
                    Pattern(C::LetterN, {{up1}, {downRight1, up1}}, {{Pt(1, 0, P::Top), Pt(2, 0, P::Top)}}),
                    Pattern(C::LetterN, {{up1}, {downRight1}, {up1}},
                            {{Pt(1, 0, P::Top), Pt(2, 0, P::Top)}, {Pt(2, 0, P::Bottom), Pt(3, 0, P::Bottom)}})}),
        Pattern(C::LetterT, {{right1}, {{D::Down, 1, L::AtLeast}}},
                {{At(1, 0, 0.5f), Pt(2, 0, P::Top)}, {Pt(1, 0, P::HorizontalSpan), Pt(2, 0, P::Top)}}),
        Stroke(C::LetterV, {downRight1, upRight1}),
        Stroke(C::LetterW, {Or(D::DownRight, D::Down, 1, L::AtLeast), Or(D::UpRight, D::Up, 1, L::Units),
                            Or(D::DownRight, D::Down, 1, L::Units), Or(D::UpRight, D::Up, 1, L::AtLeast)}),
        Pattern(C::LetterX, {{upRight1}, {downRight1}}, {{At(1, 0, 0.5f), At(2, 0, 0.5f)}}),
        Definition(C::LetterY,
                   {Pattern(C::LetterY, {{downRight1, upRight1}, {down1}}, {{Pt(1, 0, P::End), Pt(2, 0, P::Start)}}),
                    Pattern(C::LetterY, {{downRight1}, {{D::DownLeft, 1, L::Units}}, {down1}},
                            {{Pt(1, 0, P::Bottom), Pt(2, 0, P::Top)}, {Pt(1, 0, P::Bottom), Pt(3, 0, P::Top)}}),
                    Pattern(C::LetterY, {{down1}, {{D::DownLeft, 1, L::Units}}},
                            {{At(1, 0, 0.5f), Pt(2, 0, P::Bottom)}})}),
        Stroke(C::LetterZ, {right1, {D::DownLeft, 1, L::AtLeast}, right1}),
        Stroke(C::DigitOne, {down1}),
        Definition(C::DigitFour,
                   {Stroke(C::DigitFour, {{D::Up, 1, L::AtLeast}, {D::DownLeft, 1, L::Units}, right1}),
                    Pattern(C::DigitFour, {{Or(D::Down, D::DownLeft, 1, L::Units), right1}, {{D::Down, 0, L::Longest}}},
                            {{At(1, 1, 0.7f), At(2, 0, 0.5f)}, {Pt(1, 1, P::HorizontalSpan), At(2, 0, 0.5f)}})}),
        Stroke(C::DigitSeven, {right1, {D::DownLeft, 1, L::AtLeast}}),
        Pattern(C::Plus, {{right1}, {down1}},
                {{At(1, 0, 0.5f), At(2, 0, 0.5f)},
                 {Pt(1, 0, P::HorizontalSpan), At(2, 0, 0.5f)},
                 {Pt(2, 0, P::VerticalSpan), At(1, 0, 0.5f)}}),
        Stroke(C::Minus, {right1}),
        Stroke(C::Tick, {{D::DownRight, 1, L::Shortest}, {D::UpRight, 1, L::AtLeast}}),
        Stroke(C::MirroredTick, {{D::DownLeft, 1, L::Shortest}, {D::UpLeft, 1, L::AtLeast}}),
        Closed(Stroke(C::Square, {down1, right1, up1, {D::Left, 1, L::Units}})),
        Closed(Stroke(C::Rectangle,
                      {{D::Down, 0, L::Free}, {D::Right, 0, L::Free}, {D::Up, 0, L::Free}, {D::Left, 0, L::Free}})),
    };
}

}  // namespace

void ShapeLibrary::Construct() {
    System::Object::Construct();
    const std::vector<sr::Ref<ShapeElement>> built = BuiltInShapes();
    shapes = Table::New(int32_t(built.size()));
    for (size_t i = 0; i < built.size(); ++i) (*shapes)[int32_t(i)] = built[i];
}

sr::Ref<ShapeLibrary> ShapeLibrary::get_Instance() {
    if (instance == nullptr) instance = sr::New<ShapeLibrary>();
    return instance;
}

ShapeCode ShapeLibrary::Recognize(const sr::Ref<Codes>& candidates, const sr::Ref<ShapeElement::Strokes>& strokes,
                                  int32_t maxPass, int32_t traversal, float tolerance, float lengthTolerance) {
    if (shapes == nullptr || shapes->Length() == 0) {
        OrvanEngine::Debug::LogError(sr::Str("ShapeLibrary: no shapes to recognise."));
        return ShapeCode::None;
    }
    const int32_t lastPass = maxPass == 1 || maxPass == 2 ? maxPass : 0;
    for (int32_t pass = 0; pass <= lastPass; ++pass) {
        for (int32_t i = 0; candidates != nullptr && i < candidates->Length(); ++i) {
            const ShapeCode code = (*candidates)[i];
            const sr::Ref<ShapeElement> shape = GetShape(code);
            if (shape == nullptr) {
                OrvanEngine::Debug::LogError(sr::Str("ShapeLibrary: candidate " + std::to_string(int32_t(code)) +
                                                     " has no shape."));
                break;
            }
            if (shape->Match(strokes, traversal, pass, tolerance, lengthTolerance)) return code;
        }
    }
    return ShapeCode::None;
}

}  // namespace Game
