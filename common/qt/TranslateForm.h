#pragma once
// Replaces the texts of a window and its controls by the texts stored for
// that window in the current language file. Keys are made of the window's
// and the controls' objectName:
//   <Form>.Caption, <Form>.Tag                     the window itself
//   <Ctl>.Caption, <Ctl>.ToolTipText, <Ctl>.Tag     a control
//   <Ctl>(<i>).Caption ...                          member i of a control array
//   <Ctl>.TabCaption(<i>)                           tab i of a tabbed control
// A control array member is named "<Ctl>(<i>)" or carries an integer
// property "Index". Tag is the dynamic property "Tag".
class QWidget;

namespace common {

void TranslateForm(QWidget* window);

} // namespace common
