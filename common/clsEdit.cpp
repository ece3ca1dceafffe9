/*
 * Implements clsEdit's line editing on top of an EditBox, with MemoryEditBox as a box kept in
 * memory. Positions count characters while std::string works in bytes, so byteOffset and charCount
 * translate between the two. Lines works out line starts, numbers and lengths from the CR LF text
 * each time it is asked. clsEdit keeps no copy of the text: every operation reads Text() afresh
 * and changes it only through SetSelection and ReplaceSelection, so Init must come first, and
 * without a box nothing is changed.
 */
#include "common/clsEdit.h"

#include "common/clsString.h"
#include "platform/os/file_read.h"
#include "platform/os/temp_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Byte offset of character `chars` of a UTF-8 text (its size when past the end).
size_t byteOffset(const std::string& s, int64_t chars)
{
    // Counts only lead bytes and skips continuation bytes (10xxxxxx): for "aé b", chars 2 gives
    // byte 3, since é takes bytes 1 and 2. A negative count never reaches 0 and so also gives the
    // size.
    size_t i = 0;
    for (; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars-- == 0)
            return i;
    return s.size();
}

// Characters of the first `bytes` bytes.
int64_t charCount(const std::string& s, size_t bytes)
{
    return static_cast<int64_t>(common::CharacterCount(std::string_view(s).substr(0, bytes)));
}

// The edit control's line arithmetic over a CR LF text, in characters.
struct Lines {
    // Holds a reference, so the text must outlive the Lines object; callers keep a local copy of
    // Text().
    explicit Lines(const std::string& text) : text(text) {}
    const std::string& text;

    // Empty text counts as one line, and "a\r\nb" as two.
    int64_t count() const { return clsString::Count(text, "\r\n") + 1; }
    // First character of a line; -1 past the last line.
    int64_t index(int64_t line) const
    {
        if (line < 0)
            return -1;
        size_t pos = 0;
        for (int64_t k = 0; k < line; ++k) {
            pos = text.find("\r\n", pos);
            if (pos == std::string::npos)
                return -1;
            pos += 2;
        }
        return charCount(text, pos);
    }
    // Line holding a character position.
    int64_t fromChar(int64_t position) const
    {
        const size_t bytes = byteOffset(text, position);
        // The line number is the count of CR LF before the position's byte.
        return clsString::Count(text.substr(0, bytes), "\r\n");
    }
    // Length of the line holding a position, without its line end.
    int64_t length(int64_t position) const
    {
        // Goes back to the start of the position's line first, so any position inside the line
        // gives the same length.
        const size_t at = byteOffset(text, index(fromChar(position)));
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        return charCount(text, end) - charCount(text, at);
    }
};

} // namespace

void MemoryEditBox::SetText(const std::string& text)
{
    m_text = text;
    m_start = m_length = 0;
}

void MemoryEditBox::SetSelection(int64_t start, int64_t length)
{
    const int64_t size = charCount(m_text, m_text.size());
    // Start is clamped to 0..size and the length to what is left after it: with size 5, start 7
    // and length 3 become 5 and 0.
    m_start = std::clamp<int64_t>(start, 0, size);
    m_length = std::clamp<int64_t>(length, 0, size - m_start);
}

void MemoryEditBox::ReplaceSelection(const std::string& text)
{
    const size_t from = byteOffset(m_text, m_start);
    const size_t to = byteOffset(m_text, m_start + m_length);
    m_text.replace(from, to - from, text);
    // The caret moves past the inserted characters with an empty selection, which Replace relies
    // on.
    m_start += charCount(text, text.size());
    m_length = 0;
}

bool clsEdit::Init(EditBox& box)
{
    m_box = &box;
    // The line arithmetic needs the box in multi-line mode.
    if (!box.MultiLine())
        box.SetMultiLine(true);
    return true;
}

bool clsEdit::OpenFile(const std::string& path)
{
    if (!m_box)
        return false;
    // An edit box is no place for a larger text.
    std::string bytes;
    // Unreadable files, or files over 64 MiB (64 << 20 bytes), fail and leave the box untouched.
    if (!platform::readWholeFile(path, std::uint64_t(64) << 20, bytes).ok())
        return false;
    std::string text = platform::decodeText(bytes, &m_encoding);
    // Lines end in CR LF inside; a file of bare LF lines is written back so.
    m_lfOnly = text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos;
    if (m_lfOnly)
        text = clsString::Replace(text, "\n", "\r\n");
    m_box->SetText(text);
    m_box->SetSelection(0, 0);
    return true;
}

bool clsEdit::SaveFile(const std::string& path)
{
    if (!m_box)
        return false;
    std::string text = m_box->Text();
    if (m_lfOnly)
        text = clsString::Replace(text, "\r\n", "\n");
    return platform::writeFileAtomically(path, platform::encodeText(text, m_encoding));
}

void clsEdit::Fit()
{
    if (m_box)
        m_box->FitToOwner();
}

bool clsEdit::ReadOnly() const { return m_box && m_box->Locked(); }

void clsEdit::ReadOnly(bool locked)
{
    if (m_box)
        m_box->SetLocked(locked);
}

bool clsEdit::Find(const std::string& search, int16_t mode)
{
    if (!m_box || search.empty() || (mode != 0 && mode != 1))
        return false;
    const std::string text = m_box->Text();
    // After the caret, or after the whole selection a previous find left.
    const int64_t start = mode == 0 ? 0 : m_box->SelStart() + m_box->SelLength();
    const size_t found = text.find(search, byteOffset(text, start));
    if (found == std::string::npos)
        return false;
    // The found byte offset and the search text's length are turned back into characters.
    m_box->SetSelection(charCount(text, found), charCount(search, search.size()));
    return true;
}

void clsEdit::Replace(const std::string& search, const std::string& replacement)
{
    if (!m_box || search.empty())
        return;
    // With the caret at 0 and each find in mode 1, the search resumes after the inserted text, so
    // replacing "a" by "aa" comes to an end.
    m_box->SetSelection(0, 0);
    while (Find(search, 1))
        m_box->ReplaceSelection(replacement);
}

bool clsEdit::SetCursor(int64_t column, int64_t line)
{
    if (!m_box)
        return false;
    const std::string text = m_box->Text();
    const int64_t first = Lines(text).index(line);
    if (first == -1)
        return false;
    // A negative column counts as 0; a column past the line's end is limited only by the box
    // clamping to the text.
    m_box->SetSelection(first + std::max<int64_t>(column, 0), 0);
    return true;
}

void clsEdit::GetCursor(int64_t& column, int64_t& line) const
{
    column = line = 0;
    if (!m_box || m_box->SelStart() == 0)
        return;
    const std::string text = m_box->Text();
    const Lines lines(text);
    line = lines.fromChar(m_box->SelStart());
    column = m_box->SelStart() - lines.index(line);
}

std::string clsEdit::GetLine(int64_t line, bool withLineEnd) const
{
    std::string out;
    if (m_box) {
        const std::string text = m_box->Text();
        const Lines lines(text);
        const int64_t first = lines.index(line);
        if (first != -1) {
            const int64_t n = lines.length(first);
            const size_t from = byteOffset(text, first);
            out = text.substr(from, byteOffset(text, first + n) - from);
        }
    }
    // The line end is added even to the last line and to a missing line, which then yields "\r\n"
    // alone.
    return withLineEnd ? out + "\r\n" : out;
}

int64_t clsEdit::GetLineCnt() const
{
    if (!m_box)
        return 0;
    const int64_t n = Lines(m_box->Text()).count();
    // A text ending in CR LF has an empty last line, which GetLine returns as "\r\n"; that line is
    // not counted, so "a\r\n" has 1 line.
    return n > 1 && GetLine(n - 1) == "\r\n" ? n - 1 : n;
}

int64_t clsEdit::GetLineLength(int64_t line) const
{
    if (!m_box)
        return -1;
    const std::string text = m_box->Text();
    const Lines lines(text);
    const int64_t first = lines.index(line);
    return first == -1 ? -1 : lines.length(first);
}

void clsEdit::DeleteLine(int64_t line)
{
    if (!m_box)
        return;
    const int64_t first = Lines(m_box->Text()).index(line);
    if (first == -1)
        return;
    // Selects the line and its CR LF; for the last line the 2 extra characters reach past the end
    // and are clamped off, so the CR LF before it stays.
    m_box->SetSelection(first, GetLineLength(line) + 2);
    m_box->ReplaceSelection("");
}

void clsEdit::Insert(int64_t column, int64_t line, const std::string& text)
{
    if (!m_box)
        return;
    const int64_t first = Lines(m_box->Text()).index(line);
    if (first == -1)
        return;
    // Inserts at the column and adds no line end of its own.
    m_box->SetSelection(first + std::max<int64_t>(column, 0), 0);
    m_box->ReplaceSelection(text);
}

std::string clsEdit::TEXT() const { return m_box ? m_box->Text() : std::string(); }

void clsEdit::TEXT(const std::string& text)
{
    if (m_box)
        m_box->SetText(text);
}
