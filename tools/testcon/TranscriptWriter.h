#pragma once

#include <ostream>

#include "testcon/JsonValue.h"

namespace ebron::testcon {

/// Writes the output: one JSON object a line, each stamped last with "line", the number of the
/// script line whose command is running.
class TranscriptWriter {
  public:
    explicit TranscriptWriter(std::ostream& out) : out_(&out) {}

    int line() const { return line_; }
    void setLine(int line) { line_ = line; }

    /// Writes one line and flushes it, so that a reader of a pipe sees it at once.
    void write(Json line);

  private:
    std::ostream* out_;
    int line_ = 0;
};

}  // namespace ebron::testcon
