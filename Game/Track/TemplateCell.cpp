#include "Game/Track/TemplateCell.h"

#include <string>

#include "Game/Track/TemplateKinds.h"

namespace Game {

using TemplateNames::Text;

namespace {

std::string KindName(int32_t kind) {
    const bool oneFlag = kind != 0 && (kind & (kind - 1)) == 0;
    if (oneFlag && sr::EnumIsDefined(TrackObjectKind(kind)))
        return sr::EnumToString(TrackObjectKind(kind))->ToUtf8();
    switch (kind) {
    case 3: return Text(TemplateNames::EnemiesName);
    case 66: return Text(TemplateNames::EnemyBAndPatternDName);
    case 539: return Text(TemplateNames::EnemiesOrPatternsName);
    default: return Text(TemplateNames::UnknownKind);
    }
}

}  // namespace

sr::Ref<System::String> TemplateElement::ToString() const {
    std::string text = KindName(Kind);
    if (Variant != kNoVariant) text += Text(TemplateNames::VariantSeparator) + std::to_string(Variant);
    return sr::Str(text);
}

bool TemplateCell::IsValid() const {
    return (Primary != nullptr && Primary->IsSet()) || (Secondary != nullptr && Secondary->IsSet());
}

sr::Ref<System::String> TemplateCell::ToString() const {
    return sr::Str(Text(TemplateNames::CellOpen) + Primary->ToString()->ToUtf8() + Text(TemplateNames::CellSeparator) +
                   Secondary->ToString()->ToUtf8() + Text(TemplateNames::CellClose));
}

}  // namespace Game
