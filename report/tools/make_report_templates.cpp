// Writes the two report templates Ovalix ships (data/): the graphic report
// and the value report, both A4 portrait.
//   make-report-templates OUTDIR
#include "platform/modal/console_modal.h"
#include "report/modValueTable.h"
#include "templates/TemplateDocument.h"
#include "templates/slz_writer.h"

#include <cstdio>
#include <string>

using namespace templates;

namespace {

constexpr std::int32_t kWidth = 9921; // 175 mm printable width (margins 20 and 15 mm)
constexpr std::int32_t kHead = 3175;  // 56 mm: six rows of header fields
constexpr std::int32_t kFoot = 964;   // 17 mm
// Works out to 15139 − 3175 − 964 = 11000 twips, what the head and foot leave to the detail band.
constexpr std::int32_t kDetail = 15139 - kHead - kFoot;
// All three bytes are equal, so the grey is neutral whichever byte order the colour is read in.
constexpr std::int32_t kGrey = 0x00505050;

// counter is a reference to the document's ElementCounters entry. Each label takes the next index,
// and the counter ends at the highest index handed out.
void AddLabel(Band& band, int& counter, const std::string& caption, std::int32_t left, std::int32_t top,
              std::int32_t width, float size = 9, bool bold = false, std::int16_t alignment = 0,
              std::int32_t colour = 0)
{
    // Add returns nullptr for a taken index. Counters start at 0, so the first label gets index 1
    // and later ones never collide.
    LabelElement* label = band.Label.Add(++counter);
    label->Caption = caption;
    label->FontName = "Arial";
    label->FontSize = size;
    label->FontBold = bold;
    label->Alignment = alignment;
    label->ForeColor = colour;
    label->BackColor = 0xFFFFFF;
    label->Left = left;
    label->Top = top;
    label->Width = width;
    // 20 twips per point times 1.35 leaves room above and below the glyphs: 9 pt gives 243 twips,
    // truncated by the cast.
    label->Height = static_cast<std::int32_t>(size * 20 * 1.35f);
}

// Lines always span the full printable width from the left edge; the default height is 20 twips.
void AddLine(Band& band, int& counter, std::int32_t top, std::int32_t height = 20)
{
    LineElement* line = band.Line.Add(++counter);
    line->BackColor = 0;
    line->Left = 0;
    line->Top = top;
    line->Width = kWidth;
    line->Height = height;
}

// A column of caption and value pairs: where it starts, how wide its
// captions are, where it ends.
struct FieldColumn {
    std::int32_t left, captionWidth, right;
    std::vector<std::pair<const char*, const char*>> fields;
};

// Captions grey, values bold.
void AddFields(Band& band, int& counter, std::int32_t top, const std::vector<FieldColumn>& columns)
{
    for (const FieldColumn& column : columns)
        for (std::size_t r = 0; r < column.fields.size(); ++r) {
            // Fields are 300 twips apart, so six rows starting at 1020 end by 2820, before the
            // closing line at kHead − 60 = 3115.
            const std::int32_t y = top + static_cast<std::int32_t>(r) * 300;
            const std::int32_t valueLeft = column.left + column.captionWidth;
            AddLabel(band, counter, column.fields[r].first, column.left, y, column.captionWidth, 8, false, 0, kGrey);
            // The value ends 100 twips before the column's right edge, leaving a gap to the next
            // column. In the first column it starts at 1450 and is 4100 − 100 − 1450 = 2550 wide.
            AddLabel(band, counter, column.fields[r].second, valueLeft, y, column.right - 100 - valueLeft, 9, true);
        }
}

void Head(TemplateDocument& doc, const char* title)
{
    // References keep the counters advanced by AddLabel and AddLine in the document itself.
    int& labels = doc.ElementCounters[lblLabelHead];
    int& lines = doc.ElementCounters[picLineHead];
    Band& head = doc.picHead;
    AddLabel(head, labels, "{COMPANY}", 0, 0, 5600, 13, true);
    AddLabel(head, labels, "{STREET}", 0, 380, 5600, 8, false, 0, kGrey);
    AddLabel(head, labels, "{PLACETOWN}", 0, 600, 5600, 8, false, 0, kGrey);
    // Alignment 1 right-aligns the title against the right page edge.
    AddLabel(head, labels, title, 5600, 0, kWidth - 5600, 13, true, 1);
    AddLabel(head, labels, "Kreisformprüfung", 5600, 380, kWidth - 5600, 9, false, 1, kGrey);
    AddLine(head, lines, 900, 30);
    // Texts of the header data get the room; the results are short numbers.
    // The graphic's magnification and scale belong to what was signed, and
    // the smallest diameter stands beside the largest.
    AddFields(head, labels, 1020,
              {{0, 1450, 4100,
                {{"Teile-Nr.:", "{PARTNR}"}, {"Zeichnungs-Nr.:", "{WPDESIGNNR}"}, {"Auftrags-Nr.:", "{ORDERNR}"},
                 {"Kunde:", "{CUSTOMER}"}, {"Messung-Nr.:", "{MEASURENR}"}, {"Prüfgrund:", "{EXAMINATION}"}}},
               {4100, 1450, 7300,
                {{"Ebene:", "{PL}"}, {"Nenn-Ø [mm]:", "{NOMD}"}, {"Obere Tol. [mm]:", "{UTOL}"},
                 {"Untere Tol. [mm]:", "{LTOL}"}, {"Vergrößerung:", "{MG}"}, {"Maßstab:", "{SC}"}}},
               {7300, 1650, kWidth + 100,
                {{"Ist-Ø [mm]:", "{ACTD}"}, {"Rundheit [mm]:", "{ROUND}"}, {"Hüllkreis-Ø [mm]:", "{ENVD}"},
                 {"Pferchkreis-Ø [mm]:", "{FIND}"}, {"Größter Ø [mm]:", "{MAXD}"},
                 {"Kleinster Ø [mm]:", "{MIND}"}}}});
    AddLine(head, lines, kHead - 60, 20);
}

void Foot(TemplateDocument& doc)
{
    int& labels = doc.ElementCounters[lblLabelFoot];
    int& lines = doc.ElementCounters[picLineFoot];
    Band& foot = doc.picFoot;
    AddLine(foot, lines, 60, 20);
    AddLabel(foot, labels, "Datum:", 0, 160, 700, 8, false, 0, kGrey);
    AddLabel(foot, labels, "{DATE}", 700, 160, 1300, 8, true);
    AddLabel(foot, labels, "Abteilung:", 2100, 160, 900, 8, false, 0, kGrey);
    AddLabel(foot, labels, "{DEPART}", 3000, 160, 1900, 8, true);
    AddLabel(foot, labels, "Prüfer:", 5000, 160, 700, 8, false, 0, kGrey);
    AddLabel(foot, labels, "{AUDITOR}", 5700, 160, 1700, 8, true);
    AddLabel(foot, labels, "Unterschrift:", 7450, 160, 1000, 8, false, 0, kGrey);
    AddLine(foot, lines, 520, 20);
    // lines still holds the index of the line just added, so Find returns it. It becomes the
    // signature line from 8450 to the right edge, 1471 twips.
    doc.picFoot.Line.Find(lines)->Left = 8450;
    doc.picFoot.Line.Find(lines)->Width = kWidth - 8450;
    AddLabel(foot, labels, "{FILEINFO1}", 0, 620, kWidth, 7, false, 0, kGrey);
}

TemplateDocument Page(const char* title)
{
    TemplateDocument doc;
    // Portrait A4, 11906 × 16838 twips.
    doc.Page = {1, 9, 11906, 16838};
    doc.MarginLeft = 20;
    doc.MarginTop = 15;
    doc.MarginRight = 15;
    doc.MarginBottom = 15;
    // All three bands share the printable width, as Band requires.
    for (Band* band : {&doc.picHead, &doc.picDetail, &doc.picFoot})
        band->Width = kWidth;
    doc.picHead.Height = kHead;
    doc.picDetail.Height = kDetail;
    doc.picFoot.Height = kFoot;
    Head(doc, title);
    Foot(doc);
    return doc;
}

TemplateDocument GraphicTemplate()
{
    TemplateDocument doc = Page("Prüfprotokoll Grafik");
    const std::int32_t side = 9600;
    GraphicElement* graphic = doc.picDetail.Graphic.Add(++doc.ElementCounters[imgPictureDetail]);
    // This tag marks the square where Ovalix puts its result graphic.
    graphic->Tag = "ApplicationGraphicQuadrat";
    // Centred: left (9921 − 9600)/2 = 160 and top (11000 − 9600)/2 = 700.
    graphic->Left = (kWidth - side) / 2;
    graphic->Top = (kDetail - side) / 2;
    graphic->Width = side;
    graphic->Height = side;
    graphic->BorderStyle = 0;
    return doc;
}

TemplateDocument ValueTemplate()
{
    TemplateDocument doc = Page("Prüfprotokoll Messwerte");
    int& labels = doc.ElementCounters[lblLabelDetail];
    AddLabel(doc.picDetail, labels, "Messpunkte", 0, 150, 4000, 10, true);
    TableElement* table = doc.vsfTableDetail.Add(++doc.ElementCounters[vsfTableDetail]);
    table->FontName = "Arial";
    table->FontSize = 9;
    table->Tag = "VAR";
    table->FixedRows = 1;
    table->BorderStyle = 1;
    table->GridLines = 1;
    table->Left = 0;
    table->Top = 500;
    table->Width = kWidth;
    // Whole rows only, so the table ends with its last row and no cut-off row.
    table->Height = (kDetail - 700) / report::TableRowHeight(*table) * report::TableRowHeight(*table);
    // 3307 twips each, summing exactly to kWidth. With "VAR", Ovalix decides the printed columns
    // anyway.
    table->ColWidth = {kWidth / 3, kWidth / 3, kWidth / 3};
    return doc;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 for wrong usage keeps it apart from the 1 of a failed save.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-report-templates OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    return platform::RunConsoleTool("make-report-templates", [&] {
        const std::pair<std::string, TemplateDocument> files[] = {{"Ovalix-Graphic-Template.slz", GraphicTemplate()},
                                                                  {"Ovalix-Value-Template.slz", ValueTemplate()}};
        // Saves in order and stops at the first failure, so later files are not written.
        for (auto [name, doc] : files) {
            const SlzResult result = SaveSLZ(doc, dir + "/" + name);
            if (!result.ok()) {
                std::fprintf(stderr, "%s\n", result.message.c_str());
                return 1;
            }
        }
        return 0;
    });
}
