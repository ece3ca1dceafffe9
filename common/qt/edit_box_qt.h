#pragma once
#include "common/clsEdit.h"

class QPlainTextEdit;

// clsEdit's text box over a QPlainTextEdit. The widget keeps its lines with
// single line breaks; this side shows them as CR LF and converts positions.
class PlainTextEditBox : public EditBox {
public:
    explicit PlainTextEditBox(QPlainTextEdit& edit) : m_edit(edit) {}

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int64_t SelStart() const override;
    int64_t SelLength() const override;
    void SetSelection(int64_t start, int64_t length) override;
    void ReplaceSelection(const std::string& text) override;
    bool Locked() const override;
    void SetLocked(bool locked) override;
    bool MultiLine() const override { return true; }
    void SetMultiLine(bool) override {}
    void FitToOwner() override;

private:
    int64_t toModel(int qtPosition) const;
    int toQt(int64_t modelPosition) const;

    QPlainTextEdit& m_edit;
};
