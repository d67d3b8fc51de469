#include "Game/Online/Uploader/UploadRecords.h"

namespace Game::Uploader {

RecordRef ElapsedBucketClassifier::Classify(System::DateTime first, System::DateTime second, std::string value) {
    const System::TimeSpan span = second - first;
    const int64_t days = span.get_Ticks() / System::TimeSpan::kTicksPerDay;
    switch (days) {
    case 0: return ClassifyHours(span.get_Ticks() / System::TimeSpan::kTicksPerHour, std::move(value));
    case 1: return std::make_shared<ElapsedDays1>(std::move(value));
    case 2: return std::make_shared<ElapsedDays2>(std::move(value));
    case 3: return std::make_shared<ElapsedDays3>(std::move(value));
    case 4: return std::make_shared<ElapsedDays4>(std::move(value));
    case 5: return std::make_shared<ElapsedDays5>(std::move(value));
    case 6: return std::make_shared<ElapsedDays6>(std::move(value));
    case 7: return std::make_shared<ElapsedDays7>(std::move(value));
    default: return std::make_shared<ElapsedOutOfRange>(std::move(value));
    }
}

RecordRef ElapsedBucketClassifier::ClassifyHours(int64_t hours, std::string value) {
    if (hours >= 15) return std::make_shared<ElapsedHours15Plus>(std::move(value));
    if (hours >= 9) return std::make_shared<ElapsedHours9To14>(std::move(value));
    if (hours >= 6) return std::make_shared<ElapsedHours6To8>(std::move(value));
    if (hours < 3) return std::make_shared<ElapsedHours0To2>(std::move(value));
    return std::make_shared<ElapsedHours3To5>(std::move(value));
}

}  // namespace Game::Uploader
