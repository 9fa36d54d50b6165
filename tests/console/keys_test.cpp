#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.h"
#include "keys.h"

namespace console {
namespace {

// Feeds the parts one after another, with a time-out after each.
std::string Decode(const std::vector<std::string>& parts) {
  TerminalKeys decoder;
  std::deque<Key> keys;
  for (const std::string& part : parts) {
    for (const char byte : part) decoder.Feed(static_cast<unsigned char>(byte), keys);
    decoder.Expire(keys);
  }
  return Names(keys);
}

TEST(TerminalKeys, SequencesAndControlBytes) {
  struct Case {
    std::string bytes, keys;
  };
  const Case cases[] = {
      // Cursor and editing keys in their CSI and SS3 forms, with modifiers.
      {"\x1b[D\x1b[C\x1bOD\x1bOC", "<L><R><L><R>"},
      {"\x1b[H\x1b[F\x1bOH\x1bOF", "<H><E><H><E>"},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "<H><E><H><E>"},
      {"\x1b[2~\x1b[3~", "<I><D>"},
      {"\x1b[1;5D\x1b[1;2C\x1b[1;3H\x1b[3;5~\x1bO5D", "<L><R><H><D><L>"},
      // Keys with no meaning, each taken whole.
      {"\x1b[A\x1b[B\x1bOA\x1b[1;5B", "<U><U><U><U>"},
      {"\x1b[5~\x1b[15~\x1bOP\x1b[[A\x1b[Z", "<U><U><U><U><U>"},
      {"\x1b[<0;3;4M\x1b[200~\x1b[27;5;9~", "<U><U><U>"},
      {"\x1b[1;4R", "<U>"},  // a cursor report nobody asked for (Shift+F3 on some terminals)
      // Only [ and O go on from an Esc: Esc and a key that came right after it.
      {"12\x1b" "5\x1b\r\x1bx", "12<X>5<X><N><X>x"},
      {"1\x1b[9\r2", "1<U><N>2"},           // a sequence cut off by a control byte
      {"\x1b\x1b[D", "<X><L>"},
      // Control bytes.
      {"\r\n\n\r\r", "<N><N><N><N>"},  // LF right after CR belongs to it
      {"\x7f\b\t\x03", "<B><B><T><C>"},
      {"\x1a\x1c\x04\x11\x13", "<U><U><U><U><U>"},  // Ctrl+Z, Ctrl+\, Ctrl+D, Ctrl+Q, Ctrl+S
      {"a Z~", "a Z~"},
      // UTF-8: U+0000..U+00FF are characters, anything else has no meaning.
      {"\xc3\xa9\xc2\xa0\xc3\xbf", "\xe9\xa0\xff"},
      {"\xc4\x80\xe2\x82\xac\xf0\x9f\x98\x80", "<U><U><U>"},
      {"\xe0\x80\x80\xc1\xbf", "<U><U><U>"},  // overlong forms
      {"\xe0\x82\x80\xe0\x83\xbf", "<U><U>"},  // U+0080 and U+00FF in three bytes: no character either
      {"\x80\xc3" "a\xc3\x1b[D", "<U><U>a<U><L>"},
      {"\x1b\xc3\xa9\x1b\x7f", "<X>\xe9<X><B>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode({c.bytes}), c.keys) << c.bytes;
}

TEST(TerminalKeys, TimeOutsSettlePendingBytes) {
  struct Case {
    std::vector<std::string> parts;  // a time-out after each part
    std::string keys;
  };
  const Case cases[] = {
      {{"\x1b"}, "<X>"},                 // a lone Esc
      {{"12\x1b", "3"}, "12<X>3"},
      {{"\x1b", "[D"}, "<X>[D"},         // too late to be one sequence
      {{"\x1b["}, "<U>"},                // Alt+[
      {{"\x1b[1;5"}, "<U>"},
      {{"\xc3"}, "<U>"},
      {{"\xe2\x82", "a"}, "<U>a"},
      {{"\r", "\n"}, "<N>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.parts), c.keys) << c.parts.front();
}

TEST(TerminalKeys, SplitSequencesDecodeByteByByte) {
  // Bytes of one sequence arriving one read at a time are still one key, as
  // long as no time-out comes between them.
  const std::string bytes = "\x1b[1;5D\x1bOH\xc3\xa9\x1b[3~";
  TerminalKeys decoder;
  std::deque<Key> keys;
  for (const char byte : bytes) {
    const std::size_t before = keys.size();
    decoder.Feed(static_cast<unsigned char>(byte), keys);
    EXPECT_EQ(decoder.Pending(), keys.size() == before);  // waiting until the key is complete
  }
  EXPECT_EQ(Names(keys), "<L><H>\xe9<D>");
}

TEST(TerminalKeys, CursorReportsAreKeptOutOfTheKeys) {
  TerminalKeys decoder;
  std::deque<Key> keys;
  decoder.AwaitReport();
  for (const char byte : std::string("1\x1b[12;34R2\x1b[1;4R"))
    decoder.Feed(static_cast<unsigned char>(byte), keys);
  EXPECT_EQ(Names(keys), "12<U>");  // only one report was asked for
  EXPECT_EQ(decoder.TakeReport(), (CursorReport{12, 34}));
  EXPECT_EQ(decoder.TakeReport(), std::nullopt);
}

// A query that gave up: its answer, when it comes after all, is not the
// answer of the next query, which is the one after it.
TEST(TerminalKeys, ALateReportIsNotTakenForTheNextOne) {
  TerminalKeys decoder;
  std::deque<Key> keys;
  const auto feed = [&](const std::string& bytes) {
    for (const char byte : bytes) decoder.Feed(static_cast<unsigned char>(byte), keys);
  };
  decoder.AwaitReport();
  decoder.GiveUpReport();
  feed("a\x1b[3;61R");  // late, while keys are typed
  EXPECT_EQ(decoder.TakeReport(), std::nullopt);
  decoder.AwaitReport();
  decoder.GiveUpReport();
  decoder.AwaitReport();
  feed("\x1b[5;1R");
  EXPECT_EQ(decoder.TakeReport(), std::nullopt) << "the answer of the query that gave up";
  feed("\x1b[7;9R\x1b[1;2R");
  EXPECT_EQ(decoder.TakeReport(), (CursorReport{7, 9}));
  EXPECT_EQ(Names(keys), "a<U>");  // not asked for
}

// The lines of a dumb terminal: what an arrow key sends is one key with no
// meaning, not an Esc; Esc with any other byte is Esc.
TEST(LineKeys, SequencesHaveNoMeaning) {
  struct Case {
    std::string bytes, keys;
  };
  const Case cases[] = {
      {"12345\x1b[D\x1b[D9\n", "12345<U><U>9<N>"},
      {"1\x1bOD\x1b[1;5C\x1b[3~2\r\n", "1<U><U><U>2<N>"},
      {"1\x1b" "2\x1b\n", "1<X>2<X><N>"},
      {"\x1b[1\n", "<U><N>"},  // cut off by the line end
      {"\x1b\x1b[A", "<X><U>"},
      {"\x1b", "<X>"},  // at the end of the input
      {"\x1b[", "<U>"},
      {"\x7f\t\x03\xe9", "<B><T><C>\xe9"},
  };
  for (const Case& c : cases) {
    LineKeys decoder;
    std::deque<Key> keys;
    for (const char byte : c.bytes) decoder.Feed(static_cast<unsigned char>(byte), keys);
    decoder.Expire(keys);
    EXPECT_EQ(Names(keys), c.keys) << c.bytes;
  }
}

TEST(ByteKeys, BytesAreKeysWithoutSequences) {
  ByteKeys decoder;
  std::string names;
  for (const char byte : std::string("1\x1b[D\r\n\n\x7f\b\t\x03\x01\xe9"))
    if (const std::optional<Key> key = decoder.Feed(static_cast<unsigned char>(byte))) names += Name(*key);
  EXPECT_EQ(names, "1<X>[D<N><N><B><B><T><C><U>\xe9");
}

}  // namespace
}  // namespace console
