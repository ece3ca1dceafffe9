// Templates at the size the reader accepts open in the window and paint:
// 30 000 labels in one band, a table of 30 000 columns. How long that
// takes is measured by bench_layout_view.
#include "designer_fixture.h"

#include "templates/slz_writer.h"

#include <QFrame>

namespace {

using templates::BandId;
using templates::ElementKind;

class LargeTemplates : public DesignerWindowTest {
protected:
    RecordingApplication& open(templates::TemplateDocument& doc)
    {
        const std::string path = m_folder.file("large.slz");
        EXPECT_TRUE(templates::SaveSLZ(doc, path).ok());
        RecordingApplication& w = load();
        m_script.answerOpenFile(path);
        w.mnuFileItem_Click(1);
        EXPECT_EQ(w.Document().CurrentFileName, path);
        return w;
    }

    QColor pixelAt(RecordingApplication& w, const QImage& shot, QWidget* widget, QPoint local)
    {
        return shot.pixelColor(widget->mapTo(&w, local));
    }
};

} // namespace

TEST_F(LargeTemplates, ThirtyThousandLabelsInOneBandOpenAndPaint)
{
    constexpr int kLabels = 30000;
    templates::TemplateDocument doc;
    for (int i = 1; i <= kLabels; ++i) {
        templates::LabelElement* e = doc.picDetail.Label.Add(i);
        // Overlapping rows across the band: every label is in sight.
        e->Left = (i % 70) * 165;
        e->Top = i == 1 ? 7000 : (i / 70) * 33 % 6000; // the first below the others
        e->Width = 150;
        e->Height = 90;
        e->BackColor = i == kLabels ? 0x00FF00 : 0xFFFF00;
        e->Caption.clear();
        e->Visible = true;
    }
    RecordingApplication& w = open(doc);
    ASSERT_EQ(w.Document().picDetail.Label.Count(), kLabels);
    ASSERT_EQ(w.Layout().Editor().Controls().size(), std::size_t(kLabels));

    const QImage shot = w.grab().toImage();
    QWidget* first = w.Layout().ElementWidget({BandId::Detail, ElementKind::Label, 1});
    QWidget* last = w.Layout().ElementWidget({BandId::Detail, ElementKind::Label, kLabels});
    ASSERT_TRUE(first && last);
    EXPECT_EQ(last->size(), QSize(10, 6));
    // The last label lies above the others, as it came last.
    EXPECT_EQ(pixelAt(w, shot, last, {4, 3}), QColor(0, 0xFF, 0));
    EXPECT_EQ(pixelAt(w, shot, first, {4, 3}), QColor(0, 0xFF, 0xFF));

    // The elements stay editable: a click selects the last one and shows its handles.
    w.designer::frmApplication::mnuModeItem_Click(0);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, last->mapTo(&w, QPoint(4, 3)));
    EXPECT_TRUE(w.Layout().HandleWidget(1, 0)->isVisible());
    EXPECT_EQ(w.Layout().Editor().SelectedControl(),
              static_cast<templates::IEditorControl*>(
                  w.Layout().Editor().Control({BandId::Detail, ElementKind::Label, kLabels})));
    const QImage selected = w.grab().toImage();
    EXPECT_EQ(selected.pixelColor(w.Layout().HandleWidget(1, 4)->mapTo(&w, QPoint(2, 2))), QColor(0, 0, 0x80))
        << "the handles lie above all elements";
}

TEST_F(LargeTemplates, ATableOfThirtyThousandColumnsOpensAndPaints)
{
    constexpr int kCols = 30000;
    templates::TemplateDocument doc;
    templates::TableElement* t = doc.vsfTableDetail.Add(1);
    t->Left = 0;
    t->Top = 0;
    t->Width = 9000;
    t->Height = 3000;
    t->ColWidth.assign(kCols, 600);
    t->Visible = true;
    RecordingApplication& w = open(doc);
    ASSERT_EQ(w.Document().vsfTableDetail.Find(1)->Cols(), kCols);

    QWidget* table = w.Layout().ElementWidget({BandId::Detail, ElementKind::Table, 1});
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), QSize(600, 200));
    const QImage shot = w.grab().toImage();
    // The header row in the grid's fixed colour with its column lines, the
    // body white; the border around it all.
    const QColor header = table->palette().color(QPalette::Button);
    EXPECT_EQ(pixelAt(w, shot, table, {30, 1}), header);
    EXPECT_EQ(pixelAt(w, shot, table, {598, 1}), header) << "the columns reach the element's right edge";
    EXPECT_EQ(pixelAt(w, shot, table, {0, 150}), QColor(Qt::black));
    EXPECT_EQ(pixelAt(w, shot, table, {39, 60}), QColor(0xC0, 0xC0, 0xC0)) << "a column line at 40 pixels";
    int white = 0;
    for (int y = 60; y < 190; ++y)
        white += pixelAt(w, shot, table, {15, y}) == QColor(Qt::white);
    EXPECT_GT(white, 100) << "the body is white between its row lines";
}
