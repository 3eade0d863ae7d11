/*
 * Pins the token kinds to fixed numbers and spellings, and checks the lookups built on them. Name
 * is tried with both the enum value and the raw number, and has to give the same text for each.
 * Keyword goes the other way, from a word to its kind, while IsKeyword and IsOperator sort kinds
 * into groups. Inserting or reordering a kind shifts the numbers after it and fails the table.
 */
#include "token/token.h"

#include <gtest/gtest.h>

namespace token {
namespace {

TEST(TokenNames, FixedNumbersAndNames) {
  // The numbers are shared with the object core's operation codes and the
  // names appear in error texts, so both are pinned here.
  struct Case {
    int64_t number;
    Type type;
    std::string_view name;
  } cases[] = {
      {0, Type::Eof, "EOF"},         {1, Type::Newline, "NEWLINE"},  {3, Type::Dedent, "DEDENT"},
      {8, Type::FString, "FSTRING"}, {10, Type::Imag, "IMAG"},       {11, Type::If, "if"},
      {16, Type::True, "True"},      {18, Type::None, "None"},       {21, Type::Not, "not"},
      {25, Type::In, "in"},          {33, Type::Is, "is"},           {43, Type::Async, "async"},
      {44, Type::Await, "await"},    {45, Type::Plus, "+"},          {46, Type::Minus, "-"},
      {47, Type::Star, "*"},         {48, Type::Slash, "/"},         {49, Type::DoubleSlash, "//"},
      {50, Type::Percent, "%"},      {51, Type::DoubleStar, "**"},   {52, Type::Assign, "="},
      {57, Type::DoubleSlashAssign, "//="},                          {63, Type::AtAssign, "@="},
      {64, Type::LShiftAssign, "<<="},                               {65, Type::RShiftAssign, ">>="},
      {66, Type::Lambda, "lambda"},  {67, Type::Eq, "=="},           {68, Type::NotEq, "!="},
      {69, Type::Less, "<"},         {70, Type::LessEq, "<="},       {71, Type::Greater, ">"},
      {72, Type::GreaterEq, ">="},   {82, Type::Arrow, "->"},        {83, Type::Walrus, ":="},
      {84, Type::Pipe, "|"},         {85, Type::Amp, "&"},           {86, Type::Caret, "^"},
      {87, Type::Tilde, "~"},        {88, Type::LShift, "<<"},       {89, Type::RShift, ">>"},
      {90, Type::At, "@"},           {91, Type::Semicolon, ";"},     {92, Type::Illegal, "ILLEGAL"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int64_t>(c.type), c.number) << c.name;
    EXPECT_EQ(Name(c.type), c.name) << c.number;
    EXPECT_EQ(Name(c.number), c.name) << c.number;
  }
}

// Illegal is 92, so 93 is the first number past the end; -1 and INT64_MIN check the lower side.
// Such numbers get "?" rather than an out-of-range read.
TEST(TokenNames, NonKindsAreQuestionMark) {
  for (int64_t n : {int64_t{-1}, int64_t{93}, int64_t{1000}, INT64_MIN}) EXPECT_EQ(Name(n), "?") << n;
}

TEST(TokenKeywords, Lookup) {
  struct Case {
    std::string_view word;
    // Holds nullopt for a word that lexes as a plain name: matching is by case and whole word, so
    // "none" and "iff" fail, and "match" and "case" aren't reserved.
    std::optional<Type> type;
  } cases[] = {
      {"None", Type::None},     {"none", std::nullopt},  {"NONE", std::nullopt},
      {"True", Type::True},     {"true", std::nullopt},  {"lambda", Type::Lambda},
      {"await", Type::Await},   {"async", Type::Async},  {"nonlocal", Type::Nonlocal},
      {"match", std::nullopt},  {"case", std::nullopt},  {"print", std::nullopt},
      {"i", std::nullopt},      {"", std::nullopt},      {"iff", std::nullopt},
      {"lambdas", std::nullopt}, {"continue", Type::Continue},
  };
  for (const auto& c : cases) EXPECT_EQ(Keyword(c.word), c.type) << c.word;
}

TEST(TokenKinds, Groups) {
  EXPECT_TRUE(IsKeyword(Type::Lambda));
  EXPECT_TRUE(IsKeyword(Type::If));
  EXPECT_FALSE(IsKeyword(Type::Name));
  EXPECT_TRUE(IsOperator(Type::RShiftAssign));
  EXPECT_TRUE(IsOperator(Type::Semicolon));
  // Lambda is 66, between the operators RShiftAssign (65) and Eq (67), and apart from the keywords
  // that end at Await (44). A plain range check on the numbers would therefore put it in the wrong
  // group.
  EXPECT_FALSE(IsOperator(Type::Lambda));
  // Illegal directly follows Semicolon (91), the last operator, so this pins the upper edge.
  EXPECT_FALSE(IsOperator(Type::Illegal));
}

}  // namespace
}  // namespace token
