// The host's list strings: ListString::parse, then the four list properties of a new control
// and the user's choices in the pickers they fill.
//
// Input: one byte of choices, then up to four texts separated by line feeds, assigned in turn
// to ResourceGroupDefaults, ResourceGroupViews, Resources and ResourceGroups (the group change
// that ResourceGroups sets off reads the other three).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "resources/ListString.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace {

using ebron::fuzz::check;
namespace vb = ebron::vb;
using ebron::resources::ListString;

void parseDirectly(std::string_view text, std::size_t fields) {
    const std::vector<std::string> records = vb::split(text, "~~");
    bool readable = !records.empty();
    for (const std::string& record : records)
        if (vb::split(record, "~").size() < fields) readable = false;
    try {
        const auto table = ListString::parse(text, fields);
        check(readable, "parse reads only lists whose every record has the fields");
        check(table.size() == records.size(), "one row per record");
        for (std::size_t r = 0; r < table.size(); ++r) {
            check(table[r].size() == fields, "a row has exactly the fields asked for");
            std::string joined;
            for (std::size_t f = 0; f < fields; ++f) joined += (f ? "~" : "") + table[r][f];
            check(records[r].starts_with(joined), "a row is the start of its record");
        }
    } catch (const vb::VbError& e) {
        check(!readable, "parse fails only for a list without records or with a short one");
        check(e.number() == vb::err::SubscriptOutOfRange, "an unreadable list fails with 9");
    }
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (out.size() < 3) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) break;
        out.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    out.push_back(text);
    return out;
}

// A user's choice is caught at its boundary: nothing, not even a VbError, comes out of it.
void choose(ebron::ui::DropDownList& list, unsigned position) {
    if (list.listCount() == 0) return;
    list.userChoose(static_cast<int>(position % static_cast<unsigned>(list.listCount())));
}

void assignToControl(unsigned choices, std::string_view text) {
    ebron::headless::HeadlessPlatform platform;
    platform.setToday(vb::DateTime::fromDate(2008, 3, 14));
    ebron::control::ctlScheduler control(platform);

    static constexpr const char* properties[] = {"ResourceGroupDefaults", "ResourceGroupViews",
                                                 "Resources", "ResourceGroups"};
    const std::vector<std::string_view> parts = lines(text);
    const std::size_t first = 4 - parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        try {
            control.set(properties[first + i], vb::Variant(std::string(parts[i])));
        } catch (const vb::VbError&) {
        }
    }

    auto& w = control.widgets();
    const int slot = static_cast<int>(choices % 10);
    choose(*w.cmbResourceGroup, choices >> 4);
    choose(*w.cmbResourceCatType[slot], choices >> 2);
    choose(*w.cmbResource[slot], choices >> 3);
    choose(*w.cmbNumOfSchedules, choices >> 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned choices = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    parseDirectly(text, 1 + choices % 8);
    assignToControl(choices, text);
    return 0;
}
