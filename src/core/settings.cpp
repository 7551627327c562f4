#include "core/settings.h"

#include <fmt/core.h>

#include "base/files.h"
#include "base/json.h"
#include "base/regex.h"

namespace game {
namespace {

Settings current;

void Require(bool holds, std::string_view name, std::string_view rule) {
    if (!holds) throw SettingsError(fmt::format("\"{}\" {}", name, rule));
}

void RequireAddress(std::string_view name, const std::string& value, std::string_view ending) {
    Require(Regex(R"(^https?://[^/\s]+/\S*\z)").IsMatch(value) && value.ends_with(ending), name,
            fmt::format("must be an http or https address that ends in \"{}\"", ending));
}

void RequireHex(std::string_view name, const std::string& value, size_t digits) {
    Require(value.size() == digits && value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos, name,
            fmt::format("must be {} hex digits", digits));
}

JsonValue ParseObject(std::string_view json) {
    try {
        if (JsonValue document = JsonValue::Parse(json); document.IsObject()) return document;
    } catch (const JsonError&) {
        // The parser's message quotes the text, which may be the secret.
    }
    throw SettingsError("not a valid JSON object");
}

}  // namespace

Settings Settings::Parse(std::string_view json) {
    const JsonValue document = ParseObject(json);
    for (const char* name : {"webApiUrl", "resourceUrl", "signSecret", "checkConstant"}) {
        Require(!document[name].IsNull(), name, "is missing");
    }

    Settings settings;
    ForEachField(settings, [&]<class Field>(std::string_view name, Field& field) {
        try {
            FromJson(document[name], field);
        } catch (const JsonError&) {
            Require(false, name, std::integral<Field> ? "must be a signed 32-bit integer" : "must be a string");
        }
    });

    RequireAddress("webApiUrl", settings.webApiUrl, "/api/v1/");
    RequireAddress("resourceUrl", settings.resourceUrl, "/");
    RequireHex("signSecret", settings.signSecret, 32);
    if (!settings.crashAppId.empty()) RequireHex("crashAppId", settings.crashAppId, 10);
    if (!settings.trackingAppKey.empty()) RequireHex("trackingAppKey", settings.trackingAppKey, 32);
    return settings;
}

Settings Settings::Load(const std::string& path) {
    try {
        Settings settings = Parse(files::ReadText(path));
        std::string& caFile = settings.caFile;
        if (!caFile.empty() && !caFile.starts_with('/')) caFile = files::FolderOf(path) + "/" + caFile;
        Require(caFile.empty() || files::IsFile(caFile), "caFile", "names no file");
        return settings;
    } catch (const FileError& error) {
        throw SettingsError(fmt::format("settings: {}", error.what()));
    } catch (const SettingsError& error) {
        throw SettingsError(fmt::format("settings {}: {}", path, error.what()));
    }
}

const Settings& Settings::Current() { return current; }
void Settings::SetCurrent(Settings settings) { current = std::move(settings); }

}  // namespace game
