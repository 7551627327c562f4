/*
 * Loads the mould, a text file under the data path, and throws a FileError rather than return an
 * empty text.
 */
#include "core/obj2lua.h"

#include "base/files.h"
#include "engine/application.h"

namespace game {

std::string Obj2Lua::Mould() {
    const std::string path = Application::DataPath() + "/GameScripts/Editor/Mould/Map2Lua/luaMould.txt";
    std::string mould = FileManager::ReadFileText(path, false);
    if (mould.empty()) throw FileError("the mould " + path + " is missing or empty");
    return mould;
}

}  // namespace game
