/*
 * Drives a QPlainTextEdit through clsEdit and PlainTextEditBox. clsEdit works on CRLF text while
 * the widget holds "\n" lines, so positions the box reports count two characters per line break
 * and the widget's cursor counts one.
 */
#include "common/clsEdit.h"
#include "common/qt/edit_box_qt.h"

#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

TEST(clsEditQt, LineModelOverAPlainTextEdit)
{
    QWidget owner;
    owner.resize(300, 200);
    auto* text = new QPlainTextEdit(&owner);
    PlainTextEditBox box(*text);
    clsEdit edit;
    ASSERT_TRUE(edit.Init(box));

    edit.TEXT("one\r\ntwö\r\nthree");
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("one\ntwö\nthree"));
    EXPECT_EQ(edit.TEXT(), "one\r\ntwö\r\nthree");
    EXPECT_EQ(edit.GetLineCnt(), 3);

    ASSERT_TRUE(edit.SetCursor(2, 1));
    EXPECT_EQ(box.SelStart(), 7);
    EXPECT_EQ(text->textCursor().position(), 6);
    int64_t column = 0, line = 0;
    edit.GetCursor(column, line);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(line, 1);

    ASSERT_TRUE(edit.Find("three", 0));
    // "three" starts after two CRLF lines of 5 characters each; the ö counts as one character, not
    // two bytes.
    EXPECT_EQ(box.SelStart(), 10);
    EXPECT_EQ(box.SelLength(), 5);
    EXPECT_EQ(text->textCursor().selectedText(), "three");

    edit.Replace("o", "0");
    EXPECT_EQ(edit.TEXT(), "0ne\r\ntwö\r\nthree");
    edit.DeleteLine(0);
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("twö\nthree"));
    edit.Insert(3, 0, "!");
    EXPECT_EQ(edit.GetLine(0, false), "twö!");

    edit.ReadOnly(true);
    EXPECT_TRUE(text->isReadOnly());
    edit.Fit();
    EXPECT_EQ(text->geometry(), owner.contentsRect());
}
