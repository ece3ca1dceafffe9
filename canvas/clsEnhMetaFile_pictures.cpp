// Picture files placed into the page: bitmaps (BMP, GIF, JPEG), enhanced and
// Windows metafiles, at their natural size divided by a factor or stretched
// into a box.
#include "canvas/clsEnhMetaFile.h"

#include "common/number_text.h"
#include "platform/emf/player/picture.h"
#include "common/runtime_errors.h"

using namespace gdi;

void clsEnhMetaFile::PutPicture(const std::string& fileName, int32_t x, int32_t y, std::optional<float> factor,
                                int32_t width, int32_t height)
{
    if (factor && *factor == 0.0f)
        Fail("Division by zero");
    // Elements of the page naming the same file share one decoded picture.
    const platform::emf::PictureCache::Loaded loaded = m_pictures.Load(fileName);
    if (loaded.outcome != platform::emf::PictureCache::Loaded::Ok)
        Fail(loaded.error);
    const platform::emf::Picture& picture = *loaded.picture;
    if (!m_page || picture.kind == platform::emf::Picture::Empty)
        return;
    const double perTenthX = double(m_dpiX) / 254.0, perTenthY = double(m_dpiY) / 254.0;
    // Natural size (0.01 mm) over the factor, or the given size; the corner
    // and the size are added before the one rounding.
    const double w = factor ? perTenthX * picture.widthHimetric / double(*factor * 10.0f) : perTenthX * width;
    const double h = factor ? perTenthY * picture.heightHimetric / double(*factor * 10.0f) : perTenthY * height;
    const auto right = numtext::CLng(perTenthX * x + w), bottom = numtext::CLng(perTenthY * y + h);
    if (!right || !bottom)
        Fail(common::RuntimeErrorText(common::errOverflow));
    if (!platform::emf::DrawPicture(*m_page, picture, RECT{DevX(x), DevY(y), *right, *bottom}))
        Fail("The picture " + fileName + " cannot be drawn");
}

bool clsEnhMetaFile::BMP(const std::string& fileName, int32_t x, int32_t y, float factor)
{
    m_report.Write("Bitmap", {fileName, x, y, factor});
    return Run([&] { PutPicture(fileName, x, y, factor, 0, 0); });
}

bool clsEnhMetaFile::BMP_Stretch(const std::string& fileName, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Run([&] { PutPicture(fileName, x, y, std::nullopt, width, height); });
}

bool clsEnhMetaFile::EMF(const std::string& fileName, int32_t x, int32_t y, float factor)
{
    return Run([&] { PutPicture(fileName, x, y, factor, 0, 0); });
}

bool clsEnhMetaFile::EMF_Stretch(const std::string& fileName, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Run([&] { PutPicture(fileName, x, y, std::nullopt, width, height); });
}

bool clsEnhMetaFile::WMF(const std::string& fileName, int32_t x, int32_t y, float factor)
{
    return Run([&] { PutPicture(fileName, x, y, factor, 0, 0); });
}

bool clsEnhMetaFile::WMF_Stretch(const std::string& fileName, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return Run([&] { PutPicture(fileName, x, y, std::nullopt, width, height); });
}
