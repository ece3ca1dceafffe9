#include "templates/qt/picture_loader_qt.h"
#include "templates/slz_writer.h"

#include "platform/emf/player/picture.h"
#include "platform/tests/scratch_folder.h"

#include <gtest/gtest.h>

using namespace templates;

namespace {

void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 1 x 1 pixel, 24-bit BMP file.
std::string OnePixelBmp()
{
    std::string s = "BM";
    Put32(s, 14 + 40 + 4);
    Put32(s, 0);
    Put32(s, 14 + 40);
    Put32(s, 40);
    Put32(s, 1);
    Put32(s, 1);
    s += std::string("\x01\x00\x18\x00", 4); // one plane, 24 bits
    Put32(s, 0);
    Put32(s, 4);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    s += std::string("\x00\x00\xFF\x00", 4); // a red pixel, row padded to 4 bytes
    return s;
}

} // namespace

TEST(PictureLoaderQt, GraphicElementsGetTheirPictureOrNameTheBadFile)
{
    platform::test::ScratchFolder folder;
    const std::string good = folder.file("logo.bmp");
    const std::string bad = folder.file("broken.bmp");
    platform::test::writeWholeFile(good, OnePixelBmp());
    platform::test::writeWholeFile(bad, "BM not really");

    TemplateDocument doc;
    doc.picHead.Graphic.Add(1)->Tag = good;
    const std::string text = SlzText(doc, '.');
    TemplateDocument read;
    ASSERT_TRUE(ReadSLZ(read, text, DesignerReadHooks(PlatformPictureLoader())).ok());
    const Picture& picture = read.picHead.Graphic.Find(1)->picture;
    ASSERT_TRUE(picture.image);
    EXPECT_EQ(picture.image->kind, platform::emf::Picture::Bitmap);

    doc.picHead.Graphic.Find(1)->Tag = bad;
    const SlzResult result = ReadSLZ(read, SlzText(doc, '.'), OvalixReadHooks("", {}, PlatformPictureLoader()));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.line, 22);
    EXPECT_NE(result.message.find(bad), std::string::npos) << result.message;
    EXPECT_TRUE(read.picHead.Graphic.Find(1)->picture.image) << "the document read before stays";
}
