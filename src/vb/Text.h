#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ebron::vb {

// VB's text functions. Positions count from 1, as in VB.

/// Trim: removes leading and trailing spaces (only the space character).
std::string trim(std::string_view s);
/// Split(s, delimiter): the parts between non-overlapping matches scanned from the left; an
/// empty s gives no parts, as VB's Split gives an empty array.
std::vector<std::string> split(std::string_view s, std::string_view delimiter);
/// Left(s, n): the first n characters (all of s when it is shorter).
std::string left(std::string_view s, std::size_t n);
/// Right(s, n): the last n characters.
std::string right(std::string_view s, std::size_t n);
/// Mid(s, start): from position start (1-based) to the end; "" past the end.
std::string mid(std::string_view s, std::size_t start);
/// Mid(s, start, length).
std::string mid(std::string_view s, std::size_t start, std::size_t length);
/// InStr(s, find) > 0, case-sensitive.
bool contains(std::string_view s, std::string_view find);
/// Names of members compare without regard to case, as VB compares identifiers.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string toLower(std::string_view s);

}  // namespace ebron::vb
