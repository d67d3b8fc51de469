#pragma once
// The usage records the batched uploader sends, and the classifier that
// turns the time between two moments into one of thirteen elapsed-time
// records. Each record becomes one line of thirteen key=value pairs (see
// BatchSender); its Tag is set by whoever queues it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/DateTime.h"

namespace Game::Uploader {

// The kind every record reports (the line's 4th pair).
inline constexpr std::string_view RecordKind = "usage";

class IUploadRecord {
public:
    virtual ~IUploadRecord() = default;
    // None until set: a record without one is not sent.
    virtual const std::optional<std::string>& GetTag() const = 0;
    virtual void SetTag(std::string tag) = 0;
    virtual std::string GetGroup() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::optional<std::string> GetDetail() const = 0;
    virtual std::string GetKind() const { return std::string(RecordKind); }
    // The collection took the request that carried the record (on the
    // tick's thread); a failed request tells it nothing.
    virtual void Delivered() {}
};

using RecordRef = std::shared_ptr<IUploadRecord>;

class TaggedRecord : public IUploadRecord {
public:
    const std::optional<std::string>& GetTag() const override { return m_Tag; }
    void SetTag(std::string tag) override { m_Tag = std::move(tag); }

private:
    std::optional<std::string> m_Tag;
};

// One elapsed-time bucket: its Name is the prefix and the value, its Detail
// the bucket's own name.
class ElapsedBucketRecord : public TaggedRecord {
public:
    static inline constexpr std::string_view NamePrefix = "since:";
    explicit ElapsedBucketRecord(std::string value) : m_Value(std::move(value)) {}
    std::string GetGroup() const override { return {}; }
    std::string GetName() const override { return std::string(NamePrefix) + m_Value; }
    std::optional<std::string> GetDetail() const override { return std::string(BucketName()); }
    virtual std::string_view BucketName() const = 0;

private:
    std::string m_Value;
};

#define GAME_ELAPSED_BUCKET(ClassName, Text)                                         \
    class ClassName final : public ElapsedBucketRecord {                              \
    public:                                                                           \
        static inline constexpr std::string_view Bucket = Text;                       \
        using ElapsedBucketRecord::ElapsedBucketRecord;                               \
        std::string_view BucketName() const override { return Bucket; }               \
    };
GAME_ELAPSED_BUCKET(ElapsedHours0To2, "hours0to2")
GAME_ELAPSED_BUCKET(ElapsedHours3To5, "hours3to5")
GAME_ELAPSED_BUCKET(ElapsedHours6To8, "hours6to8")
GAME_ELAPSED_BUCKET(ElapsedHours9To14, "hours9to14")
GAME_ELAPSED_BUCKET(ElapsedHours15Plus, "hours15plus")
GAME_ELAPSED_BUCKET(ElapsedDays1, "days1")
GAME_ELAPSED_BUCKET(ElapsedDays2, "days2")
GAME_ELAPSED_BUCKET(ElapsedDays3, "days3")
GAME_ELAPSED_BUCKET(ElapsedDays4, "days4")
GAME_ELAPSED_BUCKET(ElapsedDays5, "days5")
GAME_ELAPSED_BUCKET(ElapsedDays6, "days6")
GAME_ELAPSED_BUCKET(ElapsedDays7, "days7")
GAME_ELAPSED_BUCKET(ElapsedOutOfRange, "outofrange")
#undef GAME_ELAPSED_BUCKET

// A value as it stands: its Detail.
class PlainUploadRecord : public TaggedRecord {
public:
    static inline constexpr std::string_view Name = "value";
    explicit PlainUploadRecord(std::string value) : m_Value(std::move(value)) {}
    std::string GetGroup() const override { return {}; }
    std::string GetName() const override { return std::string(Name); }
    std::optional<std::string> GetDetail() const override { return m_Value; }

private:
    std::string m_Value;
};

// The first line of every batch; the uploader sets its Tag.
class BatchHeadRecord final : public TaggedRecord {
public:
    static inline constexpr std::string_view Head = "batch";
    static inline constexpr std::string_view HeadDetail = "head";
    std::string GetGroup() const override { return std::string(Head); }
    std::string GetName() const override { return std::string(Head); }
    std::optional<std::string> GetDetail() const override { return std::string(HeadDetail); }
};

// Two settable texts and three fixed ones; the uploader does not read it.
class UploadSettings {
public:
    std::string Identity;
    std::string HeadTag;
    static std::string_view GetProduct() { return "runner"; }
    static std::string_view GetChannel() { return "live"; }
    static std::string_view GetFormat() { return "lines"; }
};

class ElapsedBucketClassifier {
public:
    // By the whole days of second - first (toward zero): 1 to 7 their own
    // bucket, 0 by the whole hours, anything else out of range.
    static RecordRef Classify(System::DateTime first, System::DateTime second, std::string value);
    static RecordRef ClassifyHours(int64_t hours, std::string value);
};

}  // namespace Game::Uploader
