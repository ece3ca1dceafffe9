/*
 * Declares the band dialog over OptionDialog, which holds its own band state. Also declares the
 * three band windows, which differ only in texts, header picture and whether a height field is
 * shown.
 */
#pragma once
// The bands' property dialog: head, foot and detail.
#include "designer/qt/frmOptionDialog.h"

class QCheckBox;

namespace designer {

class frmOptionBand : public OptionDialog {
    Q_OBJECT
public:
    DialogState& State() override { return m_state; }
    // std::get throws if m_state holds another alternative. m_state starts as the band state, so
    // this works as long as code using State() keeps that alternative.
    BandDialogState& Band() { return std::get<BandDialogState>(m_state); }
    void Sync() override;

    QCheckBox* chkShowGrid = nullptr;

protected:
    // Protected, so only the head, foot and detail classes below build it. Head and foot pass true
    // for the height field; detail passes false.
    frmOptionBand(QWidget* parent, const char* name, TextTable texts, const char* header, bool withHeight);
    void ReadFields() override;
    bool CheckOk() override;

private:
    DialogState m_state = BandDialogState{};
    // Fixed at construction; it decides whether txtHeight exists and is read.
    bool m_withHeight;
};

class frmOptionHead : public frmOptionBand {
    Q_OBJECT
public:
    explicit frmOptionHead(QWidget* parent = nullptr);
};
class frmOptionFoot : public frmOptionBand {
    Q_OBJECT
public:
    explicit frmOptionFoot(QWidget* parent = nullptr);
};
class frmOptionDetail : public frmOptionBand {
    Q_OBJECT
public:
    explicit frmOptionDetail(QWidget* parent = nullptr);
};

} // namespace designer
