#pragma once
// German descriptions of the run-time error numbers the program raises, as
// the error dialog and the log show them.
#include <cstdint>
#include <string>

namespace common {

enum RuntimeError : int32_t {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errDeviceIO = 57,
    errFileExists = 58,
    errDiskFull = 61,
    errPastEndOfFile = 62,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errPrinter = 482,
};

// The description of a run-time error number; an unknown number gives the
// text for errors the application itself defines.
std::string RuntimeErrorText(int32_t number);

// The number whose description a text starts with (alone or followed by
// ": " and a detail, as the function below writes it); 0 for any other text.
int32_t RuntimeErrorNumber(const std::string& text);

// The description followed by ": " and the detail, or the description alone.
std::string RuntimeErrorText(int32_t number, const std::string& detail);

} // namespace common
