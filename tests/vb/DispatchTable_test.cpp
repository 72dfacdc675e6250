// DispatchTable: late-bound access by name, argument coercion, by-reference write-back and
// VB's errors 438 and 450.
#include "vb/DispatchTable.h"

#include <gtest/gtest.h>

#include "support/VbErrorMatchers.h"

namespace ebron::vb {
namespace {

// A small late-bound class in the shape the control's objects take.
class FrontDesk : public Object {
  public:
    std::string typeName() const override { return "FrontDesk"; }

    Variant invoke(std::string_view name, CallKind kind, std::vector<Variant>& args) override {
        // The table holds no object of its own, so the instance is handed over with each call.
        return table().invoke(*this, name, kind, args);
    }

    static const DispatchTable<FrontDesk>& table() {
        // Built by the lambda on the first call and then shared by every FrontDesk. This works
        // because the handlers reach the instance only through self and capture nothing.
        static const DispatchTable<FrontDesk> t = [] {
            DispatchTable<FrontDesk> d;
            // Appends the suffix to strText in place; also scribbles on its by-value copy.
            d.method("AppendSuffix",
                     {{"strText", ParamType::String, true}, {"strSuffix", ParamType::String}},
                     [](FrontDesk& self, std::vector<Variant>& a) {
                         ++self.calls;
                         // Arguments are already coerced to their declared types when a handler
                         // runs, so string() can be used without a check. Writing to a[0] reaches
                         // the caller because the parameter is marked by reference.
                         a[0] = a[0].string() + a[1].string();
                         a[1] = Variant("scribbled");
                         return Variant(static_cast<std::int32_t>(a[0].string().size()));
                     });
            d.method("SetSlot", {{"intSlot", ParamType::Integer}},
                     [](FrontDesk& self, std::vector<Variant>& a) {
                         self.slot = a[0].integer();
                         return Variant();
                     });
            d.method("Attach", {{"objTarget", ParamType::Object}},
                     [](FrontDesk& self, std::vector<Variant>& a) {
                         self.attached = a[0];
                         return Variant();
                     });
            // The arguments are the value type, the getter, the setter and then the index
            // parameters. A setter finds the indexes first and the new value after them, here a[0]
            // and a[1].
            d.property(
                "SlotCaption", ParamType::String,
                [](FrontDesk& self, std::vector<Variant>& a) {
                    return Variant(self.captions.at(static_cast<std::size_t>(a[0].integer())));
                },
                [](FrontDesk& self, std::vector<Variant>& a) {
                    // The index is not checked by the table. Vector's at() throws
                    // std::out_of_range for anything outside 0 to 2, and a negative index turns
                    // into a huge unsigned one and fails in the same way.
                    self.captions.at(static_cast<std::size_t>(a[0].integer())) = a[1].string();
                    return Variant();
                },
                {{"intIndex", ParamType::Integer}});
            // An empty setter makes the property read-only. Password below leaves out the getter
            // instead and can only be written.
            d.property("CallCount", ParamType::Long,
                       [](FrontDesk& self, std::vector<Variant>&) { return Variant(self.calls); },
                       {});
            d.property("Password", ParamType::String, {},
                       [](FrontDesk& self, std::vector<Variant>& a) {
                           self.password = a[0].string();
                           return Variant();
                       });
            return d;
        }();
        return t;
    }

    std::int32_t calls = 0;
    std::int16_t slot = 0;
    Variant attached;
    std::vector<std::string> captions = std::vector<std::string>(3);
    std::string password;
};

class DispatchTableTest : public ::testing::Test {
  protected:
    // The arguments are taken by value, so whatever a handler writes back is lost when this
    // returns. A test of by-reference results has to call invoke with a vector of its own.
    Variant call(std::string_view name, std::vector<Variant> args = {},
                 CallKind kind = CallKind::Method) {
        return desk->invoke(name, kind, args);
    }

    std::shared_ptr<FrontDesk> desk = std::make_shared<FrontDesk>();
};

TEST_F(DispatchTableTest, ByRefArgumentComesBackChangedAndCoerced) {
    // Both numbers are coerced to text for the handler, which joins "12" and "7" to "127" and
    // returns its length, 3.
    std::vector<Variant> args{Variant(std::int16_t{12}), Variant(std::int16_t{7})};
    const Variant result = desk->invoke("AppendSuffix", CallKind::Method, args);
    EXPECT_EQ(result, Variant(std::int32_t{3}));
    EXPECT_EQ(args[0], Variant("127"));            // a String now, as the declared type
    EXPECT_EQ(args[1], Variant(std::int16_t{7}));  // by value: neither written nor coerced
}

TEST_F(DispatchTableTest, ArgumentsAreCoercedToTheDeclaredType) {
    // Coercion rounds ties to the even number, so "3.5" arrives as 4 and 2.5 as 2, and Empty
    // arrives as 0.
    call("SetSlot", {"3.5"});
    EXPECT_EQ(desk->slot, 4);
    call("SetSlot", {2.5});
    EXPECT_EQ(desk->slot, 2);
    call("SetSlot", {Variant()});
    EXPECT_EQ(desk->slot, 0);

    // A value that neither failing call could produce, so any change to slot would show that the
    // handler had run.
    desk->slot = 9;
    EXPECT_VB_ERROR(call("SetSlot", {"abc"}), err::TypeMismatch);
    EXPECT_VB_ERROR(call("SetSlot", {40000.0}), err::Overflow);
    EXPECT_EQ(desk->slot, 9);  // the body never ran
}

TEST_F(DispatchTableTest, ObjectParameterTakesOnlyReferences) {
    const auto other = std::make_shared<FrontDesk>();
    call("Attach", {other});
    EXPECT_EQ(desk->attached.objectAs<FrontDesk>(), other);
    call("Attach", {Variant::nothing()});
    EXPECT_TRUE(desk->attached.isNothing());
    EXPECT_VB_ERROR(call("Attach", {"x"}), err::TypeMismatch);
    // Empty is refused although Nothing is accepted, because Nothing is an object reference and
    // Empty is not.
    EXPECT_VB_ERROR(call("Attach", {Variant()}), err::TypeMismatch);
}

TEST_F(DispatchTableTest, IndexedProperty) {
    // The index "2" is coerced to the number 2 and the value 12.0 to the text "12".
    call("SlotCaption", {"2", 12.0}, CallKind::Let);  // index, then the value
    EXPECT_EQ(desk->captions[2], "12");
    EXPECT_EQ(call("SlotCaption", {std::int32_t{2}}, CallKind::Get), Variant("12"));
    EXPECT_VB_ERROR(call("SlotCaption", {}, CallKind::Get), err::WrongArgumentCount);
    // A Let needs the index and the value, so a single argument is one too few. The count is
    // checked before "x" could fail as an index.
    EXPECT_VB_ERROR(call("SlotCaption", {"x"}, CallKind::Let), err::WrongArgumentCount);
}

TEST_F(DispatchTableTest, ReadOnlyAndWriteOnlyProperties) {
    call("AppendSuffix", {"a", "b"});
    EXPECT_EQ(call("CallCount", {}, CallKind::Get), Variant(std::int32_t{1}));
    // Writing a read-only property fails as an unknown member, not as a wrong argument count.
    EXPECT_VB_ERROR(call("CallCount", {std::int32_t{5}}, CallKind::Let), err::NoSuchMember);

    // The value of a Let is coerced to the property type too, so 42 is stored as text.
    call("Password", {std::int16_t{42}}, CallKind::Let);
    EXPECT_EQ(desk->password, "42");
    EXPECT_VB_ERROR(call("Password", {}, CallKind::Get), err::NoSuchMember);
}

TEST_F(DispatchTableTest, NamesAreCaseBlindAndUnknownNamesFail) {
    call("setslot", {std::int16_t{5}});
    EXPECT_EQ(desk->slot, 5);
    call("SETSLOT", {std::int16_t{6}});
    EXPECT_EQ(desk->slot, 6);
    EXPECT_VB_ERROR(call("SetSlots", {std::int16_t{1}}), err::NoSuchMember);
    EXPECT_VB_ERROR(call("", {}), err::NoSuchMember);
    EXPECT_NE(FrontDesk::table().find("slotcaption"), nullptr);
    // The lookup needs the whole name. "Slot" does not find SlotCaption.
    EXPECT_EQ(FrontDesk::table().find("Slot"), nullptr);
}

TEST_F(DispatchTableTest, WrongArgumentCount) {
    EXPECT_VB_ERROR(call("SetSlot", {}), err::WrongArgumentCount);
    EXPECT_VB_ERROR(call("SetSlot", {std::int16_t{1}, std::int16_t{2}}), err::WrongArgumentCount);
    EXPECT_VB_ERROR(call("CallCount", {std::int32_t{1}}, CallKind::Get), err::WrongArgumentCount);
    // SetSlot exists and the count would suit a call, but assigning to a method is still reported
    // as a wrong argument count and not as an unknown member.
    EXPECT_VB_ERROR(call("SetSlot", {std::int16_t{1}}, CallKind::Let), err::WrongArgumentCount);
}

TEST_F(DispatchTableTest, MethodMayBeReadLikeAProperty) {
    // Get falls back to running the method: "ab" and "c" make three characters, and that length is
    // the result.
    EXPECT_EQ(call("AppendSuffix", {"ab", "c"}, CallKind::Get), Variant(std::int32_t{3}));
}

TEST_F(DispatchTableTest, MembersInNameOrder) {
    std::vector<std::string> names;
    for (const auto* m : FrontDesk::table().members()) names.push_back(m->name);
    // The list is sorted by name and keeps the declared spelling. SetSlot was registered before
    // Attach but comes after it here.
    EXPECT_EQ(names, (std::vector<std::string>{"AppendSuffix", "Attach", "CallCount", "Password",
                                               "SetSlot", "SlotCaption"}));
}

TEST(CoerceArgument, ByDeclaredType) {
    struct Case {
        Variant in;
        ParamType type;
        Variant out;
    };
    const auto desk = std::make_shared<FrontDesk>();
    // Variant parameters take the value as it is, so "3.5" stays text. The other types follow the
    // same rules as the conversions: "3.5" rounds to 4 as an Integer, and &H10000 is 65536 as a
    // Long. Objects and Nothing pass through unchanged.
    const Case cases[] = {
        {"3.5", ParamType::Variant, "3.5"},
        {Variant(), ParamType::Variant, Variant()},
        {std::int16_t{4}, ParamType::String, "4"},
        {"3.5", ParamType::Integer, std::int16_t{4}},
        {"&H10000", ParamType::Long, std::int32_t{65536}},
        {std::int16_t{1}, ParamType::Single, 1.0f},
        {"2.5", ParamType::Double, 2.5},
        {"1/1/2000", ParamType::Date, DateTime::fromDate(2000, 1, 1)},
        {"TRUE", ParamType::Boolean, true},
        {desk, ParamType::Object, desk},
        {Variant::nothing(), ParamType::Object, Variant::nothing()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.typeName());
        EXPECT_EQ(coerceArgument(c.in, c.type), c.out);
    }
    EXPECT_VB_ERROR(coerceArgument(std::int16_t{1}, ParamType::Object), err::TypeMismatch);
    EXPECT_VB_ERROR(coerceArgument("x", ParamType::Date), err::TypeMismatch);
    // An object is not turned into text, so passing one for a String parameter is a TypeMismatch.
    EXPECT_VB_ERROR(coerceArgument(desk, ParamType::String), err::TypeMismatch);
}

TEST(MemberKey, LowerCasesAscii) {
    EXPECT_EQ(memberKey("Resource10"), "resource10");
    // Spellings that differ only in case give the same key, which is what lets the table find
    // members whatever case the caller uses.
    EXPECT_EQ(memberKey("GetDayView"), memberKey("getdayVIEW"));
}

}  // namespace
}  // namespace ebron::vb
