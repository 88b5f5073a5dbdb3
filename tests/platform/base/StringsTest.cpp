/*
 * Tests placeholders, UTF-8 cuts and the web encodings.
 */
#include <gtest/gtest.h>

#include "platform/base/Encoding.h"
#include "platform/base/Strings.h"

namespace varnel {
namespace {

TEST(Strings, FillsPlaceholdersInOnePass) {
    StringMap const values{{"name", "%pass%"}, {"pass", "x"}, {"logo", "L"}, {"logo_text", "$logo"}};
    // The "%pass%" that comes from `name` is not filled in again, and unknown or unclosed names
    // stay as they are.
    EXPECT_EQ(replaceVals("100% %name%%pass% %other% %pass", values, '%'), "100% %pass%x %other% %pass");
    EXPECT_EQ(replaceVals("$logo;$logo_text $logos $", values, '$'), "L;$logo $logos $");
}

TEST(Strings, CutsBetweenCharacters) {
    // "ñ" takes two bytes in UTF-8 but counts as one character.
    EXPECT_EQ(firstCharacters("añb", 2), "añ");
    EXPECT_EQ(characterCount("añb"), 3U);
}

TEST(Encoding, ReadsFormsAndEscapesMarkup) {
    // Broken escapes stay literal, and a pair without a name is dropped.
    EXPECT_EQ(parseForm("a=1+%26%zz%4&=skipped&b&c%5B%5D=%3d"),
              (StringMap{{"a", "1 &%zz%4"}, {"b", ""}, {"c[]", "="}}));
    EXPECT_EQ(urlEncode("a b/ñ"), "a%20b%2F%C3%B1");
    EXPECT_EQ(escapeHtml("<a b=\"'&\">"), "&lt;a b=&quot;&#39;&amp;&quot;&gt;");
    EXPECT_EQ(toHex(*fromHex("00fF")), "00ff");
    EXPECT_FALSE(fromHex("abc"));
}

}  // namespace
}  // namespace varnel
