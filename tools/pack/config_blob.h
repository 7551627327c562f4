// Compiles the 31 CSV tables into the config blob.
#pragma once

#include <string>

#include "base/bytes.h"

namespace pack {

// Each table is <name>.csv, with a header row that lists its row's fields in order; lines that start with "#" are
// comments. A wrong column, a bad cell or an id that refers to nothing throws one line that says where.
platform::Bytes BuildConfigBlob(const std::string& tablesFolder);

}  // namespace pack
