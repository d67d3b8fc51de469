#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace services {

// What the player allowed the application to do with his photos.
enum class PhotoAuthorization { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The platform's photo library (a recording fake): its authorisation, the
// saved-photos album, and the enumeration of its groups through which an
// application asks for access. Main thread.
class PhotoLibrary {
public:
    struct SavedImage {
        int width = 0;
        int height = 0;
    };

    static PhotoLibrary& shared();

    // --- What a test scripts ---
    // Old systems have no status query.
    bool offersStatusQuery = true;
    PhotoAuthorization status = PhotoAuthorization::NotDetermined;
    // What an enumeration gives: each group's picture count, or the error
    // code that fails it.
    std::vector<long> groupCounts;
    std::optional<long> enumerationError;

    // --- The library's calls ---
    // Enumerates the saved-photos group: each group's count, or the failure.
    void enumerateSavedPhotosGroup(std::function<void(long count)> group, std::function<void(long code)> failure);
    void writeImageToSavedPhotosAlbum(SavedImage image) { m_Saved.push_back(image); }

    // --- What it saw ---
    int enumerations() const { return m_Enumerations; }
    const std::vector<SavedImage>& saved() const { return m_Saved; }
    void reset();

private:
    int m_Enumerations = 0;
    std::vector<SavedImage> m_Saved;
};

}  // namespace services
