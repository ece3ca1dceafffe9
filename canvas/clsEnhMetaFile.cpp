/*
 * Records drawing on one page at a time. The page is either a new enhanced metafile written by an
 * EmfRecorder (OpenMeta) or a device context supplied by the caller (OpenOnDC), and it lasts until
 * CloseMeta or the next open ends it. Drawing members get pens, brushes and fonts from per-kind
 * pools. A pool reuses objects by key, evicts the least recently used one when full, and
 * remembers, for every pending create/delete pair, which object was selected before, so nested
 * members restore the selection. Property setters store their value and echo it to a report file.
 * Coordinate arithmetic throws Failure on 32-bit overflow.
 */
#include "canvas/clsEnhMetaFile.h"

#include "canvas/printer_orientation.h"
#include "common/number_text.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"
#include "platform/modal/modal.h"
#include "common/runtime_errors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

using namespace gdi;

namespace {

// Maps a handle type to the kind GetCurrentObject expects. Any handle type other than pen or font
// counts as a brush.
template <typename Handle>
constexpr ObjectKind ObjectKindOf()
{
    if constexpr (std::is_same_v<Handle, HPEN>)
        return ObjectKind::Pen;
    else if constexpr (std::is_same_v<Handle, HFONT>)
        return ObjectKind::Font;
    else
        return ObjectKind::Brush;
}

} // namespace

clsEnhMetaFile::clsEnhMetaFile()
{
    // One reference resolution for the canvas's life: positions and font
    // heights agree even if the printer changes meanwhile.
    const DeviceCaps caps = referenceDevice();
    m_dpiX = caps.dpiX;
    m_dpiY = caps.dpiY;
}

clsEnhMetaFile::~clsEnhMetaFile()
{
    // An open page is finished here, so a recorded file is still written when the canvas is
    // destroyed.
    if (m_page)
        CloseRecorder();
}

// Always throws, so code after a call to Fail runs only when the check passed.
void clsEnhMetaFile::Fail(std::string message) { throw Failure{std::move(message)}; }

// ReleaseKept restores the page's own objects only when no member holds a pooled one.
gdi::DeviceContext* clsEnhMetaFile::dc()
{
    // The caller draws with the page's own objects.
    ReleaseKept();
    return m_page;
}

// ---- colours ---------------------------------------------------------------

std::optional<int32_t> clsEnhMetaFile::GetRGBColor(const std::string& colour, int32_t part) const
{
    // Non-numeric text and numbers CLng cannot hold give nullopt.
    const std::optional<double> number = numtext::ToNumber(colour);
    if (!number)
        return std::nullopt;
    const std::optional<int32_t> value = numtext::CLng(*number);
    if (!value)
        return std::nullopt;
    // The last six hex digits read BBGGRR (two's complement for negative values).
    const uint32_t bbggrr = uint32_t(*value) & 0xFFFFFFu;
    // Part 1 is the low byte, part 2 bits 16 to 23, part 3 bits 8 to 15, and any other part 0. For
    // example, "-1" becomes 0xFFFFFF, so parts 1 to 3 are all 255.
    switch (part) {
    case 1: return int32_t(bbggrr & 0xFF);
    case 2: return int32_t((bbggrr >> 16) & 0xFF);
    case 3: return int32_t((bbggrr >> 8) & 0xFF);
    default: return 0;
    }
}

// ---- properties ------------------------------------------------------------

template <typename T>
void clsEnhMetaFile::Store(T& property, std::string_view keyword, T value)
{
    // The value is stored first, then written to the report under the keyword.
    property = value;
    m_report.Write(keyword, {value});
}

void clsEnhMetaFile::GradientType(int32_t value) { Store(m_gradientType, "GradientType", value); }
void clsEnhMetaFile::GradientAngle(int32_t value) { Store(m_gradientAngle, "GradientAngle", value); }
void clsEnhMetaFile::GradientFill(bool value) { Store(m_gradientFill, "GradientFill", value); }
void clsEnhMetaFile::BeginColor(int32_t value) { Store(m_beginColor, "BeginColor", value); }
void clsEnhMetaFile::EndColor(int32_t value) { Store(m_endColor, "EndColor", value); }
void clsEnhMetaFile::LineWidth(int32_t value) { Store(m_lineWidth, "LineWidth", value); }
void clsEnhMetaFile::LineStyle(int32_t value) { Store(m_lineStyle, "LineStyle", value); }
void clsEnhMetaFile::FillColor(int32_t value) { Store(m_fillColor, "FillColor", value); }
void clsEnhMetaFile::FillStyle(int32_t value) { Store(m_fillStyle, "FillStyle", value); }
void clsEnhMetaFile::LineColor(int32_t value) { Store(m_lineColor, "LineColor", value); }

void clsEnhMetaFile::TextColor(int32_t colour)
{
    // Not stored, and ignored while no page is open.
    if (m_page)
        m_page->SetTextColor(COLORREF(colour));
}

// ---- units -----------------------------------------------------------------

gdi::LONG clsEnhMetaFile::ToDevice(double value, int dpi) const
{
    // Division first, in double, then halves to even.
    return Round(double(dpi) / 254.0 * value);
}

// ToDevice feeds it dpi / 254 × value: 600 dpi and 254 give exactly 600. Values CLng cannot hold
// throw instead of being truncated.
gdi::LONG clsEnhMetaFile::Round(double value)
{
    const std::optional<int32_t> rounded = numtext::CLng(value);
    if (!rounded)
        Fail(common::RuntimeErrorText(common::errOverflow));
    return *rounded;
}

gdi::LONG clsEnhMetaFile::Checked(long long value)
{
    // Add and Sub compute in long long, so this catches any result outside 32 bits.
    if (value < INT32_MIN || value > INT32_MAX)
        Fail(common::RuntimeErrorText(common::errOverflow));
    return gdi::LONG(value);
}

std::optional<std::array<int32_t, 4>> clsEnhMetaFile::Widened(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                               long long dx, long long dy)
{
    // Computed in long long, so INT32_MIN − 1 is seen and gives nullopt rather than wrapping.
    const long long box[4] = {x1 - dx, y1 - dy, x2 + dx, y2 + dy};
    std::array<int32_t, 4> result{};
    for (int i = 0; i < 4; ++i) {
        if (box[i] < INT32_MIN || box[i] > INT32_MAX)
            return std::nullopt;
        result[std::size_t(i)] = int32_t(box[i]);
    }
    return result;
}

gdi::LONG clsEnhMetaFile::Add(gdi::LONG a, gdi::LONG b) { return Checked((long long)a + b); }

gdi::LONG clsEnhMetaFile::Sub(gdi::LONG a, gdi::LONG b) { return Checked((long long)a - b); }

// ---- pens and brushes ------------------------------------------------------

gdi::HPEN clsEnhMetaFile::CreateLinePen(int32_t width, int32_t style, int32_t colour)
{
    // Without a page, an empty pending entry keeps the create/delete pairs balanced. DeleteLinePen
    // later pops it and returns an empty handle.
    if (!m_page) {
        m_pens.made.push_back({});
        return {};
    }
    // Only when all three arguments are 0 or less do the stored LineStyle, LineWidth and LineColor
    // properties apply.
    const bool fromProperties = width <= 0 && style <= 0 && colour <= 0;
    const ObjectKey key = fromProperties ? ObjectKey{m_lineStyle, m_lineWidth, m_lineColor}
                                         : ObjectKey{style, width, colour};
    return Acquire(m_pens, key, [&] { return m_page->CreatePen(key.style, key.width, COLORREF(key.colour)); });
}

template <typename Handle, typename Key, typename Make>
Handle clsEnhMetaFile::Acquire(ObjectPool<Handle, Key>& pool, const Key& key, Make make)
{
    // Linear search by key. Equal keys share one object.
    auto entry = std::find_if(pool.pool.begin(), pool.pool.end(), [&](const auto& e) { return e.key == key; });
    if (entry == pool.pool.end()) {
        // When the pool is full, the least recently used object that no pending pair holds is
        // deleted to make room.
        if (pool.pool.size() >= kPoolSize) {
            // The longest unused object that no running member holds makes room.
            const Handle current = Handle{m_page->GetCurrentObject(ObjectKindOf<Handle>())};
            auto victim = pool.pool.end();
            for (auto e = pool.pool.begin(); e != pool.pool.end(); ++e) {
                // An object counts as held if it is the one selected by a pair or the one that
                // pair will reselect, since ReleaseLast may select either.
                const auto holds = [&](const auto& m) { return m.object == e->object || m.previous == e->object; };
                const bool held = std::any_of(pool.made.begin(), pool.made.end(), holds);
                if (!held && (victim == pool.pool.end() || e->lastUse < victim->lastUse))
                    victim = e;
            }
            // If every entry is held, nothing is evicted and the pool grows past kPoolSize.
            if (victim != pool.pool.end()) {
                // A selected victim is replaced by the page's own object before deletion, so the
                // page never holds a deleted object.
                if (victim->object == current)
                    m_page->SelectObject(pool.pageObject);
                m_page->DeleteObject(victim->object);
                pool.pool.erase(victim);
            }
        }
        // The new entry starts with lastUse 0, and the line after the if sets it.
        pool.pool.push_back({key, make(), 0});
        entry = pool.pool.end() - 1;
    }
    entry->lastUse = ++pool.uses;
    const Handle object = entry->object;
    // The object selected before this call is recorded as previous, so the matching ReleaseLast
    // can reselect it.
    const Handle current = Handle{m_page->GetCurrentObject(ObjectKindOf<Handle>())};
    if (!(current == object))
        m_page->SelectObject(object);
    pool.made.push_back({current, object});
    return object;
}

template <typename Handle, typename Key>
Handle clsEnhMetaFile::ReleaseLast(ObjectPool<Handle, Key>& pool)
{
    // A release without a matching create returns an empty handle and changes nothing.
    if (pool.made.empty())
        return {};
    const typename ObjectPool<Handle, Key>::Made made = pool.made.back();
    pool.made.pop_back();
    // Placeholder pairs made without a page are popped but select nothing.
    if (!m_page || !made.object)
        return {};
    // The outermost member's object stays selected for the next member.
    if (!pool.made.empty() && !(made.previous == made.object))
        m_page->SelectObject(made.previous);
    return made.previous;
}

template <typename Handle, typename Key>
void clsEnhMetaFile::ReleaseKept(ObjectPool<Handle, Key>& pool)
{
    // Only when no pair is pending is the page's own object selected again.
    if (!m_page || !pool.made.empty())
        return;
    const Handle current = Handle{m_page->GetCurrentObject(ObjectKindOf<Handle>())};
    if (!(current == pool.pageObject))
        m_page->SelectObject(pool.pageObject);
}

void clsEnhMetaFile::ClearPools()
{
    if (m_page) {
        // Pending pairs are dropped first, because ReleaseKept does nothing while any remain.
        // Reselecting the page objects then lets every pooled object be deleted while unselected.
        m_pens.made.clear();
        m_brushes.made.clear();
        m_fonts.made.clear();
        ReleaseKept();
        for (const auto& e : m_pens.pool)
            m_page->DeleteObject(e.object);
        for (const auto& e : m_brushes.pool)
            m_page->DeleteObject(e.object);
        for (const auto& e : m_fonts.pool)
            m_page->DeleteObject(e.object);
    }
    // The pools are reset entirely, including pageObject. StartPage records it again.
    m_pens = {};
    m_brushes = {};
    m_fonts = {};
}

void clsEnhMetaFile::ReleaseKeptBrush() { ReleaseKept(m_brushes); }

void clsEnhMetaFile::ReleaseKept()
{
    ReleaseKept(m_pens);
    ReleaseKept(m_brushes);
    ReleaseKept(m_fonts);
}

gdi::HPEN clsEnhMetaFile::DeleteLinePen() { return ReleaseLast(m_pens); }

gdi::HBRUSH clsEnhMetaFile::CreateFillBrush(int32_t colour)
{
    if (!m_page) {
        m_brushes.made.push_back({});
        return {};
    }
    // A colour of 0 always means FillColor. Styles 0 to 5 make hatched brushes. Any other style
    // gets style -1 in the key, so for example style 7 and style 9 with the same colour share one
    // solid brush.
    const int32_t c = colour == 0 ? m_fillColor : colour;
    // A negative style is never set by the programs; it fills solid.
    const bool hatched = m_fillStyle >= 0 && m_fillStyle <= 5;
    const ObjectKey key{hatched ? m_fillStyle : -1, 0, c};
    return Acquire(m_brushes, key, [&] {
        return hatched ? m_page->CreateHatchBrush(m_fillStyle, COLORREF(c)) : m_page->CreateSolidBrush(COLORREF(c));
    });
}

gdi::HBRUSH clsEnhMetaFile::DeleteFillBrush() { return ReleaseLast(m_brushes); }

void clsEnhMetaFile::SelectTextFont(const gdi::LOGFONT& font)
{
    if (!m_page) {
        m_fonts.made.push_back({});
        return;
    }
    // The whole LOGFONT is the key, so any field that differs makes a new font.
    Acquire(m_fonts, font, [&] { return m_page->CreateFontIndirect(font); });
}

void clsEnhMetaFile::ReleaseTextFont() { ReleaseLast(m_fonts); }

// ---- page life cycle -------------------------------------------------------

bool clsEnhMetaFile::WithReport(const std::string& fileName)
{
    // No file name means no report, which counts as success.
    if (fileName.empty())
        return true;
    return Run([&] {
        std::string error;
        if (!m_report.Open(fileName, error))
            Fail(error);
        // ReportFileName is set only after the report opened, since a failed open leaves through
        // Fail.
        ReportFileName = fileName;
    });
}

bool clsEnhMetaFile::SetFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int& orientation)
{
    int32_t frame[4] = {left, top, right, bottom};
    // Starts with the printer's orientation. Only a frame with unequal width and height changes
    // it.
    orientation = canvas::PrinterOrientation();
    // A zero right or bottom asks for the printer's printable page.
    if (right == 0 || bottom == 0) {
        // The printer's printable page, in its current orientation, via twips as the printer states it.
        const DeviceCaps caps = referenceDevice();
        double widthMm = caps.printableWidthInMm(), heightMm = caps.printableHeightInMm();
        // The sides are swapped when the orientation and the page shape disagree, such as
        // landscape with a taller page.
        if ((orientation == canvas::kOrientationLandscape) != (widthMm > heightMm))
            std::swap(widthMm, heightMm);
        const float widthTwips = float(widthMm / 25.4 * 1440.0), heightTwips = float(heightMm / 25.4 * 1440.0);
        frame[0] = 0;
        frame[1] = 0;
        // Millimetres pass through twips to hundredths of a millimetre: 210 mm is about 11905.5
        // twips, which gives 21000. A value CLng cannot hold gives 0.
        frame[2] = numtext::CLng(double(widthTwips) * 254.0 / 144.0).value_or(0);
        frame[3] = numtext::CLng(double(heightTwips) * 254.0 / 144.0).value_or(0);
    } else {
        // The size is computed in long long, so a frame spanning more than 32 bits is rejected
        // instead of wrapping.
        const long long width = (long long)right - left, height = (long long)bottom - top;
        if (width > INT32_MAX || width < INT32_MIN || height > INT32_MAX || height < INT32_MIN) {
            m_lastError = common::RuntimeErrorText(common::errOverflow);
            return false;
        }
        // A square frame keeps the printer's orientation.
        if (width > height)
            orientation = canvas::kOrientationLandscape;
        else if (width < height)
            orientation = canvas::kOrientationPortrait;
    }
    // Reached only on success, so a rejected frame leaves m_frame and the sizes unchanged.
    std::copy(frame, frame + 4, m_frame);
    FrameWidth = frame[2] - frame[0];
    FrameHeight = frame[3] - frame[1];
    return true;
}

void clsEnhMetaFile::StartPage(gdi::DeviceContext& dc, int orientation)
{
    // The page's orientation is passed on to the printer setting.
    canvas::SetPrinterOrientation(orientation);
    m_page = &dc;
    // Each page starts with an empty picture cache.
    m_pictures = platform::emf::PictureCache();
    m_page->SetMapMode(MM_TEXT);
    m_page->SetBkMode(TRANSPARENT);
    // Fresh pools record the page's current objects as pageObject. ReleaseKept and eviction select
    // these again.
    m_pens = {};
    m_brushes = {};
    m_fonts = {};
    m_pens.pageObject = HPEN{m_page->GetCurrentObject(ObjectKind::Pen)};
    m_brushes.pageObject = HBRUSH{m_page->GetCurrentObject(ObjectKind::Brush)};
    m_fonts.pageObject = HFONT{m_page->GetCurrentObject(ObjectKind::Font)};
}

gdi::DeviceContext* clsEnhMetaFile::OpenMeta(const std::string& fileName, int32_t left, int32_t top,
                                             int32_t right, int32_t bottom)
{
    // Written before any check, so a failed open is also reported.
    m_report.Write("OpenMeta", {fileName, left, top, right, bottom});
    // A page left open would otherwise be lost with everything drawn on it.
    if (m_page)
        CloseRecorder();
    int orientation = 0;
    // The previous frame is kept so a failed file creation can restore it.
    const int32_t kept[4] = {m_frame[0], m_frame[1], m_frame[2], m_frame[3]};
    const int32_t keptWidth = FrameWidth, keptHeight = FrameHeight;
    // The previous page is already closed at this point, even if the new frame is rejected.
    if (!SetFrame(left, top, right, bottom, orientation))
        return nullptr;

    // The file is made now, as the system does; the page itself is written on close.
    // Never waits on a FIFO and takes nothing but a regular file.
    bool created = !fileName.empty();
    if (created) {
        // O_APPEND without O_TRUNC leaves any existing content as it is. The descriptor only
        // proves the file can be created as a regular file and is closed at once.
        const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
        struct stat st {};
        created = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (fd >= 0)
            ::close(fd);
    }
    if (!created) {
        std::copy(kept, kept + 4, m_frame);
        FrameWidth = keptWidth;
        FrameHeight = keptHeight;
        m_lastError = "Metafile creation failed";
        platform::messageBox("Metafile creation failed", platform::vbOKOnly);
        return nullptr;
    }

    // The reference device's capabilities are used, with the resolution captured at construction.
    DeviceCaps caps = referenceDevice();
    caps.dpiX = m_dpiX;
    caps.dpiY = m_dpiY;
    m_recorder = std::make_unique<EmfRecorder>(fileName, RECT{m_frame[0], m_frame[1], m_frame[2], m_frame[3]},
                                               EmfRecorder::makeDescription("KELVA-Software", ""), caps);
    // StartPage turns the recorder into the current page.
    StartPage(*m_recorder, orientation);
    MetaFileName = fileName;
    return m_page;
}

gdi::DeviceContext* clsEnhMetaFile::OpenOnDC(gdi::DeviceContext& dc, int32_t left, int32_t top, int32_t right,
                                             int32_t bottom)
{
    // An open page is finished first, exactly as in OpenMeta.
    if (m_page)
        CloseRecorder();
    int orientation = 0;
    if (!SetFrame(left, top, right, bottom, orientation))
        return nullptr;
    StartPage(dc, orientation);
    // No file backs this page, so MetaFileName is cleared.
    MetaFileName.clear();
    return m_page;
}

void clsEnhMetaFile::CloseRecorder()
{
    // The pools are cleared while m_page is still set, so their objects are deleted on the page
    // they belong to.
    ClearPools();
    // Only a successful recorder close counts as a written page. A page on a caller's device
    // context counts nothing, yet MetaHandle still advances.
    if (m_recorder && m_recorder->close())
        ++m_pagesWritten;
    m_recorder.reset();
    m_page = nullptr;
    MetaHandle = ++m_handleSerial;
}

bool clsEnhMetaFile::CloseMeta()
{
    m_report.Write("CloseMeta", {});
    // The pools are cleared before the close check, so even a failed close frees the pooled
    // objects.
    ClearPools();
    m_pictures = platform::emf::PictureCache(); // their memory goes with the page
    // Fails when no page is open, or when the recorder cannot write its file.
    if (!m_page || (m_recorder && !m_recorder->close())) {
        m_lastError = m_recorder ? m_recorder->error() : "Es ist keine Metadatei ge\xC3\xB6" "ffnet";
        // A page that cannot be written cannot be drawn on either.
        m_recorder.reset();
        m_page = nullptr;
        platform::messageBox("Delete metafile error in function clMeta !", platform::vbOKOnly);
        return false;
    }
    // A page on a caller's device context closes successfully without counting a written page.
    if (m_recorder)
        ++m_pagesWritten;
    m_recorder.reset();
    m_page = nullptr;
    MetaHandle = ++m_handleSerial;
    // The report is closed only on success. A failed close leaves it open.
    m_report.Close();
    return true;
}
