// vbRGBVal of any colour text, directly and by name on a control.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "control/ctlScheduler.h"
#include "grid/TimeSlots.h"
#include "headless/HeadlessPlatform.h"
#include "vb/VbError.h"

namespace {

using ebron::fuzz::check;
namespace vb = ebron::vb;

// Accepts either case, so 'f' and 'F' both give 15. The -1 cannot be confused with a digit's
// value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A pair of characters read as "&H" and the pair reads it: blanks after the digits are
// trimmed, and there must be a digit.
std::optional<std::int32_t> pairValue(const std::string& text, std::size_t from) {
    // The test avoids substr throwing when the start is past the end. With five characters, as in
    // "FF800", the last pair is the single digit "0".
    std::string pair = from < text.size() ? text.substr(from, 2) : std::string();
    while (!pair.empty() && pair.back() == ' ') pair.pop_back();
    // Missing characters and a pair of blanks both end up here as unreadable.
    if (pair.empty()) return std::nullopt;
    std::int32_t value = 0;
    for (char c : pair) {
        // Only trailing blanks were trimmed: "F " gives 15, but " F" fails on its blank.
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

// The model the control is checked against. "FF8000" gives 255 + 256 * 128 + 0 = 33023, and
// characters after the sixth are ignored.
std::optional<std::int32_t> expected(const std::string& withoutHash) {
    const auto red = pairValue(withoutHash, 0);
    const auto green = pairValue(withoutHash, 2);
    const auto blue = pairValue(withoutHash, 4);
    if (!red || !green || !blue) return std::nullopt;
    return *red + 256 * *green + 65536 * *blue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    // Only one # is dropped. "##FF80" keeps its second one, which makes the red pair unreadable.
    const std::string withoutHash =
        !original.empty() && original.front() == '#' ? original.substr(1) : original;
    const std::optional<std::int32_t> want = expected(withoutHash);

    // vbRGBVal changes its argument, so it gets a copy and original stays intact for the call by
    // name.
    std::string text = original;
    try {
        const std::int32_t color = ebron::grid::TimeSlots::vbRGBVal(text);
        check(color >= 0 && color <= 0xFFFFFF, "a colour lies in [0, 0xFFFFFF]");
        check(want && color == *want, "the colour is red + 256 green + 65536 blue");
    } catch (const vb::VbError& e) {
        check(e.number() == vb::err::TypeMismatch, "an unreadable colour fails with 13");
        check(!want, "only a colour with a pair that is not hexadecimal fails");
    }
    // Stands after the try block because the # must be gone whether the conversion succeeded or
    // failed.
    check(text == withoutHash, "the text comes back without its leading #");

    // By name, the by-reference text comes back the same way.
    static ebron::headless::HeadlessPlatform platform;
    // Built at the first input and reused for later ones, unlike the text and arguments, which are
    // new each time.
    static ebron::control::ctlScheduler control(platform);
    std::vector<vb::Variant> args{vb::Variant(original)};
    try {
        const vb::Variant result = control.invoke("vbRGBVal", vb::CallKind::Method, args);
        check(result.type() == vb::VarType::Long && want && result.longValue() == *want,
              "by name: the same colour, as a Long");
        check(args[0] == vb::Variant(withoutHash), "by name: the text comes back without its #");
    } catch (const vb::VbError& e) {
        // Here the returned text is not compared after a failure; only the direct call checks
        // that.
        check(e.number() == vb::err::TypeMismatch && !want, "by name: the same failure");
    }
    return 0;
}
