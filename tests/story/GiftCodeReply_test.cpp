/*
 * Checks how the text of a gift code reply becomes a diamond count, and how that reply is made fit
 * for the log. The parameterized suite passes raw replies to diamondsFor and expects either an
 * amount or no value. The plain tests pass logText a reply together with the code that must not
 * show in it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "story/GiftCodeReply.h"

namespace {

struct AnswerCase {
    const char* reply;
    std::optional<int> diamonds;
};

class Answer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answer, OnlyThreeFourAndFiveArePrizes) { EXPECT_EQ(GiftCodeReply::diamondsFor(GetParam().reply), GetParam().diamonds); }

// Spaces, line ends, one plus sign and leading zeros are tolerated around a number, but anything
// else beside the digits voids the reply. 18446744073709551620 is 2^64 + 4, so a parser that wraps
// at 64 bits would read it as 4 and grant 100.
INSTANTIATE_TEST_SUITE_P(GiftCodeReply, Answer,
                         ::testing::Values(AnswerCase{"3", 30}, AnswerCase{"4", 100}, AnswerCase{"5", 500},
                                           AnswerCase{" 5\r\n", 500}, AnswerCase{"+4", 100}, AnswerCase{"004", 100},
                                           AnswerCase{"0", std::nullopt}, AnswerCase{"-4", std::nullopt},
                                           AnswerCase{"+-4", std::nullopt}, AnswerCase{"4 4", std::nullopt},
                                           AnswerCase{"4x", std::nullopt}, AnswerCase{"0x4", std::nullopt},
                                           AnswerCase{"4e0", std::nullopt}, AnswerCase{"", std::nullopt},
                                           AnswerCase{"+", std::nullopt}, AnswerCase{"error", std::nullopt},
                                           AnswerCase{"  error 4", std::nullopt},
                                           AnswerCase{"18446744073709551620", std::nullopt},
                                           AnswerCase{"４", std::nullopt}));

TEST(GiftCodeReply, TheLogLineMasksTheCodeAsTypedAndAsSent) {
    EXPECT_EQ(GiftCodeReply::logText("bad code A&B", "A&B"), "bad code <code>");
    EXPECT_EQ(GiftCodeReply::logText("GET ?code=A%26B failed", "A&B"), "GET ?code=<code> failed");
    // An empty code masks nothing, although an empty string is found at every position of a text.
    EXPECT_EQ(GiftCodeReply::logText("4", ""), "4");
    EXPECT_EQ(GiftCodeReply::logText("4", "CAT"), "4");
}

TEST(GiftCodeReply, TheLogLineIsOneBoundedLine) {
    // Each control character becomes one space, so the carriage return and the escape together
    // leave two.
    EXPECT_EQ(GiftCodeReply::logText("a\nstate:1\r\x1b[2J", "zz"), "a state:1  [2J");
    const std::string longer = GiftCodeReply::logText(std::string(500, 'x'), "zz");
    EXPECT_EQ(longer.size(), GiftCodeReply::kMaxLogChars);
    EXPECT_EQ(longer.substr(longer.size() - 3), "...");
}

TEST(GiftCodeReply, ACodeThatSurvivesMaskingWithholdsTheWholeReply) {
    // The mask itself would spell the code again.
    const std::string line = GiftCodeReply::logText("<code>", "code");
    EXPECT_EQ(line.find("code>"), std::string::npos);
    // Cut off by the limit, a code across the cut still must not show.
    const std::string code = "...";
    // This code equals the three dots that end a shortened line, so the shortening itself could
    // spell it.
    EXPECT_EQ(GiftCodeReply::logText(std::string(200, 'y'), code).find(code), std::string::npos);
}

} // namespace
