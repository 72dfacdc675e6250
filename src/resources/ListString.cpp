#include "resources/ListString.h"

#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::resources {

control::ListTable ListString::parse(std::string_view text, std::size_t fields) {
    // Records first, then fields: "~~~" cuts as "~~" then "~", so an empty last field moves to
    // the front of the next record.
    const std::vector<std::string> records = vb::split(text, "~~");
    if (records.empty()) throw vb::VbError(vb::err::SubscriptOutOfRange);
    control::ListTable table;
    table.reserve(records.size());
    for (const std::string& record : records) {
        std::vector<std::string> row = vb::split(record, "~");
        if (row.size() < fields) throw vb::VbError(vb::err::SubscriptOutOfRange);
        row.resize(fields);
        table.push_back(std::move(row));
    }
    return table;
}

}  // namespace ebron::resources
