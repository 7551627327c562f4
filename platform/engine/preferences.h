// Small values that survive a restart. Changes reach the disk on Save, and at the latest when the frame ends.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Preferences {
public:
    // A missing key, or a value of the other kind, gives the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);

    static bool Has(std::string_view key);
    static void Remove(std::string_view key);
    static void Save();

private:
    friend class Engine;
    static void Load();
};

}  // namespace platform
