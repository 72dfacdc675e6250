#pragma once

#include <cstddef>
#include <string_view>

#include "control/ControlState.h"

namespace ebron::resources {

/// The host's list strings: records separated by "~~", fields by "~", no escaping.
class ListString {
  public:
    /// The table of a list string whose records carry at least `fields` fields; fields past
    /// them are dropped. Fails with 9 for a string without records or a record that is short.
    static control::ListTable parse(std::string_view text, std::size_t fields);
};

}  // namespace ebron::resources
