#pragma once
#include <cstdint>
#include <string>

// INI files through the private-profile functions. GetValue/SetValue work on
// the file `Name`; every other method on `Inifile` (or the file it is given)
// and creates missing entries while reading. An empty section argument means
// SectionName, an empty file argument means Inifile. Lists of names are one
// text with the names separated by the character 0.
class clsINI {
public:
    clsINI();

    // The value in the file Name; empty when missing (also for "NotFound").
    std::string GetValue(const std::string& section, const std::string& key) const;
    bool SetValue(const std::string& section, const std::string& key, const std::string& value) const;
    const std::string& Name() const { return m_name; }
    void Name(const std::string& file) { m_name = file; }

    // An empty path restores the default file: "<program>.ini" in the
    // writable data folder. The section names are not touched.
    void SetDefaultINIFilePath(const std::string& path);
    const std::string& Inifile() const { return m_inifile; }
    // Also makes the file's name (without its extension) both section names.
    void Inifile(const std::string& path);
    const std::string& SectionName() const { return m_section; }
    void SectionName(const std::string& section) { m_section = section; }
    const std::string& DefaultSectionName() const { return m_defaultSection; }
    void DefaultSectionName(const std::string& section) { m_defaultSection = section; }
    // Kept for callers that set it; the lists here never need a default.
    const std::string& DefaultReturnValue() const { return m_defaultReturn; }
    void DefaultReturnValue(const std::string& text) { m_defaultReturn = text; }

    void SetKey(const std::string& key, const std::string& section = {}, const std::string& file = {}) const;
    void SetKeyValue(const std::string& key, const std::string& value, const std::string& section = {},
                     const std::string& file = {}) const;
    // "IniVersion" of DefaultSectionName; written as "1.0" when missing.
    std::string GetVersion(const std::string& file = {}) const;
    std::string GetSections(const std::string& file = {}) const;
    int32_t GetNumberOfSections(const std::string& file = {}) const;
    std::string GetKeysInSection(const std::string& section = {}, const std::string& file = {}) const;
    int32_t GetNumberOfKeysInSection(const std::string& section = {}, const std::string& file = {}) const;
    // The value; a missing or empty one is written with the default first
    // ("<not_set>" for an empty default) and the default returned.
    std::string GetKeyValue(const std::string& key, const std::string& defaultValue = {},
                            const std::string& section = {}, const std::string& file = {}) const;
    void DeleteSection(const std::string& section = {}, const std::string& file = {}) const;
    void DeleteAllSections(const std::string& file = {}) const;
    void DeleteKey(const std::string& key, const std::string& section = {}, const std::string& file = {}) const;
    void DeleteKeyValue(const std::string& key, const std::string& section = {},
                        const std::string& file = {}) const;
    // Moves every key of the source section into the target, values verbatim.
    void RenameSection(const std::string& target, const std::string& source = {},
                       const std::string& file = {}) const;
    // Moves the value verbatim; nothing happens when the source key is missing.
    void RenameKey(const std::string& sourceKey, const std::string& targetKey,
                   const std::string& section = {}, const std::string& file = {}) const;

    // Why the last file step failed (a folder that does not exist); empty when it did not.
    const std::string& FileError() const { return m_fileError; }

private:
    std::string file(const std::string& given) const;
    std::string section(const std::string& given) const;
    void ensureIniFile(const std::string& path) const;

    std::string m_inifile;
    std::string m_defaultReturn;
    std::string m_defaultSection;
    std::string m_section;
    std::string m_name;
    mutable std::string m_fileError;
};
