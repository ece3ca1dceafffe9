#pragma once
// The page template both programs share: page format, margins, three bands
// and their elements. Sheetsmith edits it, Ovalix only reads it; the ".slz"
// file (slz_writer.h, slz_reader.h) carries exactly the properties held here.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::emf {
struct Picture;
}

namespace templates {

// Where a graphic element's picture comes from. A file picture is loaded by
// the reader's picture hook (slz_reader.h) into `image`.
struct Picture {
    enum class Source { None, Sample, File };
    Source source = Source::None;
    std::string path; // Source::File only
    std::shared_ptr<const platform::emf::Picture> image;
    bool operator==(const Picture&) const = default;
};

// FontName to ForeColor: one run of text, label and table records.
struct FontStyle {
    std::string FontName = "Arial";
    bool FontBold = false;
    bool FontItalic = false;
    float FontSize = 8.25f; // points
    bool FontUnderline = false;
    std::int32_t ForeColor = 0;
    // Not stored: the template file has no place for it; kept while the
    // designer runs so that the property dialogs hand it back unchanged.
    bool FontStrikethru = false;
    bool operator==(const FontStyle&) const = default;
};

// Properties shared by text boxes and labels.
struct TextStyle : FontStyle {
    std::int16_t Alignment = 0; // 0 left, 1 right, 2 centred
    std::int32_t BackColor = 0xFFFFFF;
    std::int16_t BorderStyle = 0; // 0 none, 1 single
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0; // twips
    bool Visible = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextBoxElement : TextStyle {
    std::string Text;
    bool operator==(const TextBoxElement&) const = default;
};

struct LabelElement : TextStyle {
    std::string Caption;
    bool operator==(const LabelElement&) const = default;
};

struct GraphicElement {
    // A picture file's path, or "ApplicationGraphicQuadrat" /
    // "ApplicationGraphicRechteck" where Ovalix puts its result graphic.
    std::string Tag;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0; // twips
    std::int16_t BorderStyle = 0;
    Picture picture;
    bool Visible = false;
    bool operator==(const GraphicElement&) const = default;
};

// A line is a thin filled rectangle whose back colour is the line colour.
struct LineElement {
    std::int32_t BackColor = 0;
    std::int16_t BorderStyle = 0;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0; // twips
    bool Visible = false;
    bool operator==(const LineElement&) const = default;
};

inline constexpr std::int32_t kDefaultColWidth = 1000; // twips, a new table's columns

struct TableElement : FontStyle {
    std::int16_t BorderStyle = 1;
    std::int16_t FixedRows = 1;
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0; // twips
    std::int16_t GridLines = 1; // 1 grid lines shown, 0 none
    std::string Tag = "FIX";    // "VAR": Ovalix decides the columns
    std::vector<std::int32_t> ColWidth; // twips; Cols is its size
    // Not stored: the reader rebuilds the header row and the alignment.
    std::vector<std::string> HeaderCells;
    std::vector<std::int16_t> ColAlignment;
    // Not stored either: the header row's text colour and grid lines
    // (0 none, 1 flat, 2 inset), edited by the table dialog.
    std::int32_t ForeColorFixed = 0;
    std::int16_t GridLinesFixed = 2;
    bool Visible = false;

    std::int32_t Cols() const { return static_cast<std::int32_t>(ColWidth.size()); }
    bool operator==(const TableElement&) const = default;
};

// One indexed collection of like elements. Element 0 is the design-time
// prototype: never written, counted or removed; new elements copy it.
template <class Element>
class ElementCollection {
public:
    ElementCollection() { m_items.emplace(0, Element{}); }

    Element& Prototype() { return m_items.at(0); }
    const Element& Prototype() const { return m_items.at(0); }

    // A copy of element 0 under a new index, invisible until its creator has
    // set it up. Returns nullptr when the index is taken or not above 0.
    Element* Add(int index)
    {
        if (index <= 0 || m_items.count(index))
            return nullptr;
        Element e = Prototype();
        e.Visible = false;
        return &m_items.emplace(index, std::move(e)).first->second;
    }
    bool Remove(int index) { return index != 0 && m_items.erase(index) == 1; }
    // Leaves the prototype alone.
    void RemoveDocumentElements() { m_items.erase(m_items.upper_bound(0), m_items.end()); }

    Element* Find(int index)
    {
        auto it = m_items.find(index);
        return it == m_items.end() ? nullptr : &it->second;
    }
    const Element* Find(int index) const
    {
        auto it = m_items.find(index);
        return it == m_items.end() ? nullptr : &it->second;
    }

    // The document elements (index 1 up), ascending.
    int Count() const { return static_cast<int>(m_items.size()) - 1; }
    auto begin() { return m_items.upper_bound(0); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.upper_bound(0); }
    auto end() const { return m_items.end(); }

    bool operator==(const ElementCollection&) const = default;

private:
    std::map<int, Element> m_items;
};

// A band and its element collections: picHead holds txtTextHead,
// lblLabelHead, imgPictureHead and picLineHead, and so on.
struct Band {
    float Height = 0; // twips
    float Width = 0;  // twips; the same for all three bands
    ElementCollection<TextBoxElement> Text;
    ElementCollection<LabelElement> Label;
    ElementCollection<GraphicElement> Graphic;
    ElementCollection<LineElement> Line;
    bool operator==(const Band&) const = default;
};

enum class BandId { Head, Detail, Foot };
enum class ElementKind { Text, Label, Graphic, Line, Table };

// Positions 1 to 13 of ElementCounters, the same in both programs.
enum CounterPosition : int {
    lblLabelHead = 1, txtTextHead, picLineHead, imgPictureHead,
    lblLabelDetail, txtTextDetail, picLineDetail, imgPictureDetail, vsfTableDetail,
    lblLabelFoot, txtTextFoot, picLineFoot, imgPictureFoot,
};
// 0 for a table outside the detail band.
int CounterPositionOf(BandId band, ElementKind kind);

// The page is the printer's state; the template carries its two codes.
struct PageFormat {
    std::int16_t Orientation = 1; // 1 portrait, 2 landscape
    std::int16_t PaperSize = 9;   // Windows paper code, 9 = A4
    std::int32_t PageWidth = 11906; // twips, for that orientation and paper
    std::int32_t PageHeight = 16838;
    bool operator==(const PageFormat&) const = default;
};

struct InsertFlags {
    bool InsertText = false;
    bool InsertLabel = false;
    bool InsertGraphic = false;
    bool InsertLine = false;
    bool InsertTable = false;
    bool operator==(const InsertFlags&) const = default;
};

class TemplateDocument {
public:
    TemplateDocument();

    PageFormat Page;
    float MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0; // mm
    Band picHead, picDetail, picFoot;
    ElementCollection<TableElement> vsfTableDetail;

    // Per collection the highest index handed out; may exceed the count
    // after deletions. Index 0 is unused so positions read as written.
    std::array<int, 14> ElementCounters{};
    InsertFlags insertFlags;
    std::string CurrentFileName;
    std::string VersionString = "1.0.0"; // the designer's Major.Minor.Revision

    Band& BandOf(BandId band);
    const Band& BandOf(BandId band) const;
    int& Counter(BandId band, ElementKind kind) { return ElementCounters[CounterPositionOf(band, kind)]; }

    // Empties the document: counters and margins to 0, every element but the
    // prototypes destroyed. Bands, page format, file name and flags stay.
    // Always false, as callers expect.
    bool GenerateNew();

    bool operator==(const TemplateDocument&) const = default;
};

// True only for an existing regular file: the empty path, folders and
// devices answer false, and so does any failure.
bool FileExists(const std::string& path);

// The number test of the element and band dialogs, in the locale's notation.
bool IsNumericText(const std::string& text);
bool AreNumeric(const std::string& left, const std::string& top, const std::string& width,
                const std::string& height);

} // namespace templates
