#pragma once
// Language texts: "Language/LanguageSetting.ini" in the program folder names
// the current language ([Language] CurrentLanguage); its texts are in
// "Language/<name>.lng", one section per window plus "Strings".
#include <functional>
#include <optional>
#include <string>

namespace common {

// The value of key in section "Strings" of the current language file, or "".
std::string GetLanguageString(const std::string& key);
// The value of key in the given section of the current language file, or "".
std::string GetLanguageText(const std::string& section, const std::string& key);

// The value of (section, key) in the file: "" when the key is missing,
// nothing when the file cannot be read. Section and key names match without
// regard to case; quotes are dropped only when they enclose the value; a
// value is at most 511 bytes.
std::optional<std::string> ReadLanguageValue(const std::string& file, const std::string& section,
                                             const std::string& key);

// As GetLanguageText, but nothing when no language file could be read, so a
// caller can leave its design texts alone.
std::optional<std::string> LookupLanguageText(const std::string& section, const std::string& key);

// Path of the current language file; reads the setting file while the
// language name is still unknown.
std::string CurrentLanguageFile();

// What keeps the current language file from giving its texts, as a German
// sentence naming the file, or "" when it can be read: it is missing or no
// readable file, or larger than the reader takes; `missingTexts` texts that a
// caller asked for and did not find mean the file is cut short.
std::string LanguageFileProblem(int missingTexts = 0);

// The language name is read once a run; tests start over with this.
void ResetLanguageName();

// While one lives, GetLanguageString answers from `source` instead of the
// language file. A test that asks a lookup for thousands of ids sees which
// keys it reads without reading the file once per id. They nest.
class LanguageStringsOverride {
public:
    using Source = std::function<std::string(const std::string& key)>;
    explicit LanguageStringsOverride(Source source);
    ~LanguageStringsOverride();
    LanguageStringsOverride(const LanguageStringsOverride&) = delete;
    LanguageStringsOverride& operator=(const LanguageStringsOverride&) = delete;

private:
    Source m_previous;
};

} // namespace common
