#include "Platform/Services/PhotoLibrary.h"

namespace services {

PhotoLibrary& PhotoLibrary::shared() {
    static PhotoLibrary library;
    return library;
}

void PhotoLibrary::enumerateSavedPhotosGroup(std::function<void(long)> group, std::function<void(long)> failure) {
    ++m_Enumerations;
    if (enumerationError) {
        failure(*enumerationError);
        return;
    }
    for (long count : groupCounts) group(count);
}

void PhotoLibrary::reset() { *this = PhotoLibrary(); }

}  // namespace services
