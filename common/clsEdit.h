#pragma once
#include <cstdint>
#include <string>

#include "platform/os/text_encoding.h"

// What clsEdit needs of a multi-line text box. Text is UTF-8 with every line
// but the last ending in CR LF; positions count characters from 0, and a
// CR LF counts as two of them.
class EditBox {
public:
    virtual ~EditBox() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual int64_t SelStart() const = 0;
    virtual int64_t SelLength() const = 0;
    // Clamped to the text.
    virtual void SetSelection(int64_t start, int64_t length) = 0;
    // Replaces the selection; the caret then stands after the new text.
    virtual void ReplaceSelection(const std::string& text) = 0;
    virtual bool Locked() const = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual bool MultiLine() const = 0;
    virtual void SetMultiLine(bool multiLine) = 0;
    // Fills the owner window's inner area.
    virtual void FitToOwner() = 0;
};

// A text box kept in memory.
class MemoryEditBox : public EditBox {
public:
    std::string Text() const override { return m_text; }
    void SetText(const std::string& text) override;
    int64_t SelStart() const override { return m_start; }
    int64_t SelLength() const override { return m_length; }
    void SetSelection(int64_t start, int64_t length) override;
    void ReplaceSelection(const std::string& text) override;
    bool Locked() const override { return m_locked; }
    void SetLocked(bool locked) override { m_locked = locked; }
    bool MultiLine() const override { return m_multiLine; }
    void SetMultiLine(bool multiLine) override { m_multiLine = multiLine; }
    void FitToOwner() override {}

private:
    std::string m_text;
    int64_t m_start = 0;
    int64_t m_length = 0;
    bool m_locked = false;
    bool m_multiLine = false;
};

// A small line editor over a text box: files, find and replace, caret by
// line and column, lines read, counted, inserted and deleted.
class clsEdit {
public:
    bool Init(EditBox& box);
    // Loads the whole file; its encoding and line ends are kept for SaveFile.
    bool OpenFile(const std::string& path);
    // Writes the text as it is (no line end added), replacing the file only
    // once the new one is complete.
    bool SaveFile(const std::string& path);
    void Fit();
    bool ReadOnly() const;
    void ReadOnly(bool locked);
    // mode 0 from the start, 1 after the caret or the current selection;
    // selects the find. Any other mode finds nothing.
    bool Find(const std::string& search, int16_t mode);
    // Replaces every occurrence; the replacement is never searched again.
    void Replace(const std::string& search, const std::string& replacement);
    bool SetCursor(int64_t column, int64_t line);
    void GetCursor(int64_t& column, int64_t& line) const;
    std::string GetLine(int64_t line, bool withLineEnd = true) const;
    int64_t GetLineCnt() const;
    // -1 for a line that does not exist.
    int64_t GetLineLength(int64_t line) const;
    // Nothing happens for a line that does not exist.
    void DeleteLine(int64_t line);
    void Insert(int64_t column, int64_t line, const std::string& text);
    std::string TEXT() const;
    void TEXT(const std::string& text);

private:
    EditBox* m_box = nullptr;
    platform::TextEncoding m_encoding = platform::TextEncoding::Utf8;
    bool m_lfOnly = false;
};
