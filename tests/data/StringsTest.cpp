/*
 * Pins down how language tables are parsed and picked by device language, and how the number,
 * token, replacement and geometry helpers behave at their limits. Parsing is tested on text in
 * memory, while the language test writes tables to a folder and reads them through KDataBase. Most
 * helpers answer bad input with a harmless value such as an empty string or "0", and the checks
 * fix which one.
 */
#include "Classes/data/KDataBase.h"
#include "Classes/data/StringTable.h"
#include "Classes/data/StringUtil.h"
#include "DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"

#include <gtest/gtest.h>

namespace {

TEST(DataStringTable, LinesSplitAtTheFirstDoubleBar)
{
    // The zero byte is spliced in as its own string because a literal would end there. It closes a
    // line just as a newline does, so "nul" and "after" become separate entries.
    const auto table = StringTable::parse("a||b||c\n"
                                          "k|ey||v\n"
                                          "nl\\n||one\\ntwo\\t\n"
                                          "\n"
                                          "no separator here\n"
                                          "cr||x\r\n"
                                          "dup||first\n"
                                          "dup||second\n"
                                          "  sp ||  v  \n"
                                          "nul||before" +
                                          std::string(1, '\0') +
                                          "after||z\n"
                                          "last||no newline");
    // An escaped n turns into a line break in key and value, while an escaped t stays as two
    // characters. Spaces and the carriage return are kept, the later duplicate wins, and lines
    // without a separator vanish.
    const std::map<std::string, std::string> expected = {
        {"a", "b||c"},      {"k|ey", "v"},     {"nl\n", "one\ntwo\\t"}, {"cr", "x\r"},          {"dup", "second"},
        {"  sp ", "  v  "}, {"nul", "before"}, {"after", "z"},          {"last", "no newline"},
    };
    EXPECT_EQ(table, expected);
    EXPECT_EQ(StringTable::parse("k||v\n").at("k"), "v") << "a closing newline adds nothing";
}

TEST(DataStringTable, OverlongLineIsCutAtACharacterBoundary)
{
    // 509 bytes of key and bar, then three-byte characters: byte 512 falls inside the second one.
    const std::string line = "k||" + std::string(506, 'x') + "가나다";
    // The rest of the overlong line is dropped and not taken as a line of its own, so the entry
    // after it is still found.
    const auto table = StringTable::parse(line + "\nnext||ok");
    ASSERT_EQ(table.count("k"), 1u);
    EXPECT_EQ(table.at("k"), std::string(506, 'x') + "가");
    EXPECT_EQ(table.at("next"), "ok");
}

TEST(DataStringTable, DataBaseReadsTheTableOfTheDeviceLanguage)
{
    DataFolder resources;
    engine::FileUtils::instance().setResourcePath(resources.path());
    resources.write("string_ko.lng", "hello||안녕\ntxt_notice.png||txt_notice_ko.png\n");
    resources.write("string_en.lng", "hello||Hello\n");
    // There is no Japanese file, and the lookup gives "ERROR" without falling back to the English
    // table.
    const std::vector<std::pair<std::string, std::string>> languages = {
        {"ko", "안녕"}, {"en", "Hello"}, {"ja", "ERROR"}};
    for (const auto& [language, hello] : languages) {
        engine::setCurrentLanguage(language);
        KDataBase base;
        base.init();
        EXPECT_EQ(base.getString("hello"), hello) << language;
        EXPECT_EQ(base.getString("missing"), "ERROR");
    }
    EXPECT_EQ(KDataBase::tableFileFor("zh"), "string_zh-Hans.lng");
}

TEST(DataStringUtil, NumbersAndTokens)
{
    // Negative numbers come out as "0" here, whereas insertComma3Digit below keeps the sign.
    EXPECT_EQ(StringUtil::getCommaNumber(-5, ','), "0");
    EXPECT_EQ(StringUtil::getCommaNumber(0, ','), "0");
    EXPECT_EQ(StringUtil::getCommaNumber(999, ','), "999");
    EXPECT_EQ(StringUtil::getCommaNumber(1000, ','), "1,000");
    EXPECT_EQ(StringUtil::getCommaNumber(1234567, ','), "1,234,567");
    EXPECT_EQ(insertComma3Digit(999), "999");
    EXPECT_EQ(insertComma3Digit(1234567), "1,234,567");
    EXPECT_EQ(insertComma3Digit(-1234), "-1,234");
    EXPECT_EQ(StringUtil::getRomaNum(1), "I");
    EXPECT_EQ(StringUtil::getRomaNum(13), "XIII");
    EXPECT_EQ(StringUtil::getRomaNum(14), "");
    EXPECT_EQ(StringUtil::getRomaNum(0), "");
    EXPECT_EQ(itoa(-255, 16), "-ff");
    // INT_MIN has no positive counterpart in an int, so simply negating it would overflow.
    EXPECT_EQ(itoa(INT_MIN, 10), "-2147483648");
    EXPECT_EQ(itoa(35, 36), "z");
    EXPECT_EQ(itoa(5, 37), "");
    // A run of separators counts as one and leading ones are skipped, so no token is ever empty;
    // an empty result means there is no such token.
    EXPECT_EQ(StringUtil::getStringTok("a//b", "/", 1), "b");
    EXPECT_EQ(StringUtil::getStringTok("//a/b", "/", 0), "a");
    EXPECT_EQ(StringUtil::getStringTok("a/b", "/", 2), "");
    EXPECT_EQ(StringUtil::getStringTok("a/b", "/", -1), "");
    EXPECT_EQ(StringUtil::getFormatString("Mission%dLevel%d_Star", 1, 3), "Mission1Level3_Star");
    // Longer text is cut to 4095 characters.
    EXPECT_EQ(StringUtil::getFormatString("%s", std::string(5000, 'x').c_str()).size(), 4095u);
}

TEST(DataStringUtil, ReplaceResumesAfterTheInsertedText)
{
    std::string s = "aaa";
    // The inserted text contains the text searched for. Searching it again would never end;
    // resuming behind it turns three letters into six.
    StringUtil::replaceString(s, "a", "aa");
    EXPECT_EQ(s, "aaaaaa");
    s = "x^y^";
    StringUtil::replaceString(s, "^", "`c;");
    EXPECT_EQ(s, "x`c;y`c;");
}

TEST(DataStringUtil, InCircleIsStrict)
{
    // The point lies exactly 5 from the centre, and the edge is outside. With 3.9 the distance is
    // about 4.92.
    EXPECT_FALSE(g_inCircle({3, 4}, {0, 0}, 5));
    EXPECT_TRUE(g_inCircle({3, 3.9f}, {0, 0}, 5));
    // Comparing squares alone would accept this, since 0 is less than 1, so a negative radius must
    // be ruled out by itself.
    EXPECT_FALSE(g_inCircle({0, 0}, {0, 0}, -1));
}

} // namespace
