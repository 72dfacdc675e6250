/*
 * String helpers that return new strings and leave the viewed input untouched. Lengths past the
 * end are clipped, while a start position of 0 throws. Case folding goes through one ASCII-only
 * helper, so comparing and lower-casing agree and do not depend on the locale.
 */
#include "vb/Text.h"

#include "vb/VbError.h"

namespace ebron::vb {

namespace {
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string> split(std::string_view s, std::string_view delimiter) {
    std::vector<std::string> parts;
    if (s.empty()) return parts;
    // An empty delimiter would match without advancing, so the loop below would never end.
    if (delimiter.empty()) {
        parts.emplace_back(s);
        return parts;
    }
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find(delimiter, from);
        if (at == std::string_view::npos) break;
        parts.emplace_back(s.substr(from, at - from));
        from = at + delimiter.size();
    }
    // The rest after the last match is kept even when empty: "a,,b," split at "," gives "a", "",
    // "b" and "".
    parts.emplace_back(s.substr(from));
    return parts;
}

std::string left(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, n));
}

std::string right(std::string_view s, std::size_t n) {
    // Tested first because s.size() - n is unsigned and would wrap for a larger n.
    return n >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

std::string mid(std::string_view s, std::size_t start) {
    if (start == 0) throw VbError(err::InvalidProcedureCall);
    return start > s.size() ? std::string() : std::string(s.substr(start - 1));
}

std::string mid(std::string_view s, std::size_t start, std::size_t length) {
    if (start == 0) throw VbError(err::InvalidProcedureCall);
    // substr throws for an offset beyond the end, hence the test; it clips the length itself, so
    // "abc" from 2 for 5 gives "bc".
    return start > s.size() ? std::string() : std::string(s.substr(start - 1, length));
}

bool contains(std::string_view s, std::string_view find) {
    // InStr gives 0 for an empty s and 1 for an empty find in any other s.
    return !s.empty() && s.find(find) != std::string_view::npos;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string toLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

}  // namespace ebron::vb
