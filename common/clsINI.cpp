/*
 * Reads and writes INI entries through the platform's private-profile calls, and every empty file
 * or section argument falls back to the object's own through file() and section(). Most readers
 * call ensureIniFile first, so the file is created when missing, and GetKeyValue writes a missing
 * value back, so a read can change the file. The platform returns name lists as vectors; joinNames
 * puts the character 0 between the names and countNames counts them back. Only GetValue and
 * SetValue use m_name; every other method uses the path that file() resolves.
 */
#include "common/clsINI.h"

#include "common/clsShellEx.h"
#include "common/locations.h"
#include "platform/os/profile.h"

#include <filesystem>
#include <fstream>

namespace {

// Stem of the running program's path, e.g. "/opt/app/tool.bin" gives "tool"; it seeds both section
// names and the default INI file name.
std::string programStem()
{
    return std::filesystem::path(clsShellEx::ProgramPath()).stem().string();
}

// Text of a profile buffer up to its first character 0.
std::string bufferText(const platform::ProfileBuffer& buffer)
{
    return buffer.text.substr(0, buffer.text.find('\0'));
}

// Separators go only between names: {"a","b"} gives "a\0b" (three characters) with no trailing 0,
// and an empty vector gives empty text.
std::string joinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out.push_back('\0');
        out += names[i];
    }
    return out;
}

// Counts the separators plus one, so "a\0b" gives 2 and empty text gives 0, which undoes
// joinNames.
int32_t countNames(const std::string& list)
{
    if (list.empty())
        return 0;
    int32_t n = 1;
    for (char c : list)
        n += c == '\0';
    return n;
}

} // namespace

clsINI::clsINI()
    : m_defaultSection(programStem()), m_section(programStem())
{
    // Only the INI path gets a default here; m_name stays empty until Name is called.
    SetDefaultINIFilePath({});
}

std::string clsINI::file(const std::string& given) const { return given.empty() ? m_inifile : given; }

std::string clsINI::section(const std::string& given) const { return given.empty() ? m_section : given; }

// Append mode creates a missing file without truncating an existing one. m_fileError is mutable so
// that const readers can record the outcome, and each call replaces the previous message.
void clsINI::ensureIniFile(const std::string& path) const
{
    std::ofstream out(path, std::ios::app | std::ios::binary);
    m_fileError = out.is_open() ? std::string() : "Cannot create the INI file '" + path + "'.";
}

std::string clsINI::GetValue(const std::string& section, const std::string& key) const
{
    const auto buffer = platform::getPrivateProfileString(section.c_str(), key.c_str(), "NotFound", 256, m_name);
    const std::string text = bufferText(buffer);
    // A stored value of exactly "NotFound" cannot be told from the default, so it reads as empty,
    // and so does a count of 0.
    return buffer.count > 0 && text != "NotFound" ? text : std::string();
}

bool clsINI::SetValue(const std::string& section, const std::string& key, const std::string& value) const
{
    return platform::writePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), m_name);
}

void clsINI::SetDefaultINIFilePath(const std::string& path)
{
    m_inifile = path.empty() ? locations::JoinPath(locations::DataFolder(), programStem() + ".ini") : path;
}

void clsINI::Inifile(const std::string& path)
{
    m_inifile = path;
    // Keeps what follows the last slash or backslash, then drops the last extension:
    // "cfg/app.v2.ini" gives "app.v2", and a name without a dot stays whole.
    std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    m_defaultSection = name;
    m_section = name;
}

void clsINI::SetKey(const std::string& key, const std::string& sectionName, const std::string& fileName) const
{
    SetKeyValue(key, "", sectionName, fileName);
}

void clsINI::SetKeyValue(const std::string& key, const std::string& value, const std::string& sectionName,
                         const std::string& fileName) const
{
    platform::writePrivateProfileString(section(sectionName).c_str(), key.c_str(), value.c_str(), file(fileName));
}

std::string clsINI::GetVersion(const std::string& fileName) const
{
    // m_defaultSection is passed explicitly, so SectionName does not affect the version lookup.
    return GetKeyValue("IniVersion", "1.0", m_defaultSection, fileName);
}

std::string clsINI::GetSections(const std::string& fileName) const
{
    ensureIniFile(file(fileName));
    return joinNames(platform::profileSectionNames(file(fileName)));
}

int32_t clsINI::GetNumberOfSections(const std::string& fileName) const { return countNames(GetSections(fileName)); }

std::string clsINI::GetKeysInSection(const std::string& sectionName, const std::string& fileName) const
{
    ensureIniFile(file(fileName));
    return joinNames(platform::profileKeyNames(file(fileName), section(sectionName)));
}

int32_t clsINI::GetNumberOfKeysInSection(const std::string& sectionName, const std::string& fileName) const
{
    return countNames(GetKeysInSection(sectionName, fileName));
}

std::string clsINI::GetKeyValue(const std::string& key, const std::string& defaultValue,
                                const std::string& sectionName, const std::string& fileName) const
{
    const std::string fallback = defaultValue.empty() ? "<not_set>" : defaultValue;
    ensureIniFile(file(fileName));
    const auto buffer = platform::getPrivateProfileString(section(sectionName).c_str(), key.c_str(), "", 255,
                                                          file(fileName));
    // A count of 0 covers both a missing key and an empty value, and either is overwritten. For
    // example, an absent key with no default becomes "<not_set>" in the file and in the result.
    if (buffer.count > 0)
        return bufferText(buffer);
    SetKeyValue(key, fallback, sectionName, fileName);
    return fallback;
}

void clsINI::DeleteSection(const std::string& sectionName, const std::string& fileName) const
{
    // A null key removes the whole section, following the private-profile convention that
    // DeleteKey uses with a null value.
    platform::writePrivateProfileString(section(sectionName).c_str(), nullptr, nullptr, file(fileName));
}

void clsINI::DeleteAllSections(const std::string& fileName) const
{
    // Empty names are skipped because section() would turn an empty argument into SectionName and
    // delete that section instead.
    for (const std::string& name : platform::profileSectionNames(file(fileName)))
        if (!name.empty())
            DeleteSection(name, fileName);
}

void clsINI::DeleteKey(const std::string& key, const std::string& sectionName, const std::string& fileName) const
{
    platform::writePrivateProfileString(section(sectionName).c_str(), key.c_str(), nullptr, file(fileName));
}

void clsINI::DeleteKeyValue(const std::string& key, const std::string& sectionName,
                            const std::string& fileName) const
{
    // Unlike DeleteKey, this keeps the key and only empties its value.
    SetKey(key, sectionName, fileName);
}

void clsINI::RenameSection(const std::string& target, const std::string& source, const std::string& fileName) const
{
    const std::string from = section(source);
    const std::string path = file(fileName);
    ensureIniFile(path);
    // Every value is copied before the source is deleted. A value that cannot be read is written
    // as empty.
    for (const std::string& key : platform::profileKeyNames(path, from))
        SetKeyValue(key, platform::readProfileValue(path, from, key).value_or(""), target, fileName);
    DeleteSection(from, fileName);
}

void clsINI::RenameKey(const std::string& sourceKey, const std::string& targetKey, const std::string& sectionName,
                       const std::string& fileName) const
{
    const std::string path = file(fileName);
    ensureIniFile(path);
    const auto value = platform::readProfileValue(path, section(sectionName), sourceKey);
    if (!value)
        return;
    // The target is written before the source is deleted, so a failure between the two steps
    // leaves the value in both keys rather than in neither.
    SetKeyValue(targetKey, *value, sectionName, fileName);
    DeleteKey(sourceKey, sectionName, fileName);
}
