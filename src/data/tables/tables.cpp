/*
 * Turns the configuration blob into keyed rows and back. Tables::Read and Tables::Write both
 * expand CONFIG_TABLES, so they walk the sections in one order. Add files each row twice, in the
 * list that Write uses and in the map that lookups use.
 */
#include "data/tables/tables.h"

#include <fmt/core.h>

namespace game {
namespace {

// A plain function is preferred to the template below, so filter words are keyed by country.
const std::string& KeyOf(const FilterwordBean& row) { return row.country; }
int32_t KeyOf(const auto& row) { return row.id; }

}  // namespace

template <class Row>
const Row& Container<Row>::Get(const Key& key) const {
    if (const Row* row = Find(key)) return *row;
    throw std::out_of_range(fmt::format("there is no {} with the key {}", TypeName<Row>(), key));
}

template <class Row>
void Container<Row>::Add(const Row& row) {
    _list.push_back(row);
    _dict.insert_or_assign(KeyOf(row), row);
}

// Rows are taken one by one, so a count that the blob cannot hold ends at the first row that is not there.
template <class Row>
void Container<Row>::Read(ByteArray& blob) {
    for (int32_t count = blob.readInt(); count > 0 && !blob.Overran(); --count) {
        Row row;
        row.read(blob);
        Add(row);
    }
    // A row cut off halfway is already in the list here; the throw makes Tables::Read drop
    // everything read.
    if (blob.Overran()) throw WireError("the data is cut off");
}

template <class Row>
void Container<Row>::Write(ByteArray& blob) const {
    blob.writeInt(static_cast<int32_t>(_list.size()));
    for (const Row& row : _list) row.writing(blob);
}

#define X(name, Name) template class Container<Name##Bean>;
CONFIG_TABLES(X)
#undef X

Tables Tables::Read(ByteArray& blob) {
    Tables tables;
    const char* current = "";
    try {
#define X(name, Name) \
    current = #name;  \
    tables.name.Read(blob);
        CONFIG_TABLES(X)
#undef X
    } catch (const WireError& error) {
        throw WireError(fmt::format("table {}: {}", current, error.what()));
    }
    return tables;
}

ByteArray Tables::Write() const {
    ByteArray blob;
#define X(name, Name) name.Write(blob);
    CONFIG_TABLES(X)
#undef X
    blob.SetPosition(0);
    return blob;
}

}  // namespace game
