#pragma once

// Takes DecimalSeparator from "sDecimal" of section "intl" of win.ini in the
// configured Windows folder; true when that file exists. Without a Windows
// folder or win.ini the separator becomes "," and the result is false.
bool GetDecimalFromWinIni();
