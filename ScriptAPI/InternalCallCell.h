#pragma once
#include <atomic>

#include "Platform/ScriptRuntime/InternalCall.h"

namespace OrvanEngine {

// The script side of one internal call: a process-wide cell that starts
// empty and, on the first call of any member using it, is filled from the
// runtime's internal-call table by the full name, or else by the text before
// its "(". Once filled it keeps that body for the run.
class InternalCallCellBase {
public:
    constexpr explicit InternalCallCellBase(const char* name) noexcept : m_Name(name) {}
    InternalCallCellBase(const InternalCallCellBase&) = delete;
    InternalCallCellBase& operator=(const InternalCallCellBase&) = delete;

    // "OrvanEngine.Class::Member(Param1,Param2)".
    const char* Name() const noexcept { return m_Name; }
    bool IsResolved() const noexcept { return m_Cell.load(std::memory_order_acquire) != nullptr; }

protected:
    sr::InternalCallFunction Load() const noexcept { return m_Cell.load(std::memory_order_acquire); }
    // Fills the cell. A name registered in neither form raises
    // OrvanException ("Internal call is not registered: " + the name) and
    // leaves the cell empty, so the next call looks again.
    sr::InternalCallFunction Resolve();

private:
    const char* m_Name;
    std::atomic<sr::InternalCallFunction> m_Cell{nullptr};
};

template<class F>
class InternalCallCell;

template<class R, class... A>
class InternalCallCell<R(A...)> final : public InternalCallCellBase {
public:
    using Function = R (*)(A...);
    using InternalCallCellBase::InternalCallCellBase;

    Function Get() {
        sr::InternalCallFunction body = Load();
        if (!body) body = Resolve();
        return reinterpret_cast<Function>(body);
    }
    R operator()(A... args) { return Get()(static_cast<A>(args)...); }
};

// The three uses of a list of internal calls, each entry X(cell, "full
// name", signature): its cells declared in the list's header, defined once in
// its unit, and the list's full names.
#define ORVAN_INTERNAL_CALL_CELL_DECLARATION(CELL, NAME, ...) extern InternalCallCell<__VA_ARGS__> CELL;
#define ORVAN_INTERNAL_CALL_CELL_DEFINITION(CELL, NAME, ...) constinit InternalCallCell<__VA_ARGS__> CELL{NAME};
#define ORVAN_INTERNAL_CALL_CELL_NAME(CELL, NAME, ...) NAME,

}  // namespace OrvanEngine
