/*
 * Reads two things from an assets folder: the game's tables, which sit in a zip, and the version,
 * which is the first line of a text file. For the tables, the index entry is read first because it
 * names the data entry to unpack next.
 */
#include "services/package.h"

#include <zip.h>

#include "base/files.h"
#include "base/json.h"
#include "base/text.h"

namespace services {
namespace {

using namespace game;

Bytes ReadEntry(zip_t* archive, const std::string& name) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen(archive, name.c_str(), 0), zip_fclose);
    if (!entry) throw FileError(name + " is missing");
    Bytes content;
    uint8_t chunk[16 << 10];
    // zip_fread gives 0 at the end and a negative count on failure, so failure still enters the
    // loop and throws there.
    while (const int64_t count = zip_fread(entry.get(), chunk, sizeof chunk)) {
        if (count < 0) throw FileError(name + " is damaged");
        content.insert(content.end(), chunk, chunk + count);
    }
    return content;
}

}  // namespace

// A bundle is a zip with an index of its assets, and the blob is this one's only asset.
Tables ReadTables(const std::string& assets) try {
    const std::unique_ptr<zip_t, void (*)(zip_t*)> bundle(
        zip_open((assets + kConfigBundle).c_str(), ZIP_RDONLY, nullptr), zip_discard);
    if (!bundle) throw FileError("it is missing or not a bundle");
    const JsonValue index = JsonValue::Parse(AsText(ReadEntry(bundle.get(), "index.json")));
    ByteArray blob(ReadEntry(bundle.get(), "data/" + index.AsArray().at(0)["name"].AsString()));
    return Tables::Read(blob);
} catch (const std::exception& error) {
    throw FileError(fmt::format("cannot read the tables in {}{}: {}", assets, kConfigBundle, error.what()));
}

std::string ReadVersion(const std::string& assets) {
    const std::string list = files::ReadText(assets + "/files.txt");
    // Without a line break, find gives npos and the whole text counts as the first line.
    return std::string(text::Trim(std::string_view(list).substr(0, list.find('\n'))));
}

}  // namespace services
