#include "common/modLanguage.h"

#include "common/clsFileQZ.h"
#include "common/locations.h"
#include "platform/os/profile.h"

#include <utility>

namespace common {

namespace {
std::string& languageName()
{
    static std::string name;
    return name;
}

LanguageStringsOverride::Source& stringsOverride()
{
    static LanguageStringsOverride::Source source;
    return source;
}

std::string languageFolder()
{
    return locations::JoinPath(locations::ProgramFolder(), "Language");
}
} // namespace

std::optional<std::string> ReadLanguageValue(const std::string& file, const std::string& section,
                                             const std::string& key)
{
    // A missing or unreadable file is a failure; a missing key is the empty text.
    // Only a readable regular file: opening a FIFO to try it would wait for a writer.
    if (!clsFileQZ::Exists(file))
        return std::nullopt;
    const platform::ProfileBuffer buffer =
        platform::getKeptProfileString(section.c_str(), key.c_str(), "", 512, file);
    return buffer.text.substr(0, buffer.text.find('\0'));
}

std::string CurrentLanguageFile()
{
    if (languageName().empty()) {
        const std::string setting = locations::JoinPath(languageFolder(), "LanguageSetting.ini");
        languageName() = ReadLanguageValue(setting, "Language", "CurrentLanguage").value_or("");
    }
    return locations::JoinPath(languageFolder(), languageName() + ".lng");
}

std::optional<std::string> LookupLanguageText(const std::string& section, const std::string& key)
{
    return ReadLanguageValue(CurrentLanguageFile(), section, key);
}

std::string GetLanguageString(const std::string& key)
{
    if (const auto& source = stringsOverride())
        return source(key);
    return GetLanguageText("Strings", key);
}

std::string GetLanguageText(const std::string& section, const std::string& key)
{
    return LookupLanguageText(section, key).value_or("");
}

void ResetLanguageName() { languageName().clear(); }

LanguageStringsOverride::LanguageStringsOverride(Source source)
    : m_previous(std::exchange(stringsOverride(), std::move(source)))
{
}

LanguageStringsOverride::~LanguageStringsOverride() { stringsOverride() = std::move(m_previous); }

} // namespace common
