/*
 * Keeps the locales, the selected one and their string tables in one shared State. Loading runs
 * from LoadFolder through LoadLocaleFile to LoadLocaleJson, which checks a whole document and then
 * fills tables by way of AddLocale and AddTable. Lookups go the other way: GetLocalizedString
 * finds the table of the selected locale, then the entry. Lookups report a missing item by a null
 * or empty result, while wrong arguments to the setters throw.
 */
#include "engine/localization/localization.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/files.h"

namespace Engine::Localization {

namespace {

// Tables are keyed by a bare Locale pointer. Each StringTable holds a shared pointer to its
// locale, so that address cannot be reused by another locale while the table exists.
struct State {
    std::vector<LocalePtr> locales;
    LocalePtr selected;
    CallbackList<LocalePtr> changed;
    // (table name, locale) -> table; locales are compared by identity.
    std::map<std::pair<std::string, const Locale*>, std::unique_ptr<StringTable>> tables;
};

State& S() {
    static State state;
    return state;
}

// Compares pointers: a different object with the same code does not count as available.
bool IsAvailable(const LocalePtr& locale) {
    const auto& all = S().locales;
    return std::find(all.begin(), all.end(), locale) != all.end();
}

}  // namespace

// The pointer leads into the map. Adding other keys leaves it valid, but replacing this key's
// value changes the text it points to.
const std::string* StringTable::GetEntry(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void StringTable::AddEntry(const std::string& key, std::string value) {
    entries_[key] = std::move(value);
}

const std::vector<LocalePtr>& LocalizationSettings::AvailableLocales() {
    return S().locales;
}

LocalePtr LocalizationSettings::GetLocale(const std::string& code) {
    for (const auto& l : S().locales)
        if (l->code() == code) return l;
    return nullptr;
}

bool LocalizationSettings::AddLocale(LocalePtr locale) {
    if (!locale) throw ArgumentNullException("locale");
    // Tested before the code, so adding the same object again succeeds, while a different object
    // with that code is refused.
    if (IsAvailable(locale)) return true;
    if (GetLocale(locale->code())) return false;
    S().locales.push_back(std::move(locale));
    return true;
}

LocalePtr LocalizationSettings::SelectedLocale() {
    return S().selected;
}

void LocalizationSettings::SetSelectedLocale(LocalePtr locale) {
    if (locale && !IsAvailable(locale))
        throw ArgumentException("The locale '" + locale->code() + "' is not available.", "locale");
    // Also covers clearing a selection that is already empty, so handlers hear of real changes
    // only.
    if (locale == S().selected) return;
    // Stored before the handlers run, so one that asks for SelectedLocale sees the new value.
    S().selected = locale;
    S().changed.Raise(std::move(locale));
}

CallbackList<LocalePtr>& LocalizationSettings::SelectedLocaleChanged() {
    return S().changed;
}

const StringTable* LocalizationSettings::GetTable(const std::string& tableName) {
    return GetTable(tableName, S().selected);
}

const StringTable* LocalizationSettings::GetTable(const std::string& tableName,
                                                  const LocalePtr& locale) {
    // With no locale selected, the one-argument overload arrives here with null.
    if (!locale) return nullptr;
    auto it = S().tables.find({tableName, locale.get()});
    return it == S().tables.end() ? nullptr : it->second.get();
}

std::optional<std::string> LocalizationSettings::GetLocalizedString(const std::string& tableName,
                                                                    const std::string& key) {
    // Looks in the selected locale alone, without falling back to another, and returns a copy of
    // the text.
    const StringTable* table = GetTable(tableName);
    if (!table) return std::nullopt;
    const std::string* value = table->GetEntry(key);
    if (!value) return std::nullopt;
    return *value;
}

// The reference stays valid as more tables are added, because each table has its own heap
// allocation; ResetForTests ends it.
StringTable& LocalizationSettings::AddTable(const std::string& tableName, const LocalePtr& locale) {
    if (!locale) throw ArgumentNullException("locale");
    if (!IsAvailable(locale) && !AddLocale(locale))
        throw ArgumentException("Another locale has the code '" + locale->code() + "'.", "locale");
    // Indexing creates an empty slot for a new key, which the next line fills; an existing table
    // is kept with its entries.
    auto& slot = S().tables[{tableName, locale.get()}];
    if (!slot) slot = std::make_unique<StringTable>(tableName, locale);
    return *slot;
}

LocalePtr LocalizationSettings::LoadLocaleJson(const std::string& jsonText,
                                               const std::string& origin) {
    using nlohmann::json;
    // The false turns off exceptions, so bad syntax comes back as a discarded value.
    json doc = json::parse(jsonText, nullptr, false);
    auto fail = [&](const std::string& why) {
        Debug::LogWarning("Locale file " + origin + " could not be read: " + why);
        return LocalePtr();
    };
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto code = doc.find("code");
    if (code == doc.end() || !code->is_string() || code->get<std::string>().empty())
        return fail("no \"code\" text");
    std::string name;
    // A missing or non-text name is no error; the locale then shows its code.
    if (auto n = doc.find("name"); n != doc.end() && n->is_string()) name = n->get<std::string>();
    auto tables = doc.find("tables");
    // A file without "tables" is accepted and just adds its locale.
    if (tables != doc.end() && !tables->is_object()) return fail("\"tables\" is not an object");
    // Check everything before touching the settings, so a bad file adds nothing.
    if (tables != doc.end())
        for (const auto& [tableName, entries] : tables->items()) {
            if (!entries.is_object()) return fail("table " + tableName + " is not an object");
            for (const auto& [key, value] : entries.items())
                if (!value.is_string())
                    return fail("entry " + key + " of table " + tableName + " is not a text");
        }
    // An existing locale keeps its name, and the file is merged into its tables. If "Pass" was
    // "Go" and this file says "Skip", "Skip" wins, while keys not in the file stay.
    LocalePtr locale = GetLocale(code->get<std::string>());
    if (!locale) {
        locale = std::make_shared<const Locale>(code->get<std::string>(), name);
        AddLocale(locale);
    }
    if (tables != doc.end())
        for (const auto& [tableName, entries] : tables->items()) {
            StringTable& table = AddTable(tableName, locale);
            for (const auto& [key, value] : entries.items())
                table.AddEntry(key, value.get<std::string>());
        }
    return locale;
}

LocalePtr LocalizationSettings::LoadLocaleFile(const std::string& path) {
    std::string text;
    try {
        text = File::ReadAllText(path);
    } catch (const std::exception& e) {
        Debug::LogWarning("Locale file " + path + " could not be read: " + e.what());
        return nullptr;
    }
    return LoadLocaleJson(text, path);
}

int LocalizationSettings::LoadFolder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // The extension must match exactly, so "fr.JSON" is passed over. Subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    if (ec) {
        Debug::LogWarning("Locale folder " + folder + " could not be read: " + ec.message());
        return 0;
    }
    // Directory order is unspecified. Sorting fixes both the order of the locales and which file
    // wins when two set the same entry.
    std::sort(files.begin(), files.end());
    int read = 0;
    for (const auto& f : files)
        if (LoadLocaleFile(f)) ++read;
    return read;
}

// Raises no change notification, even if a locale was selected. Table pointers and references
// handed out earlier become invalid.
void LocalizationSettings::ResetForTests() {
    S().tables.clear();
    S().locales.clear();
    S().selected.reset();
    S().changed.Clear();
}

}  // namespace Engine::Localization
