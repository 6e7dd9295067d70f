// Fixed text fields of the platform records: cut to fit, never mid-character.

#include "KplSimText.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(SimText, FieldsAreCutBetweenGbkCharacters)
{
    const std::string name = kplsim::toGbk(QStringLiteral("浦发银行"));  // 8 bytes
    ASSERT_EQ(8u, name.size());
    struct Case {
        std::string src;
        std::string kept;
    } cases[] = {
        {"ABCDEFGHIJ", "ABCDEF"},           // plain text: cut at the field's end
        {name, name.substr(0, 6)},          // three whole characters fill the 6 bytes
        {"A" + name, "A" + name.substr(0, 4)},  // the third character would be split
        {"AB", "AB"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char field[7];
        std::memset(field, 'x', sizeof field);
        kplsim::put(field, c.src);
        EXPECT_EQ(c.kept, kplsim::text(field)) << c.src;
        EXPECT_EQ('\0', field[6]);
    }
    char field[7];
    kplsim::put(field, ("A" + name).c_str());  // the same from a C text
    EXPECT_EQ("A" + name.substr(0, 4), kplsim::text(field));
    kplsim::put(field, static_cast<const char*>(nullptr));
    EXPECT_EQ("", kplsim::text(field));
    // A lead byte at the very end of the text stands alone.
    EXPECT_EQ(3u, kplsim::gbkFit(std::string("AB\x81"), 6));
}

} // namespace
