#pragma once
// The settings the report pages read, filled by the program from its stored
// settings (the names are those of the settings store) before a report is
// composed. Plain values, so reports compose in tests without a registry.
#include <string>

namespace report {

struct ReportSettings {
    // CompanyData
    std::string Company;
    std::string Street;
    std::string Place;
    std::string Tel;
    std::string Fax;
    std::string Mobil;
    std::string eMail;
    std::string WWW;
    // GeneralOptions
    std::string Auditor;
    std::string Division;
    // ValueOptions
    bool PrintValueCart = false;
    bool PrintValuePol = false;
    // "Path/File GraphicTemplate", "Path/File ValueTemplate"
    std::string PathFileGraphicTemplate;
    std::string PathFileValueTemplate;
};

} // namespace report
