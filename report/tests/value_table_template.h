#pragma once
// A template whose detail band holds one value table: Arial 10, variable
// columns over 3000 twips, `rows` rows high with one fixed row.
#include "report/modValueTable.h"
#include "templates/TemplateDocument.h"

namespace report::testing {

inline templates::TableElement* AddValueTable(templates::TemplateDocument& doc, int rows)
{
    templates::TableElement* table = doc.vsfTableDetail.Add(1);
    table->FontName = "Arial";
    table->FontSize = 10;
    table->Tag = "VAR";
    table->Width = 3000;
    table->Height = rows * TableRowHeight(*table);
    table->FixedRows = 1;
    return table;
}

} // namespace report::testing
