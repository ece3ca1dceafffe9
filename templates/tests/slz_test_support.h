/*
 * Builds the shared inputs of the template tests: EveryKindDocument fills all bands with every
 * element kind, leaving gaps in the indices and setting counters above the counts, so a read that
 * renumbers shows it, and SplitCrLf cuts writer output or fixtures into lines that tests edit and
 * join again. The scratch-folder and whole-file helpers are re-exported from the platform tests.
 */
#pragma once
// Shared by the template tests: a document with every element kind in every
// band, and the platform tests' file helpers.
#include "platform/tests/scratch_folder.h"
#include "templates/TemplateDocument.h"

#include <string>
#include <vector>

namespace templates::testing {

using platform::test::ScratchFolder;
using platform::test::readWholeFile;
using platform::test::writeWholeFile;

// Splits on CR LF only, so a bare LF stays inside its line; a trailing CR LF adds no empty last
// line and a last line without one is kept: "a\r\nb" gives {"a", "b"}, "a\r\n" gives {"a"}, ""
// gives nothing.
inline std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
        lines.push_back(text.substr(start, pos - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Adds the element at `index` and marks it visible, as elements read back from a file are, so a
// document built here compares equal to one read.
template <class Collection>
auto& AddAt(Collection& c, int index)
{
    auto* e = c.Add(index);
    e->Visible = true;
    return *e;
}

// Every kind in every band, with gaps in the indices, a table with column
// widths and a system colour, and fractional sizes.
inline TemplateDocument EveryKindDocument()
{
    TemplateDocument doc;
    doc.VersionString = "1.0.3";
    doc.Page = {2, 8, 23811, 16838};
    doc.MarginLeft = 10;
    doc.MarginTop = 15.5f;
    doc.MarginRight = 10;
    doc.MarginBottom = 12.25f;
    doc.picHead.Height = 1500;
    doc.picDetail.Height = 6000.5f;
    doc.picFoot.Height = 500;
    for (BandId id : {BandId::Head, BandId::Detail, BandId::Foot})
        doc.BandOf(id).Width = 10000;

    // n counts the bands, 1 to 3, so the text boxes of each band get a different Top.
    int n = 0;
    for (BandId id : {BandId::Head, BandId::Detail, BandId::Foot}) {
        Band& band = doc.BandOf(id);
        ++n;
        for (int index : {1, 3}) {
            auto& t = AddAt(band.Text, index);
            t.Alignment = 2;
            // Bit 31 set: written as a signed 32-bit value it comes out negative.
            t.BackColor = 0x80000005; // a system colour, negative in the file
            t.BorderStyle = 1;
            t.FontName = "Times New Roman";
            t.FontBold = true;
            t.FontSize = 8.25f;
            t.Left = 100.0f * index;
            t.Top = 50.0f * n;
            t.Width = 2000;
            t.Height = 300;
            t.Text = "Prüfung, Teil " + std::to_string(index);
        }
        auto& l = AddAt(band.Label, 2);
        l.FontItalic = true;
        l.FontUnderline = true;
        l.FontSize = 12;
        l.ForeColor = 255;
        l.Left = -20;
        l.Width = 1000;
        l.Height = 250;
        l.Caption = "{PARTNR}";
        auto& g = AddAt(band.Graphic, 4);
        g.Tag = id == BandId::Head ? "ApplicationGraphicQuadrat" : "/nowhere/logo.bmp";
        g.Left = 5000;
        g.Width = 1400;
        g.Height = 1400;
        g.BorderStyle = 1;
        auto& line = AddAt(band.Line, 1);
        line.BackColor = 0xFF0000;
        line.Top = 1450;
        line.Width = 9000;
        line.Height = 15;
        // Counters are set to the highest index used, not the count: text 3 with only 1 and 3
        // present, so reading back must renumber to 1, 2 and set the counter to 2.
        doc.Counter(id, ElementKind::Text) = 3;
        doc.Counter(id, ElementKind::Label) = 2;
        doc.Counter(id, ElementKind::Graphic) = 4;
        doc.Counter(id, ElementKind::Line) = 1;
    }
    auto& table = AddAt(doc.vsfTableDetail, 2);
    table.FontName = "Arial";
    table.FontSize = 8.25f;
    // Outside 0 to 0xFFFFFF, so SlzText sets this table's ForeColor to 0 before writing.
    table.ForeColor = 0x80000008;
    table.Left = 100;
    table.Top = 2500;
    table.Width = 6000;
    table.Height = 2000;
    table.Tag = "VAR";
    table.ColWidth = {1000, 1500, 2000};
    // A second table with no column widths and no grid lines, at index 5, so the table counter (5)
    // also exceeds the table count (2).
    auto& fix = AddAt(doc.vsfTableDetail, 5);
    fix.Tag = "FIX";
    fix.GridLines = 0;
    fix.ColWidth = {};
    doc.Counter(BandId::Detail, ElementKind::Table) = 5;
    return doc;
}

} // namespace templates::testing
