#pragma once
// The localisation package: locales identified by codes ("en", "fr-FR",
// "pt-BR"), string tables by table name and entry key for each locale, and
// the selected locale with a change notification. Main thread only.
//
// A locale file is one JSON object per locale:
//   {"code": "fr-FR", "name": "French (France)",
//    "tables": {"StringTable": {"GetReady": "Prêts ?", "Pass": "Passe"}}}
// A folder of such files (*.json, read in file-name order) gives the
// available locales in that order.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"

namespace Engine::Localization {

// One language and region. Locales are shared objects: the available list
// holds them and code compares them by identity, as assets were compared.
class Locale {
  public:
    explicit Locale(std::string code, std::string name = {})
        : code_(std::move(code)), name_(std::move(name)) {}
    const std::string& code() const noexcept { return code_; }
    // A name for people; the code when none was given.
    const std::string& name() const noexcept { return name_.empty() ? code_ : name_; }

  private:
    std::string code_, name_;
};
using LocalePtr = std::shared_ptr<const Locale>;

// One table of one locale: entries by key, in the order they were read.
class StringTable {
  public:
    StringTable(std::string tableName, LocalePtr locale)
        : tableName_(std::move(tableName)), locale_(std::move(locale)) {}
    const std::string& tableName() const noexcept { return tableName_; }
    const LocalePtr& locale() const noexcept { return locale_; }
    // Null when the key has no entry.
    const std::string* GetEntry(const std::string& key) const;
    // Adds the entry, or replaces the value of an existing key.
    void AddEntry(const std::string& key, std::string value);
    std::size_t size() const noexcept { return entries_.size(); }

  private:
    std::string tableName_;
    LocalePtr locale_;
    std::map<std::string, std::string> entries_;
};

class LocalizationSettings {
  public:
    LocalizationSettings() = delete;

    static const std::vector<LocalePtr>& AvailableLocales();
    // The first available locale with exactly that code (case-sensitive); null when none.
    static LocalePtr GetLocale(const std::string& code);
    // Makes a locale available (appended); a second locale with a code
    // already present replaces nothing and is refused (false).
    static bool AddLocale(LocalePtr locale);

    // The selected locale; null until one is selected.
    static LocalePtr SelectedLocale();
    // Selects the locale and, when it differs from the current one, raises
    // SelectedLocaleChanged once with it. Selecting a locale that is not
    // available raises ArgumentException naming "locale"; null clears the
    // selection (and notifies when one was selected).
    static void SetSelectedLocale(LocalePtr locale);
    static CallbackList<LocalePtr>& SelectedLocaleChanged();

    // The table of that name for the locale (the selected one by default);
    // null when there is none or no locale is selected.
    static const StringTable* GetTable(const std::string& tableName);
    static const StringTable* GetTable(const std::string& tableName, const LocalePtr& locale);
    // The entry's value in the selected locale; none when the table or the
    // entry is missing.
    static std::optional<std::string> GetLocalizedString(const std::string& tableName,
                                                         const std::string& key);
    // The table of that name for the locale, made empty when missing. The
    // locale is made available when it is not.
    static StringTable& AddTable(const std::string& tableName, const LocalePtr& locale);

    // Reads one locale file. Returns the locale it filled (an available
    // locale of the same code is filled rather than duplicated), or null
    // with the reason logged when the file cannot be read or is malformed.
    static LocalePtr LoadLocaleFile(const std::string& path);
    static LocalePtr LoadLocaleJson(const std::string& jsonText, const std::string& origin);
    // Every *.json file of the folder in file-name order; the number of
    // locales read. Files that fail are logged and skipped.
    static int LoadFolder(const std::string& folder);

    // No locales, no tables, no selection, no handlers.
    static void ResetForTests();
};

}  // namespace Engine::Localization
