#include "Platform/Net/LightweightDatabase.h"

#include "Platform/Net/StringCodec.h"

namespace OrvanNet {

DatabaseCell DatabaseCell::Number(double v) {
    DatabaseCell c;
    c.type = kCellNumeric;
    c.empty = false;
    c.number = v;
    return c;
}

DatabaseCell DatabaseCell::Text(const std::string& v) {
    DatabaseCell c;
    c.type = kCellString;
    c.empty = false;
    c.text = v.substr(0, kMaxCellText);
    return c;
}

DatabaseCell DatabaseCell::Binary(const std::vector<uint8_t>& v) {
    DatabaseCell c;
    c.type = kCellBinary;
    c.empty = false;
    c.bytes = v;
    return c;
}

bool DatabaseCell::operator==(const DatabaseCell& o) const {
    if (type != o.type || empty != o.empty) return false;
    if (empty) return true;
    switch (type) {
        case kCellNumeric: return number == o.number;
        case kCellString: return text == o.text;
        default: return bytes == o.bytes;
    }
}

void WriteCell(BitStream& out, const DatabaseCell& cell) {
    if (cell.empty) return;
    switch (cell.type) {
        case kCellNumeric: out.WriteDouble(cell.number); break;
        case kCellString: WriteEncodedString(out, cell.text.substr(0, kMaxCellText)); break;
        default:
            out.WriteU32(uint32_t(cell.bytes.size()));
            out.AlignWrite();
            out.WriteBytes(cell.bytes.data(), cell.bytes.size());
            break;
    }
}

bool ReadCell(BitStream& in, CellType type, DatabaseCell& cell) {
    cell = DatabaseCell();
    cell.type = type;
    cell.empty = false;
    switch (type) {
        case kCellNumeric: return in.ReadDouble(cell.number);
        case kCellString: return ReadEncodedString(in, kMaxCellText, cell.text);
        case kCellBinary: {
            uint32_t length = 0;
            if (!in.ReadU32(length)) return false;
            in.AlignRead();
            if (uint64_t(length) * 8 > in.GetNumberOfUnreadBits()) return false;
            cell.bytes.resize(length);
            return in.ReadBytes(cell.bytes.data(), length);
        }
        default: return false;
    }
}

void WriteTable(BitStream& out, const DatabaseTable& table) {
    out.WriteU32(uint32_t(table.columns.size()));
    for (const auto& c : table.columns) {
        WriteEncodedString(out, c.name.substr(0, kMaxColumnName));
        out.WriteU8(c.type);
    }
    out.WriteU32(uint32_t(table.rows.size()));
    for (const auto& r : table.rows) {
        out.WriteU32(r.id);
        for (size_t i = 0; i < table.columns.size(); ++i) {
            const DatabaseCell empty;
            const DatabaseCell& cell = i < r.cells.size() ? r.cells[i] : empty;
            out.WriteBit(cell.empty);
            if (!cell.empty) {
                DatabaseCell typed = cell;
                typed.type = table.columns[i].type;
                WriteCell(out, typed);
            }
        }
    }
}

bool ReadTable(BitStream& in, DatabaseTable& table) {
    table = DatabaseTable();
    uint32_t columns = 0;
    // A column takes at least its name's count and its type.
    if (!in.ReadU32(columns) || uint64_t(columns) * 40 > in.GetNumberOfUnreadBits()) return false;
    table.columns.resize(columns);
    for (auto& c : table.columns) {
        uint8_t type = 0;
        if (!ReadEncodedString(in, kMaxColumnName, c.name) || !in.ReadU8(type) || type > kCellBinary) return false;
        c.type = CellType(type);
    }
    uint32_t rows = 0;
    // A row takes at least its ID and one bit per column.
    if (!in.ReadU32(rows) || uint64_t(rows) * (32 + columns) > in.GetNumberOfUnreadBits()) return false;
    table.rows.resize(rows);
    for (auto& r : table.rows) {
        if (!in.ReadU32(r.id)) return false;
        r.cells.resize(columns);
        for (uint32_t i = 0; i < columns; ++i) {
            bool empty = true;
            if (!in.ReadBit(empty)) return false;
            r.cells[i].type = table.columns[i].type;
            if (!empty && !ReadCell(in, table.columns[i].type, r.cells[i])) return false;
        }
    }
    return true;
}

namespace {

bool ReadPrefixAndTable(BitStream& in, DatabaseRequest& request, bool prefix) {
    if (prefix && !in.ReadBytes(request.prefix, 3)) return false;
    // A request with a password stops there: the caller refuses it.
    return ReadEncodedString(in, kMaxTableName, request.table) && in.ReadBit(request.password) && !request.password;
}

void WritePrefixAndTable(BitStream& out, uint8_t id, const uint8_t* prefix, const std::string& table) {
    out.WriteU8(id);
    if (prefix) out.WriteBytes(prefix, 3);
    WriteEncodedString(out, table.substr(0, kMaxTableName));
    out.WriteBit(false);  // no password
}

}  // namespace

bool ReadQuery(BitStream& in, DatabaseRequest& request) {
    uint8_t columns = 0, filters = 0, rows = 0;
    return ReadPrefixAndTable(in, request, true) && in.ReadU8(columns) && in.ReadU8(filters) && in.ReadU8(rows);
}

bool ReadUpdateRow(BitStream& in, DatabaseRequest& request) {
    uint8_t mode = 0, count = 0;
    if (!ReadPrefixAndTable(in, request, true) || !in.ReadU8(mode) || !in.ReadBit(request.hasRowID) ||
        (request.hasRowID && !in.ReadU32(request.rowID)) || !in.ReadU8(count))
        return false;
    request.cells.resize(count);
    for (auto& u : request.cells) {
        uint8_t type = 0;
        bool empty = true;
        if (!ReadEncodedString(in, kMaxColumnName, u.column) || !in.ReadU8(type) || type > kCellBinary ||
            !in.ReadBit(empty))
            return false;
        u.cell.type = CellType(type);
        u.cell.empty = empty;
        if (!empty && !ReadCell(in, CellType(type), u.cell)) return false;
    }
    return true;
}

bool ReadRemoveRow(BitStream& in, DatabaseRequest& request) {
    return ReadPrefixAndTable(in, request, false) && in.ReadU32(request.rowID);
}

bool LightweightDatabaseClient::QueryTable(const uint8_t prefix[3], const std::string& table,
                                           const SystemAddress& target) {
    if (!m_Peer) return false;
    BitStream out;
    WritePrefixAndTable(out, kIDDatabaseQuery, prefix, table);
    out.WriteU8(0);  // columns
    out.WriteU8(0);  // filters
    out.WriteU8(0);  // row IDs
    return m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, target, false);
}

bool LightweightDatabaseClient::UpdateRow(const uint8_t prefix[3], const std::string& table, bool hasRowID,
                                          uint32_t rowID, const std::vector<DatabaseCellUpdate>& cells,
                                          const SystemAddress& target) {
    if (!m_Peer || cells.size() > 255) return false;
    BitStream out;
    WritePrefixAndTable(out, kIDDatabaseUpdateRow, prefix, table);
    out.WriteU8(1);  // update mode
    out.WriteBit(hasRowID);
    if (hasRowID) out.WriteU32(rowID);
    out.WriteU8(uint8_t(cells.size()));
    for (const auto& u : cells) {
        WriteEncodedString(out, u.column.substr(0, kMaxColumnName));
        out.WriteU8(u.cell.type);
        out.WriteBit(u.cell.empty);
        WriteCell(out, u.cell);
    }
    return m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, target, false);
}

bool LightweightDatabaseClient::RemoveRow(const std::string& table, uint32_t rowID, const SystemAddress& target) {
    if (!m_Peer) return false;
    BitStream out;
    WritePrefixAndTable(out, kIDDatabaseRemoveRow, nullptr, table);
    out.WriteU32(rowID);
    return m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, target, false);
}

}  // namespace OrvanNet
