/*
 * Checks the picture loader the reader hooks take: elements naming one file share one decode from
 * a shared PictureCache, a cache past its pixel bound names the picture left out and keeps its
 * path, and a file that fails to decode fails the read on the graphic's line. Each test writes
 * real BMP files into a scratch folder, writes a document with SlzText and reads it back through
 * ReadSLZ with a loader bound to the cache, so the path from a Tag to a decoded image goes through
 * the same steps as opening a saved template.
 */
#include "templates/qt/picture_loader_qt.h"
#include "templates/slz_writer.h"

#include "platform/emf/player/picture.h"
#include "platform/emf/player/picture_cache.h"
#include "platform/tests/scratch_folder.h"

#include <gtest/gtest.h>

using namespace templates;

namespace {

// Appends `v` as four bytes, lowest first, the little-endian order BMP headers use: 0x12345678
// goes down as 78 56 34 12.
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

// A two-colour BMP of `side` x `side` pixels: 4096 x 4096 is 2 MB on disk and
// the largest picture the loaders decode (64 MB of pixels).
std::string TwoColourBmp(uint32_t side)
{
    // Rows of 1-bit pixels are padded to whole 32-bit words: side 4096 gives 4127 / 32 = 128
    // words, 512 bytes a row, 2 MB in all; side 32 gives one word, 4 bytes a row.
    const uint32_t rowBytes = (side + 31) / 32 * 4;
    std::string s = "BM";
    // The file size is both headers, the two palette entries and the pixel rows, so it matches the
    // bytes actually appended below.
    Put32(s, 14 + 40 + 8 + rowBytes * side);
    Put32(s, 0);
    Put32(s, 14 + 40 + 8);
    Put32(s, 40);
    Put32(s, side);
    Put32(s, side);
    s += std::string("\x01\x00\x01\x00", 4); // one plane, 1 bit
    Put32(s, 0);
    Put32(s, rowBytes * side);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 2);
    Put32(s, 0);
    Put32(s, 0x00FFFFFF); // white
    Put32(s, 0x000000FF); // blue
    s += std::string(size_t(rowBytes) * side, '\x55');
    return s;
}

// `count` graphic elements in the head band naming `paths` in turn.
TemplateDocument GraphicsNaming(const std::vector<std::string>& paths, int count)
{
    TemplateDocument doc;
    for (int i = 1; i <= count; ++i) {
        // Element i takes paths[(i - 1) % size]: with four paths and eight elements, elements 4
        // and 8 both name the fourth path and element 5 the first.
        GraphicElement* e = doc.picHead.Graphic.Add(i);
        e->Tag = paths[size_t(i - 1) % paths.size()];
        // Each element gets its own Left, so no two records in the written file are identical.
        e->Left = 100 * i;
        e->Width = e->Height = 500;
    }
    return doc;
}

} // namespace

TEST(PictureLoaderQt, ElementsNamingOneFileShareOneDecode)
{
    platform::test::ScratchFolder folder;
    const std::string big = folder.file("big.bmp");
    platform::test::writeWholeFile(big, TwoColourBmp(4096));

    // One cache shared by the loader for the whole read; Decodes and Pixels count what it actually
    // decoded.
    auto cache = std::make_shared<platform::emf::PictureCache>();
    TemplateDocument read;
    TemplateDocument doc = GraphicsNaming({big}, 50);
    const SlzResult result = ReadSLZ(read, SlzText(doc, '.'), DesignerReadHooks(PlatformPictureLoader(cache)));
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_TRUE(result.notice.empty()) << result.notice;
    // Fifty elements naming the same file must cost one decode, and each later element must hold
    // the very same image pointer as the first.
    EXPECT_EQ(cache->Decodes(), 1);
    EXPECT_EQ(cache->Pixels(), uint64_t(4096) * 4096);
    const Picture& first = read.picHead.Graphic.Find(1)->picture;
    ASSERT_TRUE(first.image);
    EXPECT_EQ(first.image->bitmap.width, 4096);
    for (int i = 2; i <= 50; ++i)
        EXPECT_EQ(read.picHead.Graphic.Find(i)->picture.image.get(), first.image.get()) << i;

    // A file changed since (another size) is decoded again.
    platform::test::writeWholeFile(big, TwoColourBmp(64));
    // The loader is called directly here, with the cache still holding the 4096-pixel image for
    // this path.
    Picture again{Picture::Source::File, big, nullptr};
    std::string error;
    ASSERT_TRUE(PlatformPictureLoader(cache)(big, again, error)) << error;
    EXPECT_EQ(cache->Decodes(), 2);
    EXPECT_EQ(again.image->bitmap.width, 64);
}

TEST(PictureLoaderQt, APicturePastTheBoundIsNamedAndItsElementsKeepThePath)
{
    platform::test::ScratchFolder folder;
    std::vector<std::string> paths;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) {
        paths.push_back(folder.file(name));
        platform::test::writeWholeFile(paths.back(), TwoColourBmp(32));
    }
    // Room for three of the four pictures.
    auto cache = std::make_shared<platform::emf::PictureCache>(3 * 32 * 32);
    TemplateDocument doc = GraphicsNaming(paths, 8);
    TemplateDocument read;
    const SlzResult result = ReadSLZ(read, SlzText(doc, '.'), DesignerReadHooks(PlatformPictureLoader(cache)));
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(cache->Pixels(), uint64_t(3 * 32 * 32));
    // The notice names the picture that did not fit and none of those that did, and the read still
    // succeeds.
    EXPECT_NE(result.notice.find("the picture " + paths[3]), std::string::npos) << result.notice;
    EXPECT_EQ(result.notice.find(paths[0]), std::string::npos) << result.notice;
    // Elements 4 and 8 both name d.bmp: they keep Tag and picture path but get no image.
    for (int i : {4, 8}) {
        const GraphicElement& e = *read.picHead.Graphic.Find(i);
        EXPECT_EQ(e.Tag, paths[3]);
        EXPECT_EQ(e.picture.path, paths[3]);
        EXPECT_FALSE(e.picture.image);
    }
    // Element 5 names a.bmp, which was cached, so it has its image.
    EXPECT_TRUE(read.picHead.Graphic.Find(5)->picture.image);
    // The path is written again as it was read.
    EXPECT_EQ(SlzText(read, '.'), SlzText(doc, '.'));
}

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
    // PlatformPictureLoader without a cache argument is enough for a single picture.
    ASSERT_TRUE(ReadSLZ(read, text, DesignerReadHooks(PlatformPictureLoader())).ok());
    const Picture& picture = read.picHead.Graphic.Find(1)->picture;
    ASSERT_TRUE(picture.image);
    EXPECT_EQ(picture.image->kind, platform::emf::Picture::Bitmap);

    doc.picHead.Graphic.Find(1)->Tag = bad;
    // The same `read` document is read into again, now with the Ovalix hooks and a Tag naming a
    // file that is not a decodable BMP.
    const SlzResult result = ReadSLZ(read, SlzText(doc, '.'), OvalixReadHooks("", {}, PlatformPictureLoader()));
    EXPECT_FALSE(result.ok());
    // The failure is reported on the graphic record's line of the written file, and the message
    // names the bad file.
    EXPECT_EQ(result.line, 22);
    EXPECT_NE(result.message.find(bad), std::string::npos) << result.message;
    EXPECT_TRUE(read.picHead.Graphic.Find(1)->picture.image) << "the document read before stays";
}
