/*
 * Measures text for the device-context layer with Qt and builds QFonts that match the
 * measurements. Each face, keyed by mapped family, weight and italic, is opened once at a
 * 2048-pixel em. It is cached for the life of the process with its ascent, descent, leading,
 * widths and a per-character advance cache, and callers' sizes are got by scaling those numbers
 * linearly. emPixels turns a LOGFONT height into an em and widthFactor a requested width into a
 * horizontal stretch, and both feed fontTextMetrics and fontCharAdvances. toQFont uses the same em
 * and stretch; a QGuiApplication must exist before any face opens.
 */
#include "platform/gdi/font_engine.h"

#include "platform/gdi/qt_font.h"
#include "platform/units.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace gdi {
namespace {

// Metrics are taken once at this pixel size and scaled linearly: no hinting,
// so a text measures the same for every resolution and device.
constexpr double kReferencePixels = 2048.0;

// Lowers ASCII letters only. The cast to unsigned char keeps UTF-8 bytes above 0x7F valid
// arguments for tolower.
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

void requireGuiApplication()
{
    // qobject_cast yields null both when no application exists and when the application is only a
    // QCoreApplication.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    qFatal("Fonts and printers need a QGuiApplication: the program or test must create one (offscreen "
           "will do) before it measures, draws or prints text.");
}

namespace {

// Orders faces in the std::map cache. Size, width, underline and strike-out are not part of the
// key because faceFor normalises them away.
struct FaceKey {
    std::string family;
    int weight;
    bool italic;
    bool operator<(const FaceKey& o) const
    {
        return std::tie(family, weight, italic) < std::tie(o.family, o.weight, o.italic);
    }
};

// Metrics of one face at kReferencePixels em.
struct Face {
    QFont font;
    double ascent = 0, descent = 0, leading = 0, average = 0, maximum = 0;
    // Filled lazily by advance(), one entry per UTF-16 unit asked for, including the zero entries
    // of surrogates.
    std::unordered_map<char16_t, double> advances;
    // Built once from font and used by every later measurement of the face, whole surrogate pairs
    // included.
    std::unique_ptr<QFontMetricsF> metrics;

    double advance(char16_t c)
    {
        auto it = advances.find(c);
        if (it != advances.end())
            return it->second;
        // A lone surrogate has no width of its own; the pair is measured on the high half.
        double a = 0;
        // Both halves of the surrogate range give 0 here; fontCharAdvances measures a pair itself,
        // on the high half.
        if (c < 0xD800 || c > 0xDFFF)
            a = metrics->horizontalAdvance(QChar(c));
        advances.emplace(c, a);
        return a;
    }
};

Face& faceFor(const LOGFONT& f)
{
    // The cache is never emptied: an entry is created under its key on first use and reused
    // afterwards.
    static std::map<FaceKey, std::unique_ptr<Face>> faces;
    requireGuiApplication();
    // A weight of 0 or less means normal (400), and other values are clamped to 1..1000, so 1200
    // becomes 1000. toQFont uses the same rule.
    const int weight = f.weight <= 0 ? FW_NORMAL : std::clamp<int>(f.weight, 1, 1000);
    const FaceKey key{mapFaceName(f.faceName), weight, f.italic};
    // operator[] creates an empty slot for a new key, which the block below fills.
    auto& slot = faces[key];
    if (!slot) {
        slot = std::make_unique<Face>();
        LOGFONT ref = f;
        // A negative height asks for a 2048-pixel em. Width, underline and strike-out are cleared
        // so the reference metrics stay plain.
        ref.height = -LONG(kReferencePixels);
        ref.width = 0;
        ref.underline = ref.strikeOut = false;
        slot->font = toQFont(ref);
        slot->metrics = std::make_unique<QFontMetricsF>(slot->font);
        slot->ascent = slot->metrics->ascent();
        slot->descent = slot->metrics->descent();
        // A negative leading from Qt is stored as 0.
        slot->leading = std::max(0.0, slot->metrics->leading());
        slot->average = slot->metrics->averageCharWidth();
        slot->maximum = slot->metrics->maxWidth();
    }
    return *slot;
}

double emPixels(Face& face, const LOGFONT& f)
{
    // A negative height is the em itself, so −12 gives 12.
    if (f.height < 0)
        return -double(f.height);
    // A cell height is scaled to an em by the face's ratio of em to cell. If ascent + descent at
    // 2048 were 2304, a height of 18 gives 18 × 2048 / 2304 = 16.
    if (f.height > 0)  // cell height: em plus internal leading
        return f.height * kReferencePixels / (face.ascent + face.descent);
    // A zero height yields 0 here; toQFont supplies its own default size instead.
    return 0;
}

// Horizontal stretch for a requested average character width.
double widthFactor(Face& face, const LOGFONT& f, double em)
{
    // With no requested width, no size, or a face without an average width, the font stays
    // unstretched.
    if (f.width == 0 || em <= 0 || face.average <= 0)
        return 1.0;
    // The requested width over the natural average width at this em. With an average of 1024 at
    // 2048 and an em of 20, the natural width is 10, so a width of 15 gives 1.5.
    return std::abs(double(f.width)) / (face.average * em / kReferencePixels);
}

using platform::units::RoundHalfAway;

} // namespace

std::string mapFaceName(const std::string& faceName)
{
    static const std::map<std::string, std::string> table = {
        {"", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"ms shell dlg", "Liberation Sans"},
        {"ms shell dlg 2", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"system", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"arial narrow", "Liberation Sans Narrow"},
        {"verdana", "DejaVu Sans"},
    };
    auto it = table.find(lower(faceName));
    // Unknown names come back unchanged, in their original case.
    return it == table.end() ? faceName : it->second;
}

double fontEmPixels(const LOGFONT& deviceFont)
{
    Face& face = faceFor(deviceFont);
    return emPixels(face, deviceFont);
}

TEXTMETRIC fontTextMetrics(const LOGFONT& deviceFont)
{
    Face& face = faceFor(deviceFont);
    const double em = emPixels(face, deviceFont);
    const double s = em / kReferencePixels;
    const double wf = widthFactor(face, deviceFont, em);
    TEXTMETRIC tm;
    tm.ascent = RoundHalfAway(face.ascent * s);
    tm.descent = RoundHalfAway(face.descent * s);
    // Ascent and descent are rounded separately, and height is their sum, so the three always
    // agree.
    tm.height = tm.ascent + tm.descent;
    // The amount by which the cell exceeds the rounded em, never negative.
    tm.internalLeading = std::max<LONG>(0, tm.height - RoundHalfAway(em));
    tm.externalLeading = RoundHalfAway(face.leading * s);
    // Only the widths take the stretch factor; heights depend on the em alone.
    tm.aveCharWidth = RoundHalfAway(face.average * s * wf);
    tm.maxCharWidth = RoundHalfAway(face.maximum * s * wf);
    return tm;
}

std::vector<int> fontCharAdvances(const LOGFONT& deviceFont, std::u16string_view text)
{
    Face& face = faceFor(deviceFont);
    const double em = emPixels(face, deviceFont);
    const double s = em / kReferencePixels * widthFactor(face, deviceFont, em);
    std::vector<int> out(text.size());
    double sum = 0;
    // Each advance is the difference between successive rounded running sums, so rounding errors
    // never pile up. Three units of 3.4 give rounded sums 3, 7, 10 and advances 3, 4, 3.
    LONG previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A high surrogate is measured together with the unit after it, and the low half then adds
        // 0 through advance(), so the pair's whole width lands on the high unit. A high surrogate
        // at the end of the text goes to advance() and gets 0.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const QString pair = QString::fromUtf16(&text[i], 2);
            sum += face.metrics->horizontalAdvance(pair) * s;
        } else {
            sum += face.advance(c) * s;
        }
        const LONG at = RoundHalfAway(sum);
        out[i] = at - previous;
        previous = at;
    }
    return out;
}

QFont toQFont(const LOGFONT& deviceFont)
{
    QFont font(QString::fromStdString(mapFaceName(deviceFont.faceName)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoSubpixelAntialias));
    font.setKerning(false);
    const int weight = deviceFont.weight <= 0 ? FW_NORMAL : std::clamp<int>(deviceFont.weight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(deviceFont.italic);
    font.setUnderline(deviceFont.underline);
    font.setStrikeOut(deviceFont.strikeOut);
    double em = 0;
    if (deviceFont.height < 0) {
        em = -double(deviceFont.height);
    } else {
        // Height 0 gets a 13-pixel default. A positive cell height goes through faceFor and so
        // needs the GUI application.
        em = deviceFont.height > 0 ? fontEmPixels(deviceFont) : 13.0;
    }
    // The pixel size is at least 1.
    font.setPixelSize(std::max(1, RoundHalfAway(em)));
    // A stretch is set only for a nonzero width together with a nonzero height below 100000 in
    // magnitude.
    if (deviceFont.width != 0 && deviceFont.height != 0 && std::abs(double(deviceFont.height)) < 100000) {
        LOGFONT plain = deviceFont;
        plain.width = 0;
        // The same font without a width gives the natural average width that the stretch is
        // measured against.
        const TEXTMETRIC natural = fontTextMetrics(plain);
        // The stretch is the requested width as a percentage of the natural one, clamped to
        // 1..4000: a width of 15 against a natural 10 gives 150.
        if (natural.aveCharWidth > 0)
            font.setStretch(std::clamp(RoundHalfAway(100.0 * std::abs(double(deviceFont.width)) / natural.aveCharWidth), 1, 4000));
    }
    return font;
}

} // namespace gdi
