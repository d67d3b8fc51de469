#include "Platform/ScriptRuntime/Coro.h"

#include "Platform/ScriptRuntime/Exception.h"

namespace sr {

Coro Coro::promise_type::get_return_object() {
    return Coro(New<CoroEnumerator>(CoroEnumerator::Handle::from_promise(*this)));
}

std::suspend_always Coro::promise_type::yield_value(const Coro& nested) noexcept {
    current = Ref<System::Object>(nested.m_Enumerator);
    return {};
}

bool Coro::MoveNext() { return m_Enumerator ? m_Enumerator->MoveNext() : false; }

Ref<System::Object> Coro::Current() const { return m_Enumerator ? m_Enumerator->get_Current() : nullptr; }

void Coro::Dispose() {
    if (m_Enumerator) m_Enumerator->Dispose();
}

Coro::operator Ref<System::Object>() const { return Ref<System::Object>(m_Enumerator); }

CoroEnumerator::~CoroEnumerator() {
    if (m_Handle) m_Handle.destroy();
}

bool CoroEnumerator::MoveNext() {
    if (IsFinished()) return false;
    if (m_Running) throw Error<System::InvalidOperationException>("The coroutine is already running.");
    m_Running = true;
    Coro::promise_type& promise = m_Handle.promise();
    promise.current = nullptr;
    m_Handle.resume();
    m_Running = false;
    if (promise.error) {
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        std::rethrow_exception(error);
    }
    return !m_Handle.done();
}

Ref<System::Object> CoroEnumerator::get_Current() { return m_Handle ? m_Handle.promise().current : nullptr; }

void CoroEnumerator::Reset() { throw Error<System::NotSupportedException>("A coroutine cannot be reset."); }

void CoroEnumerator::Dispose() {
    if (m_Running) throw Error<System::InvalidOperationException>("A running coroutine cannot be disposed.");
    if (m_Handle) std::exchange(m_Handle, nullptr).destroy();
}

void CoroEnumerator::VisitReferences(RefVisitor& visitor) const {
    System::Object::VisitReferences(visitor);
    if (!m_Handle) return;
    const Coro::promise_type& promise = m_Handle.promise();
    if (promise.owner.get()) visitor.Visit(promise.owner.get());
    if (promise.current.get()) visitor.Visit(promise.current.get());
}

}  // namespace sr
