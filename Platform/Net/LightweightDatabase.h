#pragma once

// The client of a lightweight table database: tables by name, rows of typed
// cells. It writes the query (75), update-row (76) and remove-row (77)
// messages and reads the query reply (78). Strings use the encoded-string
// form; integers and doubles go out most significant byte first.
//
// The reply's table, after its ID byte: uint32 column count; per column its
// encoded name and its type byte; uint32 row count; per row a uint32 row ID
// and, per column, an empty bit and, when not empty, the value as a cell of
// an update-row message carries it. Every count is checked against the bits
// left before anything is set aside for it.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Net/Peer.h"

namespace OrvanNet {

enum DatabaseMessageID : uint8_t {
    kIDDatabaseQuery = 75,
    kIDDatabaseUpdateRow = 76,
    kIDDatabaseRemoveRow = 77,
    kIDDatabaseQueryReply = 78,
    kIDDatabaseUnknownTable = 79,
    kIDDatabaseIncorrectPassword = 80,
};

enum CellType : uint8_t { kCellNumeric = 0, kCellString = 1, kCellBinary = 2 };

struct DatabaseCell {
    CellType type = kCellNumeric;
    bool empty = true;
    double number = 0;
    std::string text;
    std::vector<uint8_t> bytes;

    static DatabaseCell Number(double v);
    static DatabaseCell Text(const std::string& v);
    static DatabaseCell Binary(const std::vector<uint8_t>& v);
    bool operator==(const DatabaseCell& o) const;
};

// One cell of an update-row message: the column it fills and its value.
struct DatabaseCellUpdate {
    std::string column;
    DatabaseCell cell;
};

struct DatabaseTable {
    struct Column {
        std::string name;
        CellType type = kCellNumeric;
    };
    struct Row {
        uint32_t id = 0;
        std::vector<DatabaseCell> cells;  // one per column
    };
    std::vector<Column> columns;
    std::vector<Row> rows;
};

constexpr size_t kMaxTableName = 31;
constexpr size_t kMaxColumnName = 63;
constexpr size_t kMaxCellText = 65534;

void WriteCell(BitStream& out, const DatabaseCell& cell);
// False when the cell does not read whole.
bool ReadCell(BitStream& in, CellType type, DatabaseCell& cell);
void WriteTable(BitStream& out, const DatabaseTable& table);
bool ReadTable(BitStream& in, DatabaseTable& table);

// What the database side reads of the client's messages (after the ID byte).
struct DatabaseRequest {
    uint8_t prefix[3] = {0, 0, 0};
    std::string table;
    bool password = false;  // a password follows the table name (this side takes none)
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<DatabaseCellUpdate> cells;
};
bool ReadQuery(BitStream& in, DatabaseRequest& request);
bool ReadUpdateRow(BitStream& in, DatabaseRequest& request);
bool ReadRemoveRow(BitStream& in, DatabaseRequest& request);

class LightweightDatabaseClient : public PeerPlugin {
public:
    // Each sends through the peer the client is attached to, at high
    // priority, reliable ordered on channel 0. `prefix` is the three bytes
    // after the ID that the database side expects.
    bool QueryTable(const uint8_t prefix[3], const std::string& table, const SystemAddress& target);
    bool UpdateRow(const uint8_t prefix[3], const std::string& table, bool hasRowID, uint32_t rowID,
                   const std::vector<DatabaseCellUpdate>& cells, const SystemAddress& target);
    bool RemoveRow(const std::string& table, uint32_t rowID, const SystemAddress& target);
};

}  // namespace OrvanNet
