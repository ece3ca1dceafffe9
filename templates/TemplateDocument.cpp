/*
 * Holds the template document's non-inline parts. One part maps a band and an element kind to
 * their ElementCounters position; another sets the bands' start heights and the prototypes that
 * new elements copy. Band lookup, emptying the document and the file and number tests of the
 * dialogs complete it.
 */
#include "templates/TemplateDocument.h"

#include "common/number_text.h"

#include <filesystem>

namespace templates {

int CounterPositionOf(BandId band, ElementKind kind)
{
    // Rows: head, detail, foot; columns: text, label, graphic, line, table.
    static constexpr int positions[3][5] = {
        {txtTextHead, lblLabelHead, imgPictureHead, picLineHead, 0},
        {txtTextDetail, lblLabelDetail, imgPictureDetail, picLineDetail, vsfTableDetail},
        {txtTextFoot, lblLabelFoot, imgPictureFoot, picLineFoot, 0},
    };
    // Table cells in head and foot hold 0, the position left unused in ElementCounters.
    return positions[static_cast<int>(band)][static_cast<int>(kind)];
}

TemplateDocument::TemplateDocument()
{
    // What the designer's main window sets at start-up.
    picHead.Height = 1500;
    // The detail band keeps the default height of 0.
    picFoot.Height = 500;
    // The prototypes every inserted element copies: text without border on
    // white, black lines, a table of three columns under one header row.
    for (Band* band : {&picHead, &picDetail, &picFoot}) {
        band->Text.Prototype().BorderStyle = 0;
        band->Text.Prototype().BackColor = 0xFFFFFF;
        band->Label.Prototype().BorderStyle = 0;
        band->Label.Prototype().BackColor = 0xFFFFFF;
        band->Line.Prototype().BackColor = 0;
    }
    TableElement& table = vsfTableDetail.Prototype();
    // A new table gets three 1000-twip columns with empty headers, left-aligned.
    table.ColWidth.assign(3, kDefaultColWidth);
    table.HeaderCells.assign(3, std::string());
    table.ColAlignment.assign(3, 0);
    table.FixedRows = 1;
}

Band& TemplateDocument::BandOf(BandId band)
{
    // Any id other than Head or Detail yields the foot.
    return band == BandId::Head ? picHead : band == BandId::Detail ? picDetail : picFoot;
}

const Band& TemplateDocument::BandOf(BandId band) const
{
    return band == BandId::Head ? picHead : band == BandId::Detail ? picDetail : picFoot;
}

bool TemplateDocument::GenerateNew()
{
    // With the counters at 0, new elements are numbered from 1 again.
    ElementCounters.fill(0);
    for (Band* band : {&picHead, &picDetail, &picFoot}) {
        band->Text.RemoveDocumentElements();
        band->Label.RemoveDocumentElements();
        band->Graphic.RemoveDocumentElements();
        band->Line.RemoveDocumentElements();
    }
    vsfTableDetail.RemoveDocumentElements();
    // Only the margins reset; Page keeps its format.
    MarginLeft = MarginTop = MarginRight = MarginBottom = 0;
    return false;
}

bool FileExists(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    // The error-code overload reports failures as false instead of throwing.
    return std::filesystem::is_regular_file(path, ec) && !ec;
}

bool IsNumericText(const std::string& text)
{
    return numtext::IsNumeric(text);
}

bool AreNumeric(const std::string& left, const std::string& top, const std::string& width,
                const std::string& height)
{
    return IsNumericText(left) && IsNumericText(top) && IsNumericText(width) && IsNumericText(height);
}

} // namespace templates
