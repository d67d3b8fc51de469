#include "ScriptAPI/ScriptObjectStack.h"

namespace OrvanEngine {

namespace {
[[noreturn]] void ThrowEmpty() { throw sr::Error<System::InvalidOperationException>("The stack is empty."); }
}  // namespace

sr::Ref<System::Object> ScriptObjectStack::Pop() {
    if (m_Items.empty()) ThrowEmpty();
    sr::Ref<System::Object> top = std::move(m_Items.back());
    m_Items.pop_back();
    return top;
}

sr::Ref<System::Object> ScriptObjectStack::Peek() const {
    if (m_Items.empty()) ThrowEmpty();
    return m_Items.back();
}

}  // namespace OrvanEngine
