#pragma once
// The settings tree and the recent-file list in the registry store: loading
// and writing Settings whole, the defaults, the decimal separator, and the
// list below "Software\KELVA\Ovalix\LastFiles\".
#include "app/RecentFiles.h"
#include "app/Settings.h"

#include <functional>
#include <string>

namespace app {

// The one store of the running program; it lives below the report, which reads it.
using report::AppSettings;

// What a read of the tree leaves in memory.
enum class ProfileRead {
    Whole,    // the program's start: every stored value
    KeepView, // a dialog's opening: the view the graphic's bars pan stays as memory holds it
};
// Reads the 66 stored values into AppSettings() and the application context
// (NumberFormat, Language). One missing value resets every member to its
// default and rewrites the whole tree. An empty text gives the member's
// empty-text value; a text that does not convert leaves the member as it was.
// With KeepView the bars' view (see CopyView) is not replaced, not even by a
// reset, and a rewrite stores it as memory holds it: the bars change it in
// memory only, and a pan must survive a dialog opening.
void GetProfile(ProfileRead read = ProfileRead::Whole);
// Writes all 67 values. A write that fails is reported once in a run (a
// message box and a line in the error log); the rest is still written.
void SetProfile();

// A window that changes settings in memory before the user confirms them
// (the options dialog's clicks act at once). While it is open, other
// windows that read or write the whole tree neither store its unconfirmed
// values nor drop them from memory.
class PendingSettings {
public:
    // Puts the values the window last confirmed (or loaded) into what is stored.
    virtual void Confirmed(Settings& s, std::string& numberFormat) const = 0;
    // Puts the window's unconfirmed values back into memory after a read.
    virtual void Pending(Settings& s) const = 0;

protected:
    ~PendingSettings() = default;
};
void AddPendingSettings(const PendingSettings* window);
void RemovePendingSettings(const PendingSettings* window);

// Every member to its default and the draw switches off (see
// SetDrawFlagsReset); writes nothing.
void SetDefaultProfile();
// The draw switches are not kept between runs: both do nothing.
void GetProfileRememberGraphic();
void SetProfileRememberGraphic();

// DecimalSeparator from the user's locale ("," or "."), mirrored into the
// default user's "sDecimal" below HKEY_USERS.
void GetDecimalSeparator();

// Shows the stored entries; missing or empty ones leave their items hidden.
void GetProfileLastFiles(RecentFiles& files);
// Puts the file just opened on top of the list.
void AddLastFiles(RecentFiles& files, const std::string& currentFile);
// Stores the eight items: the file of a shown item, the empty text for a hidden one.
void SetProfileLastFiles(const RecentFiles& files);

// The owner of the graphic's draw switches installs what SetDefaultProfile
// calls to switch them off (all from PointNr to MiddleAxis FittingIn, and
// PrintArea; Legend and Text keep their values).
void SetDrawFlagsReset(std::function<void()> reset);

// A new run: every member 0, False or empty, no write failure reported yet.
void ResetSettingsRun();

} // namespace app
