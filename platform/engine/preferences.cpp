/*
 * Keeps the settings as one JSON object in memory, and all reads and edits work on that. Edits
 * only mark it as changed; Save writes the whole object when the mark is set, and Load replaces
 * it, dropping unsaved edits.
 */
#include "engine/preferences.h"

#include "base/files.h"
#include "base/json.h"
#include "engine/application.h"
#include "engine/log.h"

namespace platform {
namespace {

JsonValue values;
bool changed = false;

std::string File() { return Application::PersistentDataPath() + "/preferences.json"; }

void Set(std::string_view key, JsonValue value) {
    values.Member(key) = std::move(value);
    changed = true;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    return values[key].IsNumber() ? static_cast<int>(values[key].AsInt()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return values[key].IsString() ? values[key].AsString() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, value); }
bool Preferences::Has(std::string_view key) { return values.Has(key); }

void Preferences::Remove(std::string_view key) {
    // Asked before the erase, while the key can still be found. Removing an absent key causes no
    // write, and `|=` keeps the mark of an earlier edit.
    changed |= Has(key);
    values.Erase(key);
}

void Preferences::Save() {
    if (std::exchange(changed, false)) files::Replace(File(), values.Dump(2) + "\n", files::Access::OwnerOnly);
}

void Preferences::Load() {
    values = JsonValue::Object();
    changed = false;
    if (!files::IsFile(File())) return;
    try {
        values = JsonValue::Parse(files::ReadText(File())).AsObject();
    } catch (const JsonError& error) {
        // Moved away so that the next Save cannot overwrite it; the settings stay the empty object
        // set above.
        files::Move(File(), File() + ".damaged");
        Log::Error(File() + " is damaged and was set aside: " + error.what());
    }
}

}  // namespace platform
