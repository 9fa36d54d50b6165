#pragma once

// A terminal screen for the tests: width x height cells, understanding the
// bytes that Screen sends (printable UTF-8, CR, LF, BEL, ESC [ n A/B/C/D and
// ESC [ J)
// with the usual autowrap: a character written in the last column leaves
// the cursor there with a wrap pending, and the next character goes to the
// start of the next row, scrolling at the bottom. Anything else is a fault.

#include <string>
#include <string_view>
#include <vector>

#include "screen.h"

namespace console {

class ScreenModel : public ScreenOutput {
 public:
  ScreenModel(int width, int height)
      : width_(width), height_(height), cells_(static_cast<std::size_t>(height), std::u32string(static_cast<std::size_t>(width), U' ')) {}

  void Write(std::string_view bytes) override {
    ++writes;
    sent = bytes;
    all += bytes;
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char byte = static_cast<unsigned char>(bytes[i]);
      if (byte == '\r') {
        column = 0;
        wrapPending = false;
        ++i;
      } else if (byte == '\n') {
        LineFeed();
        wrapPending = false;
        ++i;
      } else if (byte == '\a') {
        ++bells;
        ++i;
      } else if (byte == 0x1b) {
        i = Sequence(bytes, i);
      } else if (byte < 0x20 || byte == 0x7f) {
        faults += "control byte " + std::to_string(byte) + "; ";
        ++i;
      } else {
        i = Character(bytes, i);
      }
    }
  }

  // Row `r` as UTF-8 without its trailing blanks.
  std::string Row(int r) const {
    const std::u32string& cells = cells_[static_cast<std::size_t>(r)];
    std::string text;
    for (const char32_t cp : cells.substr(0, cells.find_last_not_of(U' ') + 1)) {
      if (cp < 0x80) {
        text.push_back(static_cast<char>(cp));
      } else {
        text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
      }
    }
    return text;
  }

  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int r = 0; r < height_; ++r) rows.push_back(Row(r));
    return rows;
  }

  int row = 0, column = 0;
  bool wrapPending = false;
  int writes = 0, scrolls = 0, bells = 0;
  std::string sent;    // the last write
  std::string all;     // every write
  std::string faults;  // what the model did not understand

 private:
  void LineFeed() {
    if (row < height_ - 1) {
      ++row;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.emplace_back(static_cast<std::size_t>(width_), U' ');
    ++scrolls;
  }

  std::size_t Character(std::string_view bytes, std::size_t i) {
    char32_t cp = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 1;
    if (cp >= 0x80) {
      if ((cp & 0xE0) != 0xC0 || i + 1 >= bytes.size() || (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) != 0x80) {
        faults += "bad UTF-8; ";
        return i + 1;
      }
      cp = ((cp & 0x1F) << 6) | (static_cast<unsigned char>(bytes[i + 1]) & 0x3F);
      length = 2;
    }
    if (wrapPending) {
      column = 0;
      LineFeed();
      wrapPending = false;
    }
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = cp;
    if (column == width_ - 1)
      wrapPending = true;
    else
      ++column;
    return i + length;
  }

  std::size_t Sequence(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      faults += "ESC without [; ";
      return i + 1;
    }
    std::size_t j = i + 2;
    int count = 0;
    bool digits = false;
    while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
      count = count * 10 + (bytes[j] - '0');
      digits = true;
      ++j;
    }
    if (!digits) count = 1;
    if (j >= bytes.size()) {
      faults += "cut sequence; ";
      return j;
    }
    wrapPending = false;
    switch (bytes[j]) {
      case 'A': row = std::max(row - count, 0); break;
      case 'B': row = std::min(row + count, height_ - 1); break;
      case 'C': column = std::min(column + count, width_ - 1); break;
      case 'D': column = std::max(column - count, 0); break;
      case 'J':
        if (digits) {
          faults += "sequence J with a count; ";
          break;
        }
        cells_[static_cast<std::size_t>(row)].replace(static_cast<std::size_t>(column), std::u32string::npos,
                                                      static_cast<std::size_t>(width_ - column), U' ');
        for (std::size_t r = static_cast<std::size_t>(row) + 1; r < cells_.size(); ++r)
          cells_[r].assign(static_cast<std::size_t>(width_), U' ');
        break;
      default: faults += std::string("sequence ") + bytes[j] + "; ";
    }
    return j + 1;
  }

  int width_, height_;
  std::vector<std::u32string> cells_;
};

}  // namespace console
