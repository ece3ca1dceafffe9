/*
 * Draws a template document as a page metafile. GeneratePreview opens a metafile the size of the
 * page, CreateObjectsFromForm draws the head, detail and foot bands, each shifted down by the
 * heights of the bands above it, then places the table page once per detail table, and finally
 * closes the file. Within a band, texts are drawn first, then labels, pictures and lines, so later
 * kinds paint over earlier ones. The first failing element stops the page, and error then holds
 * the canvas's last error.
 */
#include "report/modCreateObjects.h"

#include "canvas/clsEnhMetaFile.h"
#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/modEvaluation.h"
#include "platform/modal/modal.h"
#include "platform/units.h"
#include "report/modTemplateElements.h"

namespace report {

namespace {

struct Margins {
    double left, top;
};

// Returning false lets callers write ok || Failed(...): the result stays false and the canvas's
// message is copied into error.
bool Failed(const clsEnhMetaFile& canvas, std::string& error)
{
    error = canvas.LastError();
    return false;
}

// A number is drawn whole on one line or, when its box cannot hold it, as
// "-----", noted in `narrowed` so that the report says why: broken into the
// box's lines, some of its digits would be cut.
bool CreateTextEmf(clsEnhMetaFile& canvas, templates::TextStyle& e, const std::string& text, double offset,
                   Margins m, std::string& error, bool number = false, bool* narrowed = nullptr)
{
    // The element is passed by reference, so the replaced colour is written back into the document
    // for later drawings.
    if (e.BackColor < 0)
        e.BackColor = 0xFFFFFF; // a system colour prints on white
    // A gradient with equal start and end colours paints a plain background; it is switched off
    // after the box so later drawing is not filled.
    canvas.GradientFill(true);
    canvas.BeginColor(e.BackColor);
    canvas.EndColor(e.BackColor);
    canvas.TextColor(e.ForeColor);
    const PageBox box = PlaceElement(e.Left, e.Top, e.Width, e.Height, offset, m.left, m.top);
    std::string font = e.FontName;
    bool replaced = false;
    const bool ok =
        number ? canvas.NumberBox(text, measurement::NotShownText, replaced, box.X1, box.Y1, box.X2, box.Y2,
                                  FontPoints(e.FontSize), font, e.FontItalic ? 1 : 0, e.FontBold ? 700 : 400,
                                  e.FontUnderline ? 1 : 0, TextFormatOf(e.Alignment), e.BorderStyle)
               : canvas.TextBox(text, box.X1, box.Y1, box.X2, box.Y2, 0, FontPoints(e.FontSize), font,
                                e.FontItalic ? 1 : 0, e.FontBold ? 700 : 400, e.FontUnderline ? 1 : 0,
                                TextFormatOf(e.Alignment), e.BorderStyle);
    // narrowed is only ever set to true, never cleared, so it collects replacements across all
    // elements of the page; the caller must clear it.
    if (replaced && narrowed)
        *narrowed = true;
    canvas.GradientFill(false);
    return ok || Failed(canvas, error);
}

bool CreatePictureEmf(clsEnhMetaFile& canvas, const templates::GraphicElement& e, double offset, Margins m,
                      std::string& error)
{
    // The application-graphic place of a value template: nothing to draw.
    if (e.Tag.empty())
        return true;
    const PageBox box = PlaceElement(e.Left, e.Top, e.Width, e.Height, offset, m.left, m.top);
    const PictureKind kind = PictureKindOf(e.Tag);
    // An unsupported format shows a message but returns true, so the rest of the page is still
    // drawn.
    if (kind == PictureKind::Unsupported) {
        platform::messageBox("Dieses Grafikformat wird nicht unterstützt.", platform::vbOKOnly | platform::vbExclamation,
                             AppContext().ProductCode);
        return true;
    }
    // The border is drawn before the file check, so an application graphic framed with BorderStyle
    // 1 shows its frame even when its file is missing.
    if (kind == PictureKind::AppGraphic && e.BorderStyle == 1 && !canvas.L_Box(box.X1, box.Y1, box.X2, box.Y2, 0, 255, 0))
        return Failed(canvas, error);
    // A missing picture file draws nothing and is not counted as a failure.
    if (!templates::FileExists(e.Tag))
        return true;
    // A metafile may draw beyond its frame (the circle graphic's axis symbol
    // at a scale above 1): the page shows only what lies in the element's
    // box, as the graphic window does, so nothing runs into the foot.
    gdi::DeviceContext* dc = canvas.dc();
    // Saving and restoring the device state keeps the clip limited to this element; without it
    // every later element would be clipped to this box.
    const int saved = dc ? dc->SaveDC() : 0;
    if (dc) {
        // Converts box values at 254 per inch into device pixels: 254 at 300 dpi gives 300.
        const auto device = [](std::int32_t v, int dpi) { return RoundHalfEven(v * static_cast<double>(dpi) / 254.0); };
        dc->IntersectClipRect(device(box.X1, canvas.resolutionX()), device(box.Y1, canvas.resolutionY()),
                              device(box.X2, canvas.resolutionX()), device(box.Y2, canvas.resolutionY()));
    }
    // Bitmaps fill their box like the metafiles, whatever the resolutions.
    bool ok = true;
    switch (kind) {
    case PictureKind::Bitmap: ok = canvas.BMP_Stretch(e.Tag, box.X1, box.Y1, box.W, box.H); break;
    case PictureKind::Wmf: ok = canvas.WMF_Stretch(e.Tag, box.X1, box.Y1, box.W, box.H); break;
    // Every other kind, the application graphic included, is drawn as an enhanced metafile.
    default: ok = canvas.EMF_Stretch(e.Tag, box.X1, box.Y1, box.W, box.H); break;
    }
    // The clip is restored before the result is checked, so a failed stretch still leaves the
    // device state as it was.
    if (dc)
        dc->RestoreDC(saved);
    return ok || Failed(canvas, error);
}

bool CreateLineEmf(clsEnhMetaFile& canvas, const templates::LineElement& e, double offset, Margins m,
                   std::string& error)
{
    canvas.FillColor(e.BackColor);
    const PageBox box = PlaceElement(e.Left, e.Top, e.Width, e.Height, offset, m.left, m.top);
    // BorderStyle 0 draws a fill only; any other style draws the box framed and filled.
    const bool ok = e.BorderStyle == 0 ? canvas.F_Box(box.X1, box.Y1, box.X2, box.Y2, e.BackColor)
                                       : canvas.LF_Box(box.X1, box.Y1, box.X2, box.Y2, 1, 0, 0, e.BackColor);
    return ok || Failed(canvas, error);
}

// The element's text, its placeholder resolved. A value placeholder's number
// is shown whole or as "-----".
bool DrawElement(clsEnhMetaFile& canvas, templates::TextStyle& e, const std::string& caption,
                 const PlaceholderSources& sources, double offset, Margins m, std::string& error, bool* narrowed)
{
    const std::string text = ResolvePlaceholder(caption, sources);
    // The number path is taken only when the caption is a value placeholder and its resolved text
    // parses as a number; other texts wrap in a plain text box.
    const bool number = IsValuePlaceholder(caption) && numtext::ToNumber(text).has_value();
    return CreateTextEmf(canvas, e, text, offset, m, error, number, narrowed);
}

bool CreateBand(clsEnhMetaFile& canvas, templates::Band& band, double offset, Margins m,
                const PlaceholderSources& sources, std::string& error, bool* narrowed)
{
    for (auto& [index, e] : band.Text)
        if (!DrawElement(canvas, e, e.Text, sources, offset, m, error, narrowed))
            return false;
    for (auto& [index, e] : band.Label)
        if (!DrawElement(canvas, e, e.Caption, sources, offset, m, error, narrowed))
            return false;
    for (const auto& [index, e] : band.Graphic)
        if (!CreatePictureEmf(canvas, e, offset, m, error))
            return false;
    for (const auto& [index, e] : band.Line)
        if (!CreateLineEmf(canvas, e, offset, m, error))
            return false;
    return true;
}

} // namespace

bool CreateObjectsFromForm(clsEnhMetaFile& canvas, templates::TemplateDocument& doc, double headHeight,
                           double detailHeight, const PlaceholderSources& sources, std::string& error,
                           bool* narrowed)
{
    const Margins m{doc.MarginLeft, doc.MarginTop};
    // Head at 0, detail after the head's height, foot after head and detail; && stops at the first
    // band that fails.
    return CreateBand(canvas, doc.picHead, 0, m, sources, error, narrowed)
           && CreateBand(canvas, doc.picDetail, headHeight, m, sources, error, narrowed)
           && CreateBand(canvas, doc.picFoot, headHeight + detailHeight, m, sources, error, narrowed);
}

bool GeneratePreview(templates::TemplateDocument& doc, const std::string& pageFile, const std::string& tablePageFile,
                     const PlaceholderSources& sources, std::string& error, bool* narrowed)
{
    // The detail offset is also the head's height, and the foot offset less it is the detail's
    // height.
    const BandOffsets offsets = BandOffsetsOf(doc);
    clsEnhMetaFile canvas;
    // The frame is in 0.01 mm: a page 11906 twips wide is about 209.99 mm and rounds to 21000.
    if (!canvas.OpenMeta(pageFile, 0, 0, RoundHalfEven(platform::units::TwipsToMm(doc.Page.PageWidth) * 100),
                        RoundHalfEven(platform::units::TwipsToMm(doc.Page.PageHeight) * 100))) {
        // A fallback message makes sure error is never empty when opening fails.
        error = canvas.LastError().empty() ? "Metafile creation failed" : canvas.LastError();
        return false;
    }
    if (!CreateObjectsFromForm(canvas, doc, offsets.Detail, offsets.Foot - offsets.Detail, sources, error, narrowed))
        return false;
    // The same table page file is placed once per detail table, at that table's left and top,
    // shifted down by the detail offset, at scale 1.
    if (!tablePageFile.empty())
        for (const auto& [index, table] : doc.vsfTableDetail)
            if (!canvas.EMF(tablePageFile, RoundHalfEven(TwipsToTenthMm(table.Left)), RoundHalfEven(TwipsToTenthMm(table.Top) + offsets.Detail), 1.0f))
                return Failed(canvas, error);
    if (!canvas.CloseMeta())
        return Failed(canvas, error);
    return true;
}

} // namespace report
