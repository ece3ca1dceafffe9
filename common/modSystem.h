#pragma once
#include <string>

// A new empty file "~P_....tmp" in the temporary folder; the caller writes and
// deletes it. Empty when no file could be created (error, when given, says why).
std::string CreateTempFile(std::string* error = nullptr);

// True: Linux takes the branches meant for the NT family.
bool IsWinNT();

// Sets the message language to German on the NT branch. The help viewer's
// author setting it used to read has no meaning here, so nothing is read.
void CheckHelpAuthor();
