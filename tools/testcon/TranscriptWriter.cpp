/*
 * Stamps the current script line's number on an object and prints it.
 */
#include "testcon/TranscriptWriter.h"

namespace ebron::testcon {

void TranscriptWriter::write(Json line) {
    line["line"] = line_;
    *out_ << JsonValue::print(line) << '\n' << std::flush;
}

}  // namespace ebron::testcon
