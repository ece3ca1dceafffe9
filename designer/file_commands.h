#pragma once
// The File menu's template commands (New, Open, Save, Save as) and the
// modified state kept beside the template. A template with changes is only
// given up after the user was asked (message 36: Yes saves, No discards,
// Cancel keeps it). A failed read or save is reported and changes neither
// the template nor its file name; a cancelled dialog is silent.
#include "templates/TemplateDocument.h"
#include "templates/slz_reader.h"
#include "templates/slz_result.h"

#include <functional>
#include <string>

namespace designer {

// The question before a save that would turn characters into '?'.
std::string MissingCharactersMessage(const std::u32string& missing);

class TemplateFiles {
public:
    struct Hooks {
        // The reader's hooks for File > Open (pictures, progress, printer).
        std::function<templates::SlzReadHooks()> readHooks;
        // After New: the emptied template is shown.
        std::function<void()> afterNew;
        // After a successful Open: the page takes the file's paper and margins.
        std::function<void()> afterOpen;
        // A failed read or save: procedure ("OpenSLZ", "SaveSLZ") and the message.
        std::function<void(const std::string& procedure, const std::string& message)> failed;
    };

    TemplateFiles(templates::TemplateDocument& doc, Hooks hooks);

    bool Modified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }

    // Each returns true when it did its work, false when the user cancelled
    // or it failed (the failure already reported).
    bool New();
    bool Open();
    bool Save();
    bool SaveAs();

    // True when the template may be given up: unchanged, saved on Yes, or No.
    bool QueryDiscard();

private:
    bool Saved(const templates::SlzResult& result);
    // Before a save: true when every character fits the file, or the user
    // chose to save with '?' in place of those that do not.
    bool ConfirmCharacters() const;

    templates::TemplateDocument& m_doc;
    Hooks m_hooks;
    bool m_modified = false;
};

} // namespace designer
