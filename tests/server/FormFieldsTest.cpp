// Form bodies decoded as browsers and the game's HTTP client encode them, and the protocol's whole numbers.
#include "server/FormFields.hpp"

#include <gtest/gtest.h>

namespace glimmet::server {
namespace {

TEST(FormFieldsTest, BodiesDecodeFieldByField)
{
    const struct {
        const char* body;
        const char* name;
        const char* value;
    } cases[] = {
        {"a=1&b=2", "b", "2"},
        {"name=Ann+Lee", "name", "Ann Lee"},
        {"name=%41nn%2b%26", "name", "Ann+&"},
        {"name=100%", "name", "100%"},
        {"name=%4", "name", "%4"},
        {"name=%zz", "name", "%zz"},
        {"name=first&name=second", "name", "first"},
        {"&&name=x&", "name", "x"},
        {"flag", "flag", ""},
        {"n%61me=y", "name", "y"},
        {"name=a=b", "name", "a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const FormFields fields = FormFields::parse(c.body);
        ASSERT_NE(fields.text(c.name), nullptr);
        EXPECT_EQ(*fields.text(c.name), c.value);
    }
    EXPECT_EQ(FormFields::parse("a=1").text("b"), nullptr);
}

TEST(FormFieldsTest, WholeNumbersAreDigitsOnly)
{
    const struct {
        const char* text;
        std::optional<long long> value;
    } cases[] = {
        {"0", 0},
        {"-17", -17},
        {"007", 7},
        {"999999999999999999", 999999999999999999LL},
        {"9999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormFields::parseInteger(c.text), c.value);
    }
}

} // namespace
} // namespace glimmet::server
