/*
 * Checks how a typed reply becomes a value, comparing the result of ReplyValue with each table
 * row.
 */
#include <gtest/gtest.h>

#include "reply_item.h"

namespace console {
namespace {

TEST(ReplyValue, Table) {
  struct Case {
    std::string reply;
    std::optional<std::string> value;  // nothing: "Redo from start"
  };
  // Leading tabs and line feeds go, but a trailing tab stays and shields the blank before it;
  // quotes count only in front.
  const Case cases[] = {
      {"12", "12"},
      {"   12  ", "12"},
      {"\t\n 12", "12"},
      {"", ""},
      {"     ", ""},
      {"1,2", std::nullopt},
      {"12,", std::nullopt},
      {"\"1,2\"", "1,2"},
      {"\"  1 2 \"", "  1 2 "},
      {"\"12", "12"},
      {"\"12\"x", std::nullopt},
      {"\"12\"  ", "12"},
      {"\"\"", ""},
      {"1\"2\"", "1\"2\""},
      {"12 \t", "12 \t"},
      {"a b  ", "a b"},
  };
  // Brackets show blanks at the ends.
  for (const Case& c : cases) EXPECT_EQ(ReplyValue(c.reply), c.value) << '[' << c.reply << ']';
}

}  // namespace
}  // namespace console
