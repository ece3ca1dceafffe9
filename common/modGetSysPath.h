#pragma once
#include <string>

// The configured system and Windows folders (empty when none); with
// `withSeparator` a "/" is appended, also to a folder that ends with one.
std::string GetSystemPath(bool withSeparator);
std::string GetWindowsPath(bool withSeparator);
