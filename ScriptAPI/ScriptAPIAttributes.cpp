#include "ScriptAPI/ScriptAPIAttributes.h"

namespace OrvanEngine {

bool ParameterDefaultAttribute::Equals(const System::Object* other) const {
    if (!other || other->GetClass() != GetClass()) return false;
    const System::Object* theirs = static_cast<const ParameterDefaultAttribute*>(other)->m_Value.get();
    if (!m_Value.get()) return theirs == nullptr;
    return m_Value->Equals(theirs);
}

int32_t ParameterDefaultAttribute::GetHashCode() const {
    return m_Value.get() ? m_Value->GetHashCode() : IdentityHash();
}

namespace {

const char* RuleText(ResultTypeRule rule) {
    switch (rule) {
    case ResultTypeRule::TypeOfFirstArgument: return "TypeOfFirstArgument";
    case ResultTypeRule::ElementTypeOfFirstArgument: return "ElementTypeOfFirstArgument";
    }
    return "";
}

}  // namespace

ResultTypeRuleAttribute::ResultTypeRuleAttribute(ResultTypeRule rule) : m_Rule(sr::Str(RuleText(rule))) {}

sr::Ref<System::String> ResultTypeRuleAttribute::ToString() const {
    return m_Rule.get() ? m_Rule : System::String::Empty();
}

}  // namespace OrvanEngine
