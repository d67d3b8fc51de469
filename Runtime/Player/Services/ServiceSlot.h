#pragma once

// Where a service interface's installed object lives: the module that
// answers the service installs its object at registration; until then, and
// after a null is installed, callers reach the null object. Written on the
// main thread at start-up (and by tests), read without locks; the slot owns
// nothing.
template <class Service>
class ServiceSlot {
public:
    constexpr explicit ServiceSlot(Service& nullObject) : m_Null(nullObject) {}
    Service& Get() const { return m_Installed ? *m_Installed : m_Null; }
    // The previous object (null when the null object answered).
    Service* Set(Service* installed) {
        Service* previous = m_Installed;
        m_Installed = installed;
        return previous;
    }

private:
    Service& m_Null;
    Service* m_Installed = nullptr;
};
