#pragma once

// Where a service interface's installed object lives: the module that
// answers the service installs its object at registration; until then, and
// after a null is installed, callers reach the default object (a null object,
// or the core's own answers). Written on the
// main thread at start-up (and by tests), read without locks; the slot owns
// nothing.
template <class Service>
class ServiceSlot {
public:
    constexpr explicit ServiceSlot(Service& fallback) : m_Default(fallback) {}
    Service& Get() const { return m_Installed ? *m_Installed : m_Default; }
    bool IsInstalled() const { return m_Installed != nullptr; }
    // The previous object (null when the default answered).
    Service* Set(Service* installed) {
        Service* previous = m_Installed;
        m_Installed = installed;
        return previous;
    }

private:
    Service& m_Default;
    Service* m_Installed = nullptr;
};
