/*
 * Checks how the button control stores and restores its properties through a PropertyBag, and how
 * its setters react. A new instance gets one set of defaults from InitProperties. ReadProperties
 * on an empty bag uses a different set. WriteProperties leaves out any value equal to its own
 * write default, so these three default sets must agree with the expectations here. Other tests
 * cover exact key spelling and order, lower-case keys from hosts, colours that follow the
 * application palette, PropertyChanged reports and the minimum size.
 */
#include <QApplication>
#include <QPalette>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

#include "button_control/ctlKELVA_Btn_09.h"
#include "button_control/system_colors.h"

using namespace kelva_btn;

namespace {

// Builds a w × h image filled with one colour. Callers pass ARGB32 where the alpha channel has to
// survive, as for the mouse icon below.
QImage Image(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

} // namespace

TEST(ButtonPersistence, NewInstanceDefaults)
{
    ctlKELVA_Btn_09 button;
    // The name is set before InitProperties because the caption checked below is expected to equal
    // it.
    button.setObjectName("btnApply");
    button.InitProperties();
    EXPECT_EQ(button.ButtonStyle(), eStandard);
    EXPECT_TRUE(button.ShowFocusRect());
    EXPECT_TRUE(button.Enabled());
    EXPECT_EQ(button.Caption(), "btnApply");
    EXPECT_EQ(button.PictureAlign(), epLeftOfCaption);
    EXPECT_EQ(button.CaptionAlign(), ecCenterAlign);
    EXPECT_FALSE(button.UseMaskColor());
    // The mask colour default is the same here as after reading an empty bag.
    EXPECT_EQ(button.MaskColor(), 0xE0E0E0u);
    // Colours are compared with the translated system colour, so the expectation follows the
    // running palette rather than a fixed value.
    EXPECT_EQ(button.BackColor(), OleColor(TranslateColor(kSysButtonFace)));
    EXPECT_EQ(button.ForeColor(), OleColor(TranslateColor(kSysButtonText)));
    EXPECT_EQ(button.Font().family(), "Tahoma");
}

TEST(ButtonPersistence, ReadingAnEmptyBagUsesTheReadDefaults)
{
    ctlKELVA_Btn_09 button;
    // An empty bag makes every property fall back to its read default.
    button.ReadProperties(PropertyBag{});
    EXPECT_EQ(button.ButtonStyle(), eFlat); // not eStandard as for a new instance
    // The read default is xqbutton, while the write default tested next is xqbutton1. A caption of
    // xqbutton1 is therefore not written and comes back as xqbutton.
    EXPECT_EQ(button.Caption(), "xqbutton");
    EXPECT_FALSE(button.ShowFocusRect());
    EXPECT_EQ(button.MaskColor(), 0xE0E0E0u);
    EXPECT_EQ(button.PictureAlign(), epLeftOfCaption);
    EXPECT_EQ(button.BackColor(), OleColor(TranslateColor(kSysButtonFace)));
    EXPECT_TRUE(button.Picture().isEmpty());
}

TEST(ButtonPersistence, WriteDefaultsLeaveKeysOut)
{
    // Each case changes one property on a fresh button and names one key. An invalid expected
    // value means the key must be absent.
    struct Case {
        const char* what;
        std::function<void(ctlKELVA_Btn_09&)> set;
        const char* key;    // exact spelling written
        QVariant expected;  // invalid: the key is left out
    };
    // Worked values: eps24x24 is stored as 2. A mouse pointer of 0x10003 keeps only its low 16
    // bits, giving 3 as qint16. A back colour equal to the translated system face is treated like
    // the default and left out.
    const Case cases[] = {
        {"eFlat is the write default", [](auto& b) { b.setButtonStyle(eFlat); }, "ButtonStyle", {}},
        {"eStandard is stored", [](auto& b) { b.setButtonStyle(eStandard); }, "ButtonStyle", 0},
        {"caption xqbutton1 is not written", [](auto& b) { b.setCaption("xqbutton1"); }, "Caption", {}},
        {"caption xqbutton is written", [](auto& b) { b.setCaption("xqbutton"); }, "Caption", "xqbutton"},
        {"picture size under its odd key", [](auto& b) { b.setPictureSize(eps24x24); }, "pictureSize", 2},
        {"mask flag under its odd key", [](auto& b) { b.setUseMaskColor(true); }, "UseMaskCOlor", true},
        {"system face colour is not written",
         [](auto& b) { b.setBackColor(OleColor(TranslateColor(kSysButtonFace))); }, "BackColor", {}},
        {"other face colour is written", [](auto& b) { b.setBackColor(0x123456); }, "BackColor", 0x123456},
        {"mouse pointer as 16 bits", [](auto& b) { b.setMousePointer(0x10003); }, "MousePointer",
         QVariant::fromValue<qint16>(3)},
    };
    for (const Case& c : cases) {
        // A fresh button per case keeps one case's change from leaking into the next.
        ctlKELVA_Btn_09 button;
        c.set(button);
        PropertyBag bag;
        button.WriteProperties(bag);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(bag.Contains(c.key)) << c.what;
            continue;
        }
        // QStringList::contains compares case-sensitively, so this checks exact spellings such as
        // UseMaskCOlor. On failure the message lists every key that was written.
        EXPECT_TRUE(bag.Keys().contains(QString(c.key))) << c.what << ": " << bag.Keys().join(",").toStdString();
        EXPECT_EQ(bag.ReadProperty(c.key), c.expected) << c.what;
    }
}

// Every property gets a non-default value, so each key must be written and must survive a round
// trip.
TEST(ButtonPersistence, WritesInItsOwnOrder)
{
    ctlKELVA_Btn_09 button;
    button.setButtonStyle(eOffice2003);
    button.setShowFocusRect(true);
    button.setEnabled(false);
    QFont font("Liberation Serif", 13);
    button.setFont(font);
    button.setBackColor(0x010203);
    button.setCaption("&Speichern");
    button.setForeColor(0x0000FF);
    button.setCheckBoxMode(true);
    button.setValue(true);
    button.setMousePointer(2);
    button.setHandPointer(true);
    button.setMouseIcon(ButtonPicture::fromIcon(Image(8, 8, 0xFF00FF00, QImage::Format_ARGB32)));
    button.setPicture(ButtonPicture::fromBitmap(Image(16, 16, 0xFF0000FF)));
    button.setPictureHover(ButtonPicture::fromBitmap(Image(16, 16, 0xFFFF0000)));
    button.setPictureAlign(epTopEdge);
    button.setPictureSize(eps16x16);
    button.setUseMaskColor(true);
    button.setMaskColor(0x00FF00);
    button.setCaptionAlign(ecRightAlign);
    PropertyBag bag;
    button.WriteProperties(bag);
    // WriteProperties writes keys in this order. Bag.Keys() reports them in write order, so the
    // comparison also checks the sequence.
    const QStringList order = {"ButtonStyle", "ShowFocusRect", "Enabled", "Font", "BackColor", "Caption",
                               "ForeColor", "CheckBoxMode", "Value", "MousePointer", "HandPointer", "MouseIcon",
                               "Picture", "PictureHover", "PictureAlign", "pictureSize", "UseMaskCOlor",
                               "MaskColor", "CaptionAlign"};
    EXPECT_EQ(bag.Keys(), order);

    // A second instance reads the bag back, so every value must come from the stored keys.
    ctlKELVA_Btn_09 copy;
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.ButtonStyle(), eOffice2003);
    EXPECT_TRUE(copy.ShowFocusRect());
    EXPECT_FALSE(copy.Enabled());
    EXPECT_EQ(copy.Font().family(), "Liberation Serif");
    EXPECT_EQ(copy.BackColor(), 0x010203u);
    EXPECT_EQ(copy.Caption(), "&Speichern");
    // The access key comes from the letter after & in the caption, in lower case: &Speichern gives
    // s.
    EXPECT_EQ(copy.accessKey(), QChar('s'));
    EXPECT_EQ(copy.ForeColor(), 0x0000FFu);
    EXPECT_TRUE(copy.CheckBoxMode());
    EXPECT_TRUE(copy.Value());
    // setMousePointer(2) earlier does not survive the round trip, because the mouse icon set later
    // wins.
    EXPECT_EQ(copy.MousePointer(), 99); // the icon made it custom
    EXPECT_TRUE(copy.HandPointer());
    // Pictures compare equal by value after writing and reading.
    EXPECT_EQ(copy.MouseIcon(), button.MouseIcon());
    EXPECT_EQ(copy.Picture(), button.Picture());
    EXPECT_EQ(copy.PictureHover(), button.PictureHover());
    EXPECT_EQ(copy.PictureAlign(), epTopEdge);
    EXPECT_EQ(copy.PictureSize(), eps16x16);
    EXPECT_TRUE(copy.UseMaskColor());
    EXPECT_EQ(copy.MaskColor(), 0x00FF00u);
    EXPECT_EQ(copy.CaptionAlign(), ecRightAlign);
}

// A host may store keys in lower case. Reading still finds them, and the numbers map to the enums:
// 13 is eOffice2003 and picturesize 3 is eps32x32.
TEST(ButtonPersistence, HostsStoreLowerCaseKeys)
{
    PropertyBag bag;
    bag.WriteProperty("buttonstyle", 13);
    bag.WriteProperty("caption", "Abbrechen");
    bag.WriteProperty("picturesize", 3);
    bag.WriteProperty("usemaskcolor", true);
    ctlKELVA_Btn_09 button;
    button.ReadProperties(bag);
    EXPECT_EQ(button.ButtonStyle(), eOffice2003);
    EXPECT_EQ(button.Caption(), "Abbrechen");
    EXPECT_EQ(button.PictureSize(), eps32x32);
    EXPECT_TRUE(button.UseMaskColor());
}

TEST(ButtonPersistence, UnstoredFaceColourFollowsTheSystemOfTheReader)
{
    // The application palette is global, so it is saved here and restored at the end for the tests
    // that follow.
    const QPalette saved = QApplication::palette();
    ctlKELVA_Btn_09 writer;
    writer.ReadProperties(PropertyBag{});
    PropertyBag bag;
    writer.WriteProperties(bag);
    // The read default face colour equals the system face colour, so no BackColor key is written.
    EXPECT_FALSE(bag.Contains("BackColor"));

    QPalette other = saved;
    other.setColor(QPalette::Button, QColor(0x11, 0x22, 0x33));
    // The reader runs under a different Button colour than the writer did.
    QApplication::setPalette(other);
    ctlKELVA_Btn_09 reader;
    reader.ReadProperties(bag);
    // RGB 0x11, 0x22, 0x33 comes back in BBGGRR order as 0x332211, taken from the reader's palette
    // rather than the writer's.
    EXPECT_EQ(reader.BackColor(), 0x332211u);
    QApplication::setPalette(saved);
}

TEST(ButtonSetters, StyleResetsColoursButLoadingDoesNot)
{
    ctlKELVA_Btn_09 button;
    button.setBackColor(0x010101);
    button.setForeColor(0x020202);
    button.setShowFocusRect(true);
    // Choosing a style overwrites both colours and the focus-rect flag with that style's values.
    // The 0x010101 and 0x020202 set above are lost.
    button.setButtonStyle(eKELVA);
    EXPECT_EQ(button.BackColor(), 0x9EF0FEu);
    EXPECT_EQ(button.ForeColor(), OleColor(TranslateColor(kSysButtonText)));
    EXPECT_FALSE(button.ShowFocusRect());
    button.setButtonStyle(eAOL);
    EXPECT_EQ(button.BackColor(), 0xAA6D00u);
    EXPECT_EQ(button.ForeColor(), 0xFFFFFFu);
    EXPECT_TRUE(button.ShowFocusRect());

    // A stored style together with a stored colour must not let the style's colours replace the
    // loaded one.
    PropertyBag bag;
    bag.WriteProperty("ButtonStyle", int(eKELVA));
    bag.WriteProperty("BackColor", 0x010101);
    ctlKELVA_Btn_09 loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.BackColor(), 0x010101u);
}

TEST(ButtonSetters, PropertyReports)
{
    ctlKELVA_Btn_09 button;
    // The spy collects every PropertyChanged signal. Argument 0 is the property name.
    QSignalSpy spy(&button, &ctlKELVA_Btn_09::PropertyChanged);
    // Drains the spy, so each check sees only the reports caused since the previous check.
    auto reports = [&] {
        QStringList names;
        for (const auto& args : spy)
            names << args.at(0).toString();
        spy.clear();
        return names;
    };
    // Setting an empty picture on an empty picture reports nothing.
    button.setPicture(ButtonPicture{});
    EXPECT_EQ(reports(), QStringList{});
    const ButtonPicture hover = ButtonPicture::fromBitmap(Image(4, 4, 0xFF00FF00));
    // While Picture is empty it takes the hover picture too, and Picture is reported before
    // PictureHover.
    button.setPictureHover(hover);
    EXPECT_EQ(reports(), (QStringList{"Picture", "PictureHover"}));
    EXPECT_EQ(button.Picture(), hover); // an empty picture takes the hover picture
    // Outside check-box mode the value is neither stored nor reported.
    button.setValue(true);
    EXPECT_FALSE(button.Value());       // outside check-box mode nothing is stored
    EXPECT_EQ(reports(), QStringList{});
    // Even though check-box mode was already off, the call reports Value first and then
    // CheckBoxMode.
    button.setCheckBoxMode(false);
    EXPECT_EQ(reports(), (QStringList{"Value", "CheckBoxMode"}));
    button.setCaption("&OK");
    EXPECT_EQ(reports(), QStringList{"Caption"});
    // An empty mouse icon resets the pointer to 0, but only MouseIcon is reported.
    button.setMouseIcon(ButtonPicture{});
    EXPECT_EQ(button.MousePointer(), 0);
    EXPECT_EQ(reports(), QStringList{"MouseIcon"});
}

TEST(ButtonSetters, PropertiesBySystemName)
{
    ctlKELVA_Btn_09 button;
    // The properties are also reachable by name through QObject::setProperty and property().
    EXPECT_TRUE(button.setProperty("Caption", "Schlie&ssen"));
    EXPECT_EQ(button.Caption(), "Schlie&ssen");
    // Setting 16 by name goes through the style setter, so BackColor is reset to the eKELVA face
    // as well.
    EXPECT_TRUE(button.setProperty("ButtonStyle", 16));
    EXPECT_EQ(button.ButtonStyle(), eKELVA);
    EXPECT_EQ(button.property("BackColor").toUInt(), 0x9EF0FEu);
}

TEST(ButtonSetters, TinyButtonGrowsToTheMinimumSize)
{
    ctlKELVA_Btn_09 button;
    button.resize(1, 1); // 15 twips, at most 10 twips tall in the host's scale
    // At 15 twips per pixel, the 220-twip minimum height is about 14.67 pixels, which becomes 15.
    button.ResizeButton();
    // 220 twips in whole pixels.
    EXPECT_EQ(button.size(), QSize(15, 15));
    // A width of 80 is already above the minimum and is kept. Only the height of 10 grows to 15.
    button.resize(80, 10);
    button.ResizeButton();
    EXPECT_EQ(button.size(), QSize(80, 15));
}
