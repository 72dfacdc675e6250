// JsonValue: script values to Variants, Variants to their printed form, the output line format,
// and the object values that ScriptObjects resolves in a control.
#include "testcon/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "testcon/ScriptError.h"
#include "testcon/ScriptObjects.h"
#include "vb/DateTime.h"

namespace ebron::testcon {
namespace {

using vb::DateTime;
using vb::Variant;
using vb::VarType;

// The null stands for having no control, so values that name objects are refused. Inside
// ObjectValueTest a member of the same name hides this function and passes the objects.
Variant read(const std::string& script) {
    return JsonValue::toVariant(Json::parse(script), nullptr);
}

std::string printed(const Variant& v) {
    return JsonValue::print(JsonValue::fromVariant(v));
}

struct ReadCase {
    const char* name;
    const char* script;
    Variant expected;
};

TEST(JsonValueTest, ReadsEachKindOfScriptValue) {
    // An unmarked whole number becomes a Long if it fits in 32 bits and a Double if not; a written
    // fraction, even ".0", makes it a Double. Other number types need a one-key object such as
    // {"int": 3}. The smallest Long is written -2147483647 - 1 because 2147483648 does not fit in
    // an int.
    const std::vector<ReadCase> cases = {
        {"string", R"("abc")", Variant("abc")},
        {"empty string", R"("")", Variant("")},
        {"whole number", "3", Variant(std::int32_t{3})},
        {"negative whole number", "-7", Variant(std::int32_t{-7})},
        {"largest Long", "2147483647", Variant(std::int32_t{2147483647})},
        {"smallest Long", "-2147483648", Variant(std::int32_t{-2147483647 - 1})},
        {"past the largest Long", "2147483648", Variant(2147483648.0)},
        {"past the smallest Long", "-2147483649", Variant(-2147483649.0)},
        {"past 64 bits", "18446744073709551616", Variant(18446744073709551616.0)},
        {"fraction", "2.5", Variant(2.5)},
        {"whole number written with a fraction", "2.0", Variant(2.0)},
        {"true", "true", Variant(true)},
        {"false", "false", Variant(false)},
        {"null", "null", Variant()},
        {"int", R"({"int": 3})", Variant(std::int16_t{3})},
        {"int at its limits", R"({"int": -32768})", Variant(std::int16_t{-32768})},
        {"long", R"({"long": 3})", Variant(std::int32_t{3})},
        {"single", R"({"single": 1.5})", Variant(1.5f)},
        {"single of a whole number", R"({"single": 2})", Variant(2.0f)},
        {"double", R"({"double": 2})", Variant(2.0)},
        {"date and time", R"({"date": "1/8/2008 9:00:00 AM"})",
         Variant(DateTime::fromParts(2008, 1, 8, 9, 0))},
        {"date only", R"({"date": "3/14/2008"})", Variant(DateTime::fromDate(2008, 3, 14))},
        {"time only", R"({"date": "2:30 PM"})", Variant(DateTime::fromTime(14, 30))},
        {"Nothing", R"({"appt": null})", Variant::nothing()},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant v = read(c.script);
        // The type is checked on its own, so an Integer 3 where a Long is due fails here, whatever
        // == makes of mixed number types.
        EXPECT_EQ(v.type(), c.expected.type());
        EXPECT_EQ(v, c.expected);
    }
}

TEST(JsonValueTest, RefusesValuesItCannotRead) {
    // Nothing is converted to fit: "3" is not taken as a number, 1.5 is not rounded and a bare
    // number is not taken as a date. A marked value has exactly one key, so two known keys
    // together are refused. 1e300 is a valid double but lies beyond the range of a float.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"int": 32768})", R"("int" must be a whole number from -32768 to 32767)"},
        {R"({"int": 1.5})", R"("int" must be a whole number from -32768 to 32767)"},
        {R"({"int": "3"})", R"("int" must be a whole number from -32768 to 32767)"},
        {R"({"long": 2147483648})",
         R"("long" must be a whole number from -2147483648 to 2147483647)"},
        {R"({"single": "x"})", R"("single" must be a number)"},
        {R"({"single": 1e300})", R"("single" is too large for a Single)"},
        {R"({"double": null})", R"("double" must be a number)"},
        {R"({"date": "soon"})", R"("date" is not a date or time: "soon")"},
        {R"({"date": 39521})", R"("date" must be a string)"},
        {"[1, 2]", "not a value: [1,2]"},
        {R"({"colour": 3})", R"(not a value: {"colour":3})"},
        {R"({"int": 3, "long": 4})", R"(not a value: {"int":3,"long":4})"},
        {R"({"appt": {"slot": 1, "key": 1}})", R"("appt" needs the control)"},
        {R"({"dayview": 1})", R"("dayview" needs the control)"},
        {R"({"arg": 1})", R"("arg" needs the control)"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        // EXPECT_THROW would not compare the message. ADD_FAILURE is reached when read returns
        // normally; without it a value wrongly accepted would pass unnoticed.
        try {
            read(script);
            ADD_FAILURE() << "expected a script error";
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

struct PrintCase {
    const char* name;
    Variant value;
    const char* expected;
};

TEST(JsonValueTest, PrintsEachKindOfVariant) {
    // Printing can lose the number type: a Double 2.0 comes out as 2, which reads back as a Long.
    // A Single prints its own digits, 1.1 and not the longer ones it has when widened to a Double.
    // A date leaves out a midnight time, or the day when that is 30 December 1899; the zero date
    // meets both conditions and prints as a time.
    const std::vector<PrintCase> cases = {
        {"Empty", Variant(), "null"},
        {"Integer", Variant(std::int16_t{-3}), "-3"},
        {"Long", Variant(std::int32_t{14990}), "14990"},
        {"Single with the digits of a Single", Variant(1.1f), "1.1"},
        {"whole Single", Variant(15.0f), "15"},
        {"Double", Variant(2.5), "2.5"},
        {"whole Double", Variant(2.0), "2"},
        {"Double past exact whole numbers", Variant(1e20), "1e+20"},
        {"small Double", Variant(0.1), "0.1"},
        {"date at midnight", Variant(DateTime::fromDate(2008, 3, 14)), R"({"date": "3/14/2008"})"},
        {"date and time", Variant(DateTime::fromParts(2008, 1, 8, 9, 5)),
         R"({"date": "1/8/2008 9:05:00 AM"})"},
        {"time on 30 December 1899", Variant(DateTime::fromTime(9, 59)),
         R"({"date": "9:59:00 AM"})"},
        {"zero date", Variant(DateTime()), R"({"date": "12:00:00 AM"})"},
        {"String", Variant("a \"b\"\n"), R"("a \"b\"\n")"},
        {"true", Variant(true), "true"},
        {"false", Variant(false), "false"},
        {"Nothing", Variant::nothing(), R"({"appt": null})"},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printed(c.value), c.expected);
    }
}

TEST(JsonValueTest, PrintsALineWithABlankAfterEachColonAndCommaInTheKeysOrder) {
    // "z" stands before "a" to show that keys keep the order of the input and are not sorted.
    // Empty lists and objects print without a blank inside.
    const Json line = Json::parse(R"({"ok":true,"result":{"z":[1,"x",null],"a":{}},"c":[]})");
    EXPECT_EQ(JsonValue::print(line),
              R"({"ok": true, "result": {"z": [1, "x", null], "a": {}}, "c": []})");
}

TEST(JsonValueTest, ReadsFieldsStrictly) {
    const Json command = Json::parse(R"({"slot": 3, "big": 11, "frac": 2.5, "word": "x"})");
    // required throws for a missing key while optional gives a null pointer, which its callers
    // must test before use. whole refuses 11 for being above 10 and 2.5 for its fraction.
    EXPECT_EQ(JsonValue::whole(JsonValue::required(command, "slot"), 1, 10, "\"slot\""), 3);
    EXPECT_EQ(JsonValue::optional(command, "none"), nullptr);
    EXPECT_THROW(JsonValue::required(command, "none"), ScriptError);
    EXPECT_THROW(JsonValue::whole(command["big"], 1, 10, "\"big\""), ScriptError);
    EXPECT_THROW(JsonValue::whole(command["frac"], 1, 10, "\"frac\""), ScriptError);
    EXPECT_THROW(JsonValue::whole(command["word"], 1, 10, "\"word\""), ScriptError);
    EXPECT_EQ(JsonValue::text(command["word"], "\"word\""), "x");
    EXPECT_THROW(JsonValue::text(command["slot"], "\"slot\""), ScriptError);
}

/// Object values need a control to name objects in.
class ObjectValueTest : public ::testing::Test {
  protected:
    ObjectValueTest() : control(platform), objects(control) {}

    Variant read(const std::string& script) {
        return JsonValue::toVariant(Json::parse(script), &objects);
    }

    // The order of these members matters: they are built from top to bottom, the control takes the
    // platform and objects takes the control. Destruction runs in reverse, so nothing outlives
    // what it was built on.
    headless::HeadlessPlatform platform;
    control::ctlScheduler control;
    ScriptObjects objects;
};

TEST_F(ObjectValueTest, NamesAppointmentsByDayViewAndKey) {
    // Slots count from 1, so slot 2 is dvwResource[1]. Two appointments are added so that a lookup
    // which ignored the key and took the first would be caught.
    components::AppointmentSet& slot2 = control.widgets().dvwResource[1]->appointmentSet();
    slot2.add("first", DateTime::fromParts(2008, 3, 14, 9, 0),
              DateTime::fromParts(2008, 3, 14, 9, 30));
    const components::AppointmentRef second =
        slot2.add("second", DateTime::fromParts(2008, 3, 14, 10, 0),
                  DateTime::fromParts(2008, 3, 14, 10, 30));
    const Variant v = read(R"({"appt": {"slot": 2, "key": 2}})");
    EXPECT_EQ(v.objectAs<components::PVAppointment>(), second);
    // printed gets the Variant and no ScriptObjects, so the slot and key have to be found from the
    // appointment itself.
    EXPECT_EQ(printed(v), R"({"appt": {"slot": 2, "key": 2}})");

    // Week positions count from 0, unlike slots: 3 is Wednesday, the weekday of 3/12/2008, with
    // Sunday at 0. Keys belong to their own day view, so this one is key 1 although slot 2 has
    // used 1 and 2.
    components::DayView& wednesday = control.widgets().week.wvwWeekView->dayView(3);
    const components::AppointmentRef weekly = wednesday.appointmentSet().add(
        "weekly", DateTime::fromParts(2008, 3, 12, 9, 0), DateTime::fromParts(2008, 3, 12, 9, 30));
    const Variant w = read(R"({"appt": {"week": 3, "key": 1}})");
    EXPECT_EQ(w.objectAs<components::PVAppointment>(), weekly);
    EXPECT_EQ(printed(w), R"({"appt": {"week": 3, "key": 1}})");
}

TEST_F(ObjectValueTest, NamesTheRightClickedAppointmentOrNothing) {
    // While the state holds no right-clicked appointment the name gives Nothing instead of an
    // error. The state is looked up at each read, so the same script text finds the appointment
    // once it is set.
    EXPECT_TRUE(read(R"({"appt": "right-clicked"})").isNothing());
    const components::AppointmentRef a = control.widgets().dvwResource[4]->appointmentSet().add(
        "x", DateTime::fromParts(2008, 3, 14, 9, 0), DateTime::fromParts(2008, 3, 14, 9, 30));
    control.state().rightClickedAppointment = a;
    EXPECT_EQ(read(R"({"appt": "right-clicked"})").objectAs<components::PVAppointment>(), a);
}

TEST_F(ObjectValueTest, NamesDayViewsAndTheirAppointmentSets) {
    const Variant slot = read(R"({"dayview": 10})");
    EXPECT_EQ(slot.objectAs<components::DayView>(), control.widgets().dvwResource[9]);
    EXPECT_EQ(printed(slot), R"({"dayview": 10})");
    const Variant day = read(R"({"dayview": {"week": 6}})");
    EXPECT_EQ(day.objectAs<components::DayView>(),
              control.widgets().week.wvwWeekView->dayViewRef(6));
    EXPECT_EQ(printed(day), R"({"dayview": {"week": 6}})");
    const Variant set = read(R"({"appointments": 4})");
    // appointmentSet() gives a reference, so identity is checked by address; a copy with the same
    // contents would fail.
    EXPECT_EQ(set.objectAs<components::AppointmentSet>().get(),
              &control.widgets().dvwResource[3]->appointmentSet());
    EXPECT_EQ(printed(set), R"({"appointments": 4})");
}

TEST_F(ObjectValueTest, RefusesObjectsThatAreNotThere) {
    // The control starts without appointments, so key 1 in slot 2 is well formed but names
    // nothing. {"arg": 1} gets a different message here than without a control, since what is
    // lacking now is an event being handled.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"appt": {"slot": 2, "key": 1}})", "no appointment of key 1 in slot 2"},
        {R"({"appt": {"week": 0, "key": 4}})",
         "no appointment of key 4 in day position 0 of the week view"},
        {R"({"appt": {"slot": 11, "key": 1}})", "a slot must be a whole number from 1 to 10"},
        {R"({"appt": {"key": 1}})", R"("appt" needs "slot" or "week")"},
        {R"({"appt": {"slot": 1}})", R"(missing "key")"},
        {R"({"appt": 7})",
         R"("appt" must be {"slot": N, "key": K}, {"week": P, "key": K}, "right-clicked" or null)"},
        {R"({"dayview": 0})", "a slot must be a whole number from 1 to 10"},
        {R"({"dayview": {"week": 7}})", R"("week" must be a whole number from 0 to 6)"},
        {R"({"arg": 1})", R"({"arg": K} stands for an event argument only in a handler)"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        try {
            read(script);
            ADD_FAILURE() << "expected a script error";
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST_F(ObjectValueTest, ReadsTheArgumentsOfTheEventBeingHandled) {
    std::vector<Variant> args = {Variant(std::int16_t{3}), Variant("R7")};
    // setArguments returns the pointer set before, null at first, so a handler run inside another
    // can put the outer arguments back. The list is held by address and must stay alive until it
    // is replaced.
    EXPECT_EQ(objects.setArguments(&args), nullptr);
    EXPECT_EQ(read(R"({"arg": 2})"), Variant("R7"));
    // An argument keeps its type: a plain 3 in a script would read as a Long.
    EXPECT_EQ(read(R"({"arg": 1})").type(), VarType::Integer);
    // Arguments count from 1, so with two of them both 3 and 0 are out of range.
    EXPECT_THROW(read(R"({"arg": 3})"), ScriptError);
    EXPECT_THROW(read(R"({"arg": 0})"), ScriptError);
    EXPECT_EQ(objects.setArguments(nullptr), &args);
    EXPECT_THROW(read(R"({"arg": 1})"), ScriptError);
}

}  // namespace
}  // namespace ebron::testcon
