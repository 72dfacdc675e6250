// ListString::parse: records at "~~", then fields at "~"; short records and empty lists fail.

#include "resources/ListString.h"

#include <gtest/gtest.h>

#include "support/VbErrorMatchers.h"

namespace ebron::resources {
namespace {

using Table = control::ListTable;

struct ParseCase {
    const char* name;
    const char* text;
    std::size_t fields;
    Table expected;
};

TEST(ListStringTest, CutsRecordsThenFields) {
    const ParseCase cases[] = {
        {"one record", "a~b~c~d", 4, {{"a", "b", "c", "d"}}},
        {"two records", "a~b~c~d~~e~f~g~h", 4, {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}}},
        {"three tildes move the empty field forward",
         "a~b~c~d~~~e~f~g",
         4,
         {{"a", "b", "c", "d"}, {"", "e", "f", "g"}}},
        {"extra fields are dropped", "a~b~c~d~e~f", 4, {{"a", "b", "c", "d"}}},
        {"the last record may end empty", "a~b~c~", 4, {{"a", "b", "c", ""}}},
        {"fields are taken as they stand", " a ~B~c~ ", 4, {{" a ", "B", "c", " "}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListString::parse(c.text, c.fields), c.expected);
    }
}

TEST(ListStringTest, FailsWithSubscriptOutOfRange) {
    // An empty string has no records; "g2~Back~~r3~..." is cut at the empty flag into a record
    // of two fields; "a~~~~b" holds an empty record.
    for (const char* text : {"", "a~b~c", "g2~Back~~r3~Room 1~Rooms~Exam", "a~b~c~d~~~~a~b~c~d"}) {
        SCOPED_TRACE(text);
        EXPECT_VB_ERROR(ListString::parse(text, 4), 9);
    }
}

}  // namespace
}  // namespace ebron::resources
