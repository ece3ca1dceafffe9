#pragma once
// The designer's built-in texts: one lookup per window, keyed by a small id.
// Every entry holds a German and an English text; the designer has no
// language switch and always answers German. An id without an entry gives
// the empty text.
#include "templates/slz_dialogs.h"

#include <cstdint>
#include <string>

namespace designer {

std::string GetTextApplication(int16_t id);
std::string GetTextOptionLabel(int16_t id);
std::string GetTextOptionTextBox(int16_t id);
std::string GetTextOptionLine(int16_t id);
std::string GetTextOptionTable(int16_t id);
std::string GetTextOptionGraphic(int16_t id);
std::string GetTextOptionHead(int16_t id);
std::string GetTextOptionFoot(int16_t id);
std::string GetTextOptionDetail(int16_t id);
std::string GetTextPrinterLayout(int16_t id);
std::string GetTextValueMessage(int16_t id);

// The texts of the template open and save dialogs (ids 101, 102, 103, 213).
templates::SlzDialogTexts SlzTexts();

} // namespace designer
