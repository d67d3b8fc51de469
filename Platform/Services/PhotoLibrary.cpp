#include "Platform/Services/PhotoLibrary.h"

#include "Platform/Host/PhotoLibrary.h"

namespace services {

PhotoLibrary& PhotoLibrary::shared() {
    static PhotoLibrary library;
    return library;
}

PhotoAuthorization PhotoLibrary::status() const {
    return static_cast<PhotoAuthorization>(host::PhotoLibrary::shared().authorizationStatus());
}

void PhotoLibrary::setStatus(PhotoAuthorization status) {
    host::PhotoLibrary::shared().setAuthorizationStatus(static_cast<int>(status));
}

void PhotoLibrary::enumerateSavedPhotosGroup(std::function<void(long)> group, std::function<void(long)> failure) {
    ++m_Enumerations;
    if (status() == PhotoAuthorization::NotDetermined) host::PhotoLibrary::shared().requestAccess();
    if (enumerationError) {
        failure(*enumerationError);
        return;
    }
    for (long count : groupCounts) group(count);
}

bool PhotoLibrary::writeImageToSavedPhotosAlbum(SavedImage image, const uint8_t* bytes, size_t length,
                                               const std::string& name) {
    if (!host::PhotoLibrary::shared().saveImage(bytes, length, name)) return false;
    m_Saved.push_back(image);
    return true;
}

void PhotoLibrary::reset() { *this = PhotoLibrary(); }

}  // namespace services
