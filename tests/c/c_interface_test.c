/* The C interface held against the C++ one: reads the cases that the case
 * maker (cases.cpp) writes with the C++ outcomes, makes each through
 * <arith/arith_c.h> and fails on any other text, error number or location.
 * Every operand lies in memory of exactly its length, with no NUL after it,
 * so a read past its end is a fault that the sanitizer build reports.
 *
 * Usage: c_interface_test CASES SEED COUNT (CASES: the case maker). */

#define _POSIX_C_SOURCE 200809L

#include <arith/arith_c.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;
static int errorsSeen[256];

static void Fail(const char* what, const char* line) {
  if (++failures <= 10) fprintf(stderr, "%.200s: %.200s\n", what, line);
}

static void Expect(const char* got, const char* expected, const char* line) {
  if (strcmp(got, expected) != 0) Fail(got, line);
}

/* A text of the stream ("x" and hex) in memory of its exact length; NULL
 * for the empty text. */
static char* Decode(const char* hex, size_t* length) {
  const size_t n = (strlen(hex) - 1) / 2;
  char* text = n == 0 ? NULL : malloc(n);
  for (size_t i = 0; i < n; ++i) {
    unsigned byte;
    sscanf(hex + 1 + 2 * i, "%2x", &byte);
    text[i] = (char)byte;
  }
  *length = n;
  return text;
}

/* Appends "x" and the hex of `text` to `out`, which has room for it. */
static char* Encode(char* out, const char* text, size_t length) {
  *out++ = 'x';
  for (size_t i = 0; i < length; ++i) out += sprintf(out, "%02x", (unsigned char)text[i]);
  *out = '\0';
  return out;
}

/* The outcome as the stream writes it: "= TEXT", "=" for a call without a
 * text, or "! NUMBER HHHH:HHHH". The caller frees it. */
static char* Outcome(arith_status status, const char* text, size_t length, int hasText) {
  char* out = malloc(2 * length + 32);
  if (status.number != 0) {
    char location[10];
    arith_format_location(status.location, location);
    sprintf(out, "! %d %s", status.number, location);
    if (text != NULL || strcmp(status.message, arith_error_message(status.number)) != 0)
      Fail("an error with a text or another message", out);
    if (status.number > 0 && status.number < 256) errorsSeen[status.number] = 1;
  } else if (hasText) {
    strcpy(out, "= ");
    Encode(out + 2, text, length);
    if (text[length] != '\0' || status.location != 0 || status.message != NULL) Fail("a result without its NUL", out);
  } else {
    strcpy(out, "=");
  }
  return out;
}

/* Each result in both forms, handed out and written into a buffer of
 * ARITH_TEXT_MAX + 1 bytes: the outcome `expected` from each. */
static char room[ARITH_TEXT_MAX + 1];
static void ExpectBoth(arith_status handed, char* text, size_t length, arith_status written, size_t writtenLength,
                       const char* expected, const char* line) {
  char* got = Outcome(handed, text, length, 1);
  Expect(got, expected, line);
  free(got);
  arith_free(text);
  if (written.number != 0 && (writtenLength != 0 || room[0] != '\0')) Fail("a written error with a text", line);
  got = Outcome(written, written.number != 0 ? NULL : room, writtenLength, 1);
  Expect(got, expected, line);
  free(got);
}

/* The product's text after a step, appended to `outcome` after a space;
 * written into a buffer, as much of it as fits. */
static char* WithText(char* outcome, const arith_running_product* product) {
  char* text;
  size_t length, writtenLength = 1;
  const arith_status status = arith_running_product_text(product, &text, &length);
  const arith_status written = arith_running_product_text_into(product, room, sizeof room, &writtenLength);
  const size_t fits = length < sizeof room ? length : sizeof room - 1;
  if (written.number != status.number || writtenLength != length || memcmp(room, text, fits) != 0 || room[fits] != 0)
    Fail("the product's text written unlike the one handed out", outcome);
  char* line = malloc(strlen(outcome) + 2 * length + 8);
  char* end = line + sprintf(line, "%s ", outcome);
  if (status.number == 0) Encode(end, text, length);
  arith_free(text);
  free(outcome);
  return line;
}


typedef arith_status (*Handed)(const char*, size_t, const char*, size_t, char**, size_t*);
typedef arith_status (*Written)(const char*, size_t, const char*, size_t, char*, size_t, size_t*);

/* One line of the stream; `product` is the running product of the lines
 * since "product". */
static void Check(char* line, arith_running_product** product) {
  char* copy = strdup(line);
  char* words[8] = {0};
  int count = 0;
  for (char* word = strtok(copy, " "); word != NULL && count < 8; word = strtok(NULL, " ")) words[count++] = word;
  const char* op = words[0];
  size_t aLength = 0, bLength = 0;
  char* a = count > 1 && words[1][0] == 'x' ? Decode(words[1], &aLength) : NULL;
  char* b = count > 2 && words[2][0] == 'x' ? Decode(words[2], &bLength) : NULL;
  /* What follows the operands in the line: the expected outcome. */
  const char* rest = strstr(line, " = ") ? strstr(line, " = ") + 1 : strstr(line, " ! ") ? strstr(line, " ! ") + 1 : "";
  char* text = NULL;
  size_t length = 0;
  if (strcmp(op, "add") == 0 || strcmp(op, "subtract") == 0 || strcmp(op, "multiply") == 0) {
    const int which = op[0] == 'a' ? 0 : op[0] == 's' ? 1 : 2;
    const Handed handed[] = {arith_add, arith_subtract, arith_multiply};
    const Written written[] = {arith_add_into, arith_subtract_into, arith_multiply_into};
    const arith_status status = handed[which](a, aLength, b, bLength, &text, &length);
    size_t writtenLength = 1;
    const arith_status intoStatus = written[which](a, aLength, b, bLength, room, sizeof room, &writtenLength);
    ExpectBoth(status, text, length, intoStatus, writtenLength, rest, line);
  } else if (strcmp(op, "divide") == 0) {
    const int places = atoi(words[3]);
    const arith_status status = arith_divide(a, aLength, b, bLength, places, &text, &length);
    size_t writtenLength = 1;
    const arith_status intoStatus =
        arith_divide_into(a, aLength, b, bLength, places, room, sizeof room, &writtenLength);
    ExpectBoth(status, text, length, intoStatus, writtenLength, rest, line);
  } else if (strcmp(op, "compare") == 0) {
    char got[8];
    sprintf(got, "%d", arith_compare(a, aLength, b, bLength));
    Expect(got, words[3], line);
  } else if (strcmp(op, "product") == 0) {
    arith_running_product_free(*product);
    if (arith_running_product_new(a, aLength, product).number != 0) Fail("no product", line);
  } else if (strcmp(op, "by") == 0 || strcmp(op, "repeatedly") == 0) {
    const arith_status status =
        op[0] == 'b' ? arith_running_product_multiply_by(*product, a, aLength)
                     : arith_running_product_multiply_by_repeatedly(*product, a, aLength, strtoull(words[2], NULL, 10));
    char* got = WithText(Outcome(status, NULL, 0, 0), *product);
    Expect(got, rest, line);
    free(got);
  } else if (strcmp(op, "copy") == 0) {
    arith_running_product* second = NULL;
    if (arith_running_product_copy(*product, &second).number != 0 || !arith_running_product_equal(second, *product))
      Fail("a copy unlike its product", line);
    arith_running_product_free(*product);
    *product = second;
    char* got = WithText(strdup("copy"), *product);
    Expect(got, line, line);
    free(got);
  } else if (strcmp(op, "end") == 0) {
    arith_running_product_free(*product);
    *product = NULL;
  } else {
    Fail("an unknown case", line);
  }
  free(a);
  free(b);
  free(copy);
}

/* What the stream does not show: texts that a NUL does not end, the
 * messages, a NULL length, and copies that go their own ways. */
static void CheckAlone(void) {
  static const struct {
    const char* text;
    size_t length;
    const char* product; /* of the text by "2" */
  } kViews[] = {
      {"1234", 2, "24"}, /* only the length counts */
      {"1\0"
       "5",
       3, "210"},      /* a NUL is a character, read as 0 */
      {NULL, 0, NULL}, /* the empty text: error 9 */
  };
  for (size_t i = 0; i < sizeof kViews / sizeof kViews[0]; ++i) {
    char* text;
    const arith_status status = arith_multiply(kViews[i].text, kViews[i].length, "2", 1, &text, NULL);
    if (kViews[i].product == NULL ? status.number != 9 || text != NULL : strcmp(text, kViews[i].product) != 0)
      Fail("a view", kViews[i].product ? kViews[i].product : "(empty)");
    arith_free(text);
  }
  static const struct {
    int number;
    const char* message;
  } kMessages[] = {{5, "Illegal function call"},
                   {9, "Subscript out of range"},
                   {11, "Division by zero"},
                   {14, "Out of string space"},
                   {1, "Unprintable error"}};
  for (size_t i = 0; i < sizeof kMessages / sizeof kMessages[0]; ++i)
    if (strcmp(arith_error_message(kMessages[i].number), kMessages[i].message) != 0)
      Fail("a message", kMessages[i].message);
  /* Into a buffer too small, as snprintf writes: what fits before a NUL,
   * and the whole length. */
  static const struct {
    size_t size;
    const char* written;
  } kShortRooms[] = {{0, "Z"}, {1, ""}, {3, "-2"}, {5, "-2.2"}, {6, "-2.25"}};
  for (size_t i = 0; i < sizeof kShortRooms / sizeof kShortRooms[0]; ++i) {
    char buffer[8] = "Z";
    size_t length = 0;
    const arith_status status = arith_multiply_into("-1.5", 4, "1.5", 3, buffer, kShortRooms[i].size, &length);
    if (status.number != 0 || length != 5 || strcmp(buffer, kShortRooms[i].written) != 0)
      Fail("a short buffer", kShortRooms[i].written);
  }
  char location[10];
  arith_format_location(0x1A00ABCDu, location);
  Expect(location, "1A00:ABCD", "the location");

  arith_running_product *product = NULL, *copy = NULL;
  char* text;
  arith_running_product_new("-1.5", 4, &product);
  arith_running_product_copy(product, &copy);
  arith_running_product_multiply_by(copy, "-1.5", 4);
  if (arith_running_product_equal(product, copy)) Fail("a copy that follows its product", "-1.5");
  arith_running_product_text(product, &text, NULL);
  Expect(text, "-1.5", "the product after its copy's multiplication");
  arith_free(text);
  arith_running_product_text(copy, &text, NULL);
  Expect(text, "2.25", "the copy");
  arith_free(text);
  arith_running_product_free(product);
  arith_running_product_free(copy);
  arith_free(NULL);
  arith_running_product_free(NULL);
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fputs("usage: c_interface_test CASES SEED COUNT\n", stderr);
    return 2;
  }
  CheckAlone();
  char command[4096];
  snprintf(command, sizeof command, "'%s' %s %s", argv[1], argv[2], argv[3]);
  FILE* cases = popen(command, "r");
  char* line = NULL;
  size_t room = 0;
  ssize_t read;
  long lines = 0;
  arith_running_product* product = NULL;
  while ((read = getline(&line, &room, cases)) > 0) {
    if (line[read - 1] == '\n') line[read - 1] = '\0';
    Check(line, &product);
    ++lines;
  }
  free(line);
  arith_running_product_free(product);
  if (pclose(cases) != 0 || lines == 0) Fail("the case maker failed", command);
  static const char* const kErrors[] = {"5", "9", "11"};
  for (size_t i = 0; i < sizeof kErrors / sizeof kErrors[0]; ++i)
    if (!errorsSeen[atoi(kErrors[i])]) Fail("no case of this error", kErrors[i]);
  if (failures > 0) fprintf(stderr, "%d of %ld cases differ\n", failures, lines);
  return failures == 0 ? 0 : 1;
}
