#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// One element code of a cell. A variant of 4 means none; 0 and 3 count as 4.
class TemplateElement : public System::Object {
    SR_CLASS(TemplateElement, System::Object);
    SR_SERIALIZABLE();

public:
    static constexpr int32_t kNoVariant = 4;

    SR_FIELD(int32_t, Kind) = 0;
    SR_FIELD(int32_t, Variant) = kNoVariant;
    SR_FIELD(bool, Joined) = false;

    TemplateElement() = default;
    explicit TemplateElement(int32_t kind) : Kind(kind) {}
    TemplateElement(int32_t kind, int32_t variant) : Kind(kind), Variant(variant) {}

    bool IsSet() const { return Kind != 0; }
    sr::Ref<System::String> ToString() const override;
};

class TemplateCell : public System::Object {
    SR_CLASS(TemplateCell, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<TemplateElement>, Primary);
    SR_FIELD(sr::Ref<TemplateElement>, Secondary);
    SR_FIELD(bool, Marked) = false;

    TemplateCell() : Primary(sr::New<TemplateElement>()), Secondary(sr::New<TemplateElement>()) {}
    explicit TemplateCell(sr::Ref<TemplateElement> primary)
        : Primary(std::move(primary)), Secondary(sr::New<TemplateElement>()) {}
    TemplateCell(sr::Ref<TemplateElement> primary, sr::Ref<TemplateElement> secondary)
        : Primary(std::move(primary)), Secondary(std::move(secondary)) {}

    bool IsValid() const;
    bool PrimaryIs(int32_t kind) const { return Primary != nullptr && Primary->Kind == kind; }
    sr::Ref<System::String> ToString() const override;
};

}  // namespace Game
