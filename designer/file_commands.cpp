/*
 * Carries out the File menu's template commands on one TemplateDocument, which is held by
 * reference. New and Open first pass QueryDiscard, and QueryDiscard may itself call Save. Save
 * falls back to SaveAs while the template has no file name. Both saves ask ConfirmCharacters
 * before writing and hand the writer's result to Saved. Saved is where a save clears the modified
 * flag and where a failed save is reported through the failed hook; Open clears the flag itself
 * after a successful read.
 */
#include "designer/file_commands.h"

#include "common/modMessage.h"
#include "designer/basLanguage.h"
#include "platform/modal/modal.h"
#include "templates/slz_dialogs.h"
#include "templates/slz_writer.h"

namespace designer {

std::string MissingCharactersMessage(const std::u32string& missing)
{
    // The question ends in "Trotzdem speichern?", so ConfirmCharacters offers OK and Cancel, with
    // Cancel as the default button.
    return common::MissingCharactersText("Die Vorlagendatei (Windows-1252) kann diese Zeichen nicht aufnehmen:", missing,
                                         "Sie werden als \"?\" gespeichert. Trotzdem speichern?");
}

TemplateFiles::TemplateFiles(templates::TemplateDocument& doc, Hooks hooks) : m_doc(doc), m_hooks(std::move(hooks))
{
}

bool TemplateFiles::QueryDiscard()
{
    if (!m_modified)
        return true;
    // Yes returns Save's outcome, so a failed or cancelled save keeps the template just as Cancel
    // does. No gives it up unsaved, and any other answer returns false.
    const int answer = platform::messageBox(common::LookupMessage(36, {}).box,
                                            platform::vbYesNoCancel | platform::vbQuestion, GetTextApplication(1));
    if (answer == platform::vbYes)
        return Save();
    return answer == platform::vbNo;
}

bool TemplateFiles::New()
{
    if (!QueryDiscard())
        return false;
    // The file name is cleared before GenerateNew, so a later Save goes through SaveAs instead of
    // writing over the previous template's file.
    m_doc.CurrentFileName.clear();
    m_doc.GenerateNew();
    m_modified = false;
    if (m_hooks.afterNew)
        m_hooks.afterNew();
    return true;
}

bool TemplateFiles::Open()
{
    const auto path = templates::GetOpenFileName(SlzTexts());
    // The file dialog comes before the discard question, so cancelling the dialog asks nothing and
    // leaves a modified template untouched.
    if (!path || !QueryDiscard())
        return false;
    const templates::SlzResult result =
        templates::OpenSLZ(m_doc, *path, m_hooks.readHooks ? m_hooks.readHooks() : templates::DesignerReadHooks());
    // On failure m_modified keeps its value and afterOpen is not called.
    if (!result.ok()) {
        if (m_hooks.failed)
            m_hooks.failed("OpenSLZ", result.message);
        return false;
    }
    m_modified = false;
    if (m_hooks.afterOpen)
        m_hooks.afterOpen();
    // Pictures left out (past the bound of decoded pixels) are named; their
    // elements keep the path and show no picture.
    if (!result.notice.empty())
        platform::messageBox(result.notice, platform::vbOKOnly | platform::vbExclamation, GetTextApplication(1));
    return true;
}

bool TemplateFiles::Save()
{
    if (m_doc.CurrentFileName.empty())
        return SaveAs();
    if (!ConfirmCharacters())
        return false;
    return Saved(templates::SaveSLZ(m_doc, m_doc.CurrentFileName));
}

bool TemplateFiles::SaveAs()
{
    // Asked before the file dialog, so that No leaves the file name alone too.
    if (!ConfirmCharacters())
        return false;
    return Saved(templates::SaveAsSLZ(m_doc, SlzTexts()));
}

bool TemplateFiles::ConfirmCharacters() const
{
    const std::u32string missing = templates::SlzMissingCharacters(m_doc);
    if (missing.empty())
        return true;
    return platform::messageBox(MissingCharactersMessage(missing),
                                platform::vbOKCancel | platform::vbExclamation | platform::vbDefaultButton2,
                                GetTextApplication(1)) == platform::vbOK;
}

bool TemplateFiles::Saved(const templates::SlzResult& result)
{
    if (result.ok()) {
        m_modified = false;
        return true;
    }
    // A cancelled save returns false without a report. The modified flag stays set whether the
    // save failed or was cancelled.
    if (!result.cancelled() && m_hooks.failed)
        m_hooks.failed("SaveSLZ", result.message);
    return false;
}

} // namespace designer
