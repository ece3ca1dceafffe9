#pragma once
// The one ".slz" reader of both programs. What differs between Sheetsmith
// and Ovalix (pictures of graphic elements, label captions, the progress
// display) comes in as a set of hooks.
//
// The reader parses into a fresh copy of the document and adopts it only
// when the whole file was read: a failure names the line at fault and leaves
// the document, its CurrentFileName and the printer as they were. It never
// processes window events, so no other command can start while it reads;
// the progress callbacks must not pump events either.
#include "platform/printing/paper_codes.h"
#include "platform/units.h"
#include "templates/TemplateDocument.h"
#include "templates/slz_result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace templates {

// The paper-code table is the printer's (platform); the reader and its
// callers keep their names for it.
using platform::PageSizeTwips;
using platform::PaperSizeTwips;

// Loads the picture file into the element's picture (path already set);
// false with an error text when the file is not a picture it can read. True
// with a text leaves the element without a picture but with its path, and
// the text is a notice for the reader's result (a picture past the loader's
// bound of decoded pixels).
using PictureLoader = std::function<bool(const std::string& path, Picture& picture, std::string& error)>;
// Keeps the path and loads nothing: for headless reading (tests, fuzzing).
// The programs pass PlatformPictureLoader() of templates/qt/picture_loader_qt.h.
bool RecordPicturePath(const std::string& path, Picture& picture, std::string& error);

struct SlzReadHooks {
    // Sets the element's Tag and picture from the tag read; false with an
    // error text fails the read, true with one adds a notice to the result.
    std::function<bool(GraphicElement& element, const std::string& tagRead, std::string& error)> ResolveGraphic;
    // A label's caption as the document keeps it (identity when unset).
    std::function<std::string(const std::string& caption)> ResolveCaption;
    // ShowProgress(percent, step text) at each step of the read.
    std::function<void(int percent, const std::string& text)> ShowProgress;
    std::function<void()> ClearProgress;
    bool ClearProgressAtEnd = true; // Sheetsmith clears the display, Ovalix keeps it
    // Gives orientation and paper code to the printer and answers its page
    // size; nullopt with an error text when the printer refuses. Called only
    // after the whole file was read. Unset: the paper-code table answers.
    std::function<std::optional<PageSizeTwips>(int orientation, int paperSize, std::string& error)> ApplyPageFormat;
};

// Sheetsmith: the two application-graphic tags show the sample picture;
// another tag naming a regular file loads it; else no picture.
SlzReadHooks DesignerReadHooks(PictureLoader load = RecordPicturePath);

// Ovalix: a tag containing "ApplicationGraphic" becomes the application
// graphic file (empty: no picture); captions pass through `resolveCaption`
// (report placeholders; identity when unset).
SlzReadHooks OvalixReadHooks(std::string appGraphicFile,
                             std::function<std::string(const std::string&)> resolveCaption = {},
                             PictureLoader load = RecordPicturePath);

// Reads the file at `path` into the document (which need not be emptied: the
// read starts from a GenerateNew copy of it). On success the document holds
// the template, its page format and CurrentFileName = path.
SlzResult OpenSLZ(TemplateDocument& doc, const std::string& path, const SlzReadHooks& hooks);

// The same from the file's bytes (tests, fuzzing); `doc` changes only on success.
SlzResult ReadSLZ(TemplateDocument& doc, std::string_view bytes, const SlzReadHooks& hooks);

// How far the bands may pass the page and still count as fitting: one
// millimetre covers the rounding of margins, paper and band heights to twips
// (a printer's paper may differ from the template writer's by a few twips).
inline constexpr double kPageRoundingTwips = platform::units::kTwipsPerMm;

// Three bands that do not fit the page between its margins: the file's line
// of the first band height and the heights in twips.
struct BandHeightsPast {
    int line = 0;
    double head = 0, detail = 0, foot = 0, total = 0, printable = 0;
    // Head and foot alone are higher than the page between its margins.
    bool NoRoomForDetail() const { return head + foot > printable; }
};
// nullopt when the bands fit up to kPageRoundingTwips.
std::optional<BandHeightsPast> BandHeightsPastPage(const TemplateDocument& doc);
// The same in words, naming the file's line and the heights. Sheetsmith
// opens such a template with this as its notice.
std::optional<std::string> BandsPastPage(const TemplateDocument& doc);

// Templates larger than this are refused unread.
inline constexpr std::uintmax_t kMaxTemplateBytes = 16u << 20;

} // namespace templates
