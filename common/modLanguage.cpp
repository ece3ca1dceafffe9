#include "common/modLanguage.h"

#include "common/clsFileQZ.h"
#include "common/locations.h"
#include "platform/os/file_read.h"
#include "platform/os/profile.h"
#include "platform/os/text_encoding.h"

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

// The most of a path that a message quotes, in characters.
constexpr std::size_t kQuotedPathChars = 260;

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

std::string LanguageFileProblem(int missingTexts)
{
    const std::string file = CurrentLanguageFile();
    // The file's name comes from the settings file: a path of any real folder
    // is quoted whole, a name of hundreds of characters as its excerpt.
    const std::string lead = "Die Sprachdatei \"" + platform::excerpt(file, kQuotedPathChars) + "\" ";
    const std::string fallback = " Wo ein Text fehlt, zeigt das Programm seinen eingebauten.";
    std::string bytes;
    const platform::FileReadResult read = platform::readWholeFile(file, platform::maxProfileBytes(), bytes);
    switch (read.failure) {
    case platform::ReadFailure::None: break;
    case platform::ReadFailure::Missing: return lead + "fehlt." + fallback;
    case platform::ReadFailure::NotAFile: return lead + "ist keine gew\xC3\xB6hnliche Datei." + fallback;
    case platform::ReadFailure::TooLarge:
        return lead + "ist zu gro\xC3\x9F (" + std::to_string(read.size) + " Bytes, gelesen werden h\xC3\xB6" "chstens " +
               platform::capText(platform::maxProfileBytes()) + ")." + fallback;
    case platform::ReadFailure::Unreadable: return lead + "kann nicht gelesen werden (" + read.reason + ")." + fallback;
    }
    if (missingTexts > 0)
        return lead + "ist unvollst\xC3\xA4ndig: " + std::to_string(missingTexts) +
               (missingTexts == 1 ? " Text fehlt." : " Texte fehlen.") + fallback;
    return {};
}

void ResetLanguageName() { languageName().clear(); }

LanguageStringsOverride::LanguageStringsOverride(Source source)
    : m_previous(std::exchange(stringsOverride(), std::move(source)))
{
}

LanguageStringsOverride::~LanguageStringsOverride() { stringsOverride() = std::move(m_previous); }

} // namespace common
