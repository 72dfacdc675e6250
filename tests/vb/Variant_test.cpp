// Variant: the kind it holds, TypeName and IsNumeric.
#include "vb/Variant.h"

#include <gtest/gtest.h>

#include "vb/Object.h"
#include "vb/VbError.h"

namespace ebron::vb {
namespace {

// Gives the tests an object with a class name of its own. No test here calls a member, so invoke
// just throws.
class Gadget : public Object {
  public:
    std::string typeName() const override { return "Gadget"; }
    Variant invoke(std::string_view, CallKind, std::vector<Variant>&) override {
        throw VbError(err::NoSuchMember);
    }
};

TEST(Variant, TypeAndTypeName) {
    struct Case {
        Variant value;
        VarType type;
        const char* name;
    };
    // The C++ type passed in picks the kind, so the integer widths are spelled out: 16 bits make
    // an Integer, 32 bits a Long. The last two rows share the Object kind and differ only in the
    // name, which is the held object's own or "Nothing".
    const Case cases[] = {
        {Variant(), VarType::Empty, "Empty"},
        {Variant(std::int16_t{1}), VarType::Integer, "Integer"},
        {Variant(std::int32_t{1}), VarType::Long, "Long"},
        {Variant(1.0f), VarType::Single, "Single"},
        {Variant(1.0), VarType::Double, "Double"},
        {Variant(DateTime(1.0)), VarType::Date, "Date"},
        {Variant("x"), VarType::String, "String"},
        {Variant(true), VarType::Boolean, "Boolean"},
        {Variant::nothing(), VarType::Object, "Nothing"},
        {Variant(std::make_shared<Gadget>()), VarType::Object, "Gadget"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.type(), c.type);
        EXPECT_EQ(c.value.typeName(), c.name);
    }
    EXPECT_TRUE(Variant::nothing().isNothing());
    EXPECT_FALSE(Variant(std::make_shared<Gadget>()).isNothing());
    // An Empty value is not Nothing, which is an Object variant without an object.
    EXPECT_FALSE(Variant().isNothing());
}

TEST(Variant, IsNumericAsVb) {
    struct Case {
        Variant value;
        bool numeric;
    };
    // A string counts when its whole text reads as a number, with outer spaces, &H and an exponent
    // allowed. Empty is numeric but "" is not, and a date is not numeric although it is built from
    // 1.0.
    const Case cases[] = {
        {Variant(), true},           {Variant(std::int16_t{3}), true},
        {Variant(2.5), true},        {Variant(false), true},
        {Variant(" 12 "), true},     {Variant("&HFF"), true},
        {Variant("1e5"), true},      {Variant(""), false},
        {Variant("12a"), false},     {Variant(DateTime(1.0)), false},
        {Variant::nothing(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.typeName());
        EXPECT_EQ(c.value.isNumeric(), c.numeric);
    }
}

TEST(Variant, EqualityNeedsTheSameKind) {
    EXPECT_EQ(Variant("5"), Variant(std::string("5")));
    // Equal numbers of different width are unequal, so an expected value must be built with the
    // exact kind.
    EXPECT_NE(Variant(std::int16_t{5}), Variant(std::int32_t{5}));
    const auto g = std::make_shared<Gadget>();
    // Objects compare by identity: two separate Gadgets differ although nothing tells their
    // contents apart.
    EXPECT_EQ(Variant(g), Variant(g));
    EXPECT_NE(Variant(g), Variant(std::make_shared<Gadget>()));
}

}  // namespace
}  // namespace ebron::vb
