#include "Game/Track/TemplateCell.h"

#include <string>

#include "Game/Track/TemplateKinds.h"

namespace Game {


namespace {

std::string KindName(int32_t kind) {
    const bool oneFlag = kind != 0 && (kind & (kind - 1)) == 0;
    if (oneFlag && sr::EnumIsDefined(TrackObjectKind(kind)))
        return sr::EnumToString(TrackObjectKind(kind))->ToUtf8();
    switch (kind) {
    case 3: return TemplateNames::Text(TemplateNames::EnemiesName);
    case 66: return TemplateNames::Text(TemplateNames::EnemyBAndPatternDName);
    case 539: return TemplateNames::Text(TemplateNames::EnemiesOrPatternsName);
    default: return TemplateNames::Text(TemplateNames::UnknownKind);
    }
}

}  // namespace

sr::Ref<System::String> TemplateElement::ToString() const {
    std::string text = KindName(Kind);
    if (Variant != kNoVariant) text += TemplateNames::Text(TemplateNames::VariantSeparator) + std::to_string(Variant);
    return sr::Str(text);
}

bool TemplateCell::IsValid() const {
    return (Primary != nullptr && Primary->IsSet()) || (Secondary != nullptr && Secondary->IsSet());
}

sr::Ref<System::String> TemplateCell::ToString() const {
    return sr::Str(TemplateNames::Text(TemplateNames::CellOpen) + Primary->ToString()->ToUtf8() + TemplateNames::Text(TemplateNames::CellSeparator) +
                   Secondary->ToString()->ToUtf8() + TemplateNames::Text(TemplateNames::CellClose));
}

}  // namespace Game
