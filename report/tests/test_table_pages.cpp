// Table pages of the value report, drawn with the canvas's text table and
// read back from the metafile: which texts a page shows, where, and its
// shading and lines.
#include "report/modTablePages.h"
#include "report/modTemplateElements.h"
#include "virtual_printer.h"

#include "canvas/clsEnhMetaFile.h"
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/render.h"

#include <QColor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
namespace emf = platform::emf;

namespace {

struct Text {
    std::string text;
    int x, y; // 0.1 mm at 254 dpi
};

class TablePages : public ::testing::Test {
protected:
    TablePages()
    {
        table.FontName = "Arial";
        table.FontSize = 10;
        table.Tag = "VAR";
        table.Width = 3000;                      // three columns of 176
        table.Height = 5 * TableRowHeight(table); // R = 5
        cells = platform::GridModel(13, 3);
        cells.SetFixedRows(1);
        cells.SetTextMatrix(0, 0, "Nr");
        cells.SetTextMatrix(0, 1, "X");
        cells.SetTextMatrix(0, 2, "Y");
        for (int r = 1; r < 13; ++r) {
            cells.SetTextMatrix(r, 0, "P" + std::to_string(r));
            cells.SetTextMatrix(r, 1, std::to_string(r) + ".000");
            cells.SetTextMatrix(r, 2, "-" + std::to_string(r) + ".500");
        }
        path = dir.filePath("table.emf").toStdString();
    }
    std::int32_t RowHeight() const { return RoundHalfEven(TwipsToTenthMm(TableRowHeight(table))); }

    // Draws one table page (no margins) and reads it back.
    void Draw(const TablePage& page)
    {
        clsEnhMetaFile canvas;
        const std::int32_t w = RoundHalfEven(TwipsToTenthMm(table.Width) * 10);
        const std::int32_t h = RoundHalfEven(TwipsToTenthMm(table.Height) * 10);
        ASSERT_NE(canvas.OpenMeta(path, 0, 0, w, h), nullptr);
        std::string error;
        ASSERT_TRUE(CreateTableEmf(canvas, table, cells, page, TableRowHeight(table), 0, 0, error)) << error;
        EXPECT_FALSE(canvas.GradientFill());
        ASSERT_TRUE(canvas.CloseMeta());
        ASSERT_TRUE(emf::ReadEmfFile(path, doc, error)) << error;
    }
    std::vector<Text> Texts() const
    {
        std::vector<Text> out;
        for (const auto& r : doc.records)
            if (const auto* t = emf::PayloadIf<emf::TextArg>(r.data); t && !t->text.empty())
                out.push_back({emf::ToUtf8(t->text), t->reference.x, t->reference.y});
        return out;
    }
    std::vector<std::string> Words() const
    {
        std::vector<std::string> words;
        for (const Text& t : Texts())
            words.push_back(t.text);
        return words;
    }
    QRgb Pixel(const QImage& image, int x, int y) const { return image.pixelColor(x, y).rgb(); }

    report::testing::VirtualPrinter printer{254}; // one pixel a tenth of a millimetre
    templates::TableElement table;
    platform::GridModel cells;
    QTemporaryDir dir;
    std::string path;
    emf::EmfDocument doc;
};

TEST_F(TablePages, EveryPageStartsWithTheHeadingAboveItsOwnPoints)
{
    Draw({true, 5, 8});
    EXPECT_EQ(Words(), (std::vector<std::string>{"Nr", "X", "Y", "P5", "5.000", "-5.500", "P6", "6.000", "-6.500",
                                                 "P7", "7.000", "-7.500", "P8", "8.000", "-8.500"}));
    const std::vector<Text> texts = Texts();
    const int h = RowHeight();
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].y, static_cast<int>(i / 3) * h) << texts[i].text; // text tops on the cell tops
    // Right-aligned texts start inside their column.
    EXPECT_EQ(texts[5].x, texts[8].x); // "-5.500" and "-6.500" start alike
    for (const Text& t : texts) {
        const int column = t.x / 176;
        EXPECT_GT(t.x, column * 176) << t.text;
    }
}

TEST_F(TablePages, AWiderTextStartsFurtherLeftInItsColumn)
{
    // The widest text that fits the column: a wider one prints "-----".
    cells.SetTextMatrix(6, 1, "1234.500");
    Draw({true, 5, 6});
    const std::vector<Text> texts = Texts();
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[7].text, "1234.500");
    EXPECT_LT(texts[7].x, texts[4].x); // "1234.500" under "5.000"
    EXPECT_GT(texts[4].x, 176);        // still in column 2
    EXPECT_GT(texts[7].x, 176);
}

// A value wider than its column would run into the column on its left, its
// digits among the neighbour's: it prints as "-----" and the page says it
// narrowed a value. The widest value that fits prints whole; the point
// labels and the heading are words and print as they are.
TEST_F(TablePages, AValueWiderThanItsColumnPrintsFiveHyphens)
{
    const char* const values[] = {"1.000", "1234.500", "123456.000", "-400000000000.000", "-----", "12.5"};
    for (int r = 1; r <= 6; ++r)
        cells.SetTextMatrix(r, 2, values[r - 1]);
    cells.SetTextMatrix(1, 0, "Punkt mit einem langen Namen");
    bool narrowed = false;
    {
        clsEnhMetaFile canvas;
        const std::int32_t w = RoundHalfEven(TwipsToTenthMm(table.Width) * 10);
        const std::int32_t h = RoundHalfEven(TwipsToTenthMm(table.Height) * 10);
        ASSERT_NE(canvas.OpenMeta(path, 0, 0, w, h), nullptr);
        std::string error;
        TablePage page{true, 1, 3};
        ASSERT_TRUE(CreateTableEmf(canvas, table, cells, page, TableRowHeight(table), 0, 0, error, &narrowed))
            << error;
        ASSERT_TRUE(canvas.CloseMeta());
        ASSERT_TRUE(emf::ReadEmfFile(path, doc, error)) << error;
    }
    EXPECT_TRUE(narrowed);
    EXPECT_EQ(Words(), (std::vector<std::string>{"Nr", "X", "Y", "Punkt mit einem langen Namen", "1.000", "1.000", "P2",
                                                 "2.000", "1234.500", "P3", "3.000", "-----"}));
    // Every value starts inside its own column.
    const std::vector<Text> texts = Texts();
    for (std::size_t i = 4; i < texts.size(); ++i) {
        if (i % 3 != 0) {
            EXPECT_GT(texts[i].x, static_cast<int>(i % 3) * 176) << texts[i].text;
        }
    }

    // Values that fit their columns narrow nothing.
    narrowed = false;
    cells.SetTextMatrix(3, 2, "3.000");
    clsEnhMetaFile canvas;
    ASSERT_NE(canvas.OpenMeta(path, 0, 0, 3000, 3000), nullptr);
    std::string error;
    ASSERT_TRUE(CreateTableEmf(canvas, table, cells, {true, 1, 6}, TableRowHeight(table), 0, 0, error, &narrowed));
    ASSERT_TRUE(canvas.CloseMeta());
    EXPECT_TRUE(narrowed) << "row 4: -400000000000.000";
    narrowed = false;
    cells.SetTextMatrix(4, 2, "4.000");
    ASSERT_NE(canvas.OpenMeta(path, 0, 0, 3000, 3000), nullptr);
    ASSERT_TRUE(CreateTableEmf(canvas, table, cells, {true, 1, 6}, TableRowHeight(table), 0, 0, error, &narrowed));
    ASSERT_TRUE(canvas.CloseMeta());
    EXPECT_FALSE(narrowed);
}

TEST_F(TablePages, APageOfATableWithoutHeadingStartsWithItsFirstPoint)
{
    cells.SetFixedRows(0);
    Draw({false, 6, 7});
    EXPECT_EQ(Words(), (std::vector<std::string>{"P6", "6.000", "-6.500", "P7", "7.000", "-7.500"}));
}

TEST_F(TablePages, HeadingShadedGridLinesGreyFrameBlack)
{
    struct Case {
        std::int16_t border, grid;
        bool frame, lines;
    } cases[] = {{1, 1, true, true}, {1, 0, true, false}, {0, 1, false, true}, {0, 0, false, false}};
    for (const Case& c : cases) {
        table.BorderStyle = c.border;
        table.GridLines = c.grid;
        Draw({true, 1, 2});
        const QImage image = emf::RenderToImage(doc, 254);
        const int h = RowHeight();
        const QRgb grey = QColor(192, 192, 192).rgb(), white = QColor(Qt::white).rgb(), black = QColor(Qt::black).rgb();
        // heading shaded, a point row not; a spot free of text
        EXPECT_EQ(Pixel(image, 3, h / 2), grey) << c.border << c.grid;
        EXPECT_EQ(Pixel(image, 3, h + h / 2), white) << c.border << c.grid;
        // row line below the last page row and column line at 176, also where the page has no rows
        EXPECT_EQ(Pixel(image, 100, 3 * h) == grey, c.lines) << c.border << c.grid;
        EXPECT_EQ(Pixel(image, 176, 4 * h + h / 2) == grey, c.lines) << c.border << c.grid;
        // the outer frame around the whole table box
        EXPECT_EQ(Pixel(image, 0, 4 * h) == black, c.frame) << c.border << c.grid;
    }
}

TEST_F(TablePages, TableGraphicWritesOnePageFilePerTablePage)
{
    templates::TemplateDocument doc;
    templates::TableElement* t = doc.vsfTableDetail.Add(1);
    *t = table;
    t->Height = 10 * TableRowHeight(table) + TableRowHeight(table) / 2; // R = 10: 9 points a page
    doc.MarginLeft = 20;
    doc.MarginTop = 15;
    measurement::MeasurementContext m;
    m.Settings.Plane = "XY";
    m.PointTable.SetRows(28);
    for (int r = 1; r < 28; ++r) {
        m.PointTable.SetTextMatrix(r, 0, "P" + std::to_string(r));
        m.PointTable.SetTextMatrix(r, 1, std::to_string(r));
        m.PointTable.SetTextMatrix(r, 2, "0");
    }
    ProgramSettings settings;
    settings.PrintValueCart = true;
    TablePageFiles files;
    std::string error;
    ASSERT_TRUE(CreateTableGraphic(doc, m, settings, files, error)) << error;
    ASSERT_EQ(files.pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        ASSERT_TRUE(emf::ReadEmfFile(files.pages[p].path(), this->doc, error)) << error;
        const std::vector<Text> texts = Texts();
        ASSERT_EQ(texts.size(), 30u) << p;
        EXPECT_EQ(texts[1].text, "X");
        EXPECT_EQ(texts[3].text, "P" + std::to_string(9 * p + 1));
        EXPECT_EQ(texts[27].text, "P" + std::to_string(9 * p + 9));
        // drawn from the template's margins
        EXPECT_EQ(texts[0].y, 150);
        EXPECT_GT(texts[0].x, 200);
    }
}

// More table pages than a report can have fail before the first page is
// written, not after thousands of them.
TEST_F(TablePages, TooManyPagesFailBeforeAnyPageIsWritten)
{
    templates::TemplateDocument doc;
    templates::TableElement* t = doc.vsfTableDetail.Add(1);
    *t = table;
    t->Height = 2 * TableRowHeight(table); // the heading and one point a page
    measurement::MeasurementContext m;
    m.Settings.Plane = "XY";
    constexpr int kPoints = 32768;
    m.PointTable.SetRows(kPoints + 1);
    for (int r = 1; r <= kPoints; ++r) {
        m.PointTable.SetTextMatrix(r, 1, "1");
        m.PointTable.SetTextMatrix(r, 2, "0");
    }
    ProgramSettings settings;
    settings.PrintValueCart = true;
    TablePageFiles files;
    std::string error;
    EXPECT_FALSE(CreateTableGraphic(doc, m, settings, files, error));
    EXPECT_EQ(error, "The report has too many pages (32768).");
    EXPECT_TRUE(files.pages.empty());
}

} // namespace
