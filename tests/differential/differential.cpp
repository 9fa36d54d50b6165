// Gives the outcomes of the library's operations and of the two programs on
// random inputs, so that two builds (an older commit and a newer one) can be
// compared: same seed, same inputs, so the same digests unless an outcome
// differs. It uses the public interface only, so that one source builds
// against every version of the library.
//
//   differential library OPERATION FIRST_BLOCK END_BLOCK SEED [dump]
//     One line per block of kBlockCases cases: the operation, the block, its
//     number of cases, a digest of every outcome (text, or error number and
//     location) and how often each error came. With "dump", one line per
//     case instead: its operands and its outcome, escaped.
//   differential program PATH NAME FIRST END SEED [dump]
//     One line per run of the program at PATH (NAME is multix or power): a
//     digest of standard output, standard error and the exit code; with
//     "dump", the run's arguments, input, modes and outcome.

#include <arith/arith.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error_of.h"
#include "operand_maker.h"
#include "run_process.h"

namespace {

constexpr int kBlockCases = 100'000;

using arith::test::OperandMaker;

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E37'79B9'7F4A'7C15u;
  x = (x ^ (x >> 30)) * 0xBF58'476D'1CE4'E5B9u;
  x = (x ^ (x >> 27)) * 0x94D0'49BB'1331'11EBu;
  return x ^ (x >> 31);
}

std::uint64_t SeedOf(std::string_view what, std::uint64_t seed, std::uint64_t index) {
  std::uint64_t h = seed;
  for (const char ch : what) h = Mix(h ^ static_cast<unsigned char>(ch));
  return Mix(h ^ Mix(index));
}

class Digest {
 public:
  void Add(std::string_view data) {
    for (const char ch : data) hash_ = (hash_ ^ static_cast<unsigned char>(ch)) * 0x100'0000'01B3u;
    hash_ = (hash_ ^ 0xFF) * 0x100'0000'01B3u;  // a separator no byte sum can fake
    hash_ = Mix(hash_ ^ data.size());
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF2'9CE4'8422'2325u;
};

// Printable ASCII but the blank as it is, every other byte as \xHH (the
// blank too, so that the blanks between operands are unmistakable, and an
// empty operand shows as nothing between two of them); a backslash doubled.
std::string Escaped(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\\')
      out += "\\\\";
    else if (byte > 0x20 && byte < 0x7F)
      out.push_back(ch);
    else
      out.append("\\x").push_back(kHex[byte >> 4]), out.push_back(kHex[byte & 15]);
  }
  return out;
}

// The second operand: mostly one of its own, now and then the first one
// again, or the first one with one change, so that equal and nearly equal
// operands (a - a, a compared with a) come often enough.
std::string Second(OperandMaker& maker, const std::string& first, int longest) {
  const unsigned kind = maker.Below(100);
  if (kind < 80 || first.empty()) return maker.Any(longest);
  std::string second = first;
  const auto at = maker.Below(static_cast<unsigned>(first.size()));
  switch (kind % 5) {
    case 0: return second;
    case 1: second[at] = static_cast<char>('0' + maker.Below(10)); return second;
    case 2: return second.front() == '-' ? second.substr(1) : "-" + second;
    case 3: return second.insert(second.front() == '-' ? 1 : 0, maker.Below(4), '0');
    default: return second + (second.find('.') == std::string::npos ? "." : "") + std::string(1 + maker.Below(3), '0');
  }
}

// The outcome of one call: its text, or "error N at LOCATION".
std::string Outcome(const auto& call) { return tests::OutcomeOf(call); }

// One case of an operation: its operands as written out, and its outcome.
struct Case {
  std::string operands, outcome;
};

// A running product through a few steps: multiplications, texts, copies,
// moves and comparisons, each step's outcome written down.
Case RunningProductCase(OperandMaker& maker) {
  Case c;
  const std::string start = maker.Any(2000);
  c.operands = Escaped(start);
  auto product = std::make_unique<arith::RunningProduct>(start);
  std::unique_ptr<arith::RunningProduct> other;
  const int steps = 1 + static_cast<int>(maker.Below(8));
  for (int step = 0; step < steps; ++step) {
    const unsigned kind = maker.Below(20);
    if (kind < 12) {
      const std::string factor = maker.Below(3) == 0 ? start : maker.Any(kind < 1 ? 3000 : 300);
      c.operands += " *" + Escaped(factor);
      c.outcome += Outcome([&] {
        product->MultiplyBy(factor);
        return std::string("ok");
      });
    } else if (kind < 15) {
      c.operands += " text";
    } else if (kind < 16) {
      c.operands += " copy";
      other = std::make_unique<arith::RunningProduct>(*product);
      c.outcome += Outcome([&] {
        other->MultiplyBy("3");
        return std::string(*other == *product ? "=" : "!=");
      });
    } else if (kind < 17) {
      c.operands += " move";
      arith::RunningProduct moved(std::move(*product));
      c.outcome += (*product == arith::RunningProduct("") ? "" : "moved-from:" + product->Text()) + ",";
      *product = std::move(moved);
    } else if (kind < 18) {
      c.operands += " assign";
      const arith::RunningProduct source(maker.Any(100));
      *product = source;
      c.outcome += (*product == source ? "=" : "!=");
    } else {
      const std::string text = maker.Any(60);
      c.operands += " ==" + Escaped(text);
      c.outcome += (*product == arith::RunningProduct(text) ? "=" : "!=");
    }
    c.outcome.append(" ").append(product->Text()).push_back(';');
  }
  return c;
}

Case LibraryCase(const std::string& operation, OperandMaker& maker) {
  if (operation == "running") return RunningProductCase(maker);
  // Long operands now and then, long ones on both sides rarely; the
  // division's digit-by-digit way costs the product of the quotient's and
  // the divisor's lengths, so its operands stay shorter.
  const int longest = operation == "divide" ? 8000 : 20000;
  const std::string a = maker.Any(longest);
  const std::string b = Second(maker, a, longest);
  Case c;
  c.operands = Escaped(a) + " " + Escaped(b);
  if (operation == "compare") {
    c.outcome = std::to_string(arith::CompareNumbers(a, b));
  } else if (operation == "add") {
    c.outcome = Outcome([&] { return arith::AddNumbers(a, b); });
  } else if (operation == "subtract") {
    c.outcome = Outcome([&] { return arith::SubtractNumbers(a, b); });
  } else if (operation == "multiply") {
    c.outcome = Outcome([&] { return arith::MultiplyNumbers(a, b); });
  } else if (operation == "divide") {
    int places = maker.Places();
    // Thousands of places only with a short divisor: each place costs a
    // pass over the divisor on the digit-by-digit way.
    if (places > 200 && b.size() > 40) places %= 200;
    c.operands += " " + std::to_string(places);
    c.outcome = Outcome([&] { return arith::DivideNumbers(a, b, places); });
  } else {
    std::cerr << "unknown operation " << operation << "\n";
    std::exit(2);
  }
  return c;
}

int RunLibrary(const std::string& operation, long first, long end, std::uint64_t seed, bool dump) {
  for (long block = first; block < end; ++block) {
    OperandMaker maker(SeedOf(operation, seed, static_cast<std::uint64_t>(block)));
    Digest digest;
    std::map<std::string, long> errors;
    for (int n = 0; n < kBlockCases; ++n) {
      const Case c = LibraryCase(operation, maker);
      digest.Add(c.outcome);
      // Every "error N at HHHH:HHHH" in the outcome (a running product has several).
      for (auto at = c.outcome.find("error "); at != std::string::npos; at = c.outcome.find("error ", at + 1)) {
        const auto end = c.outcome.find(':', at);
        if (end != std::string::npos) ++errors[c.outcome.substr(at + 6, end + 5 - at - 6)];
      }
      if (dump)
        std::cout << block << ":" << n << "\t" << c.operands << "\t" << Escaped(c.outcome) << "\n";
    }
    if (dump) continue;
    std::cout << operation << " " << block << " " << kBlockCases << " " << std::hex << digest.value() << std::dec;
    for (const auto& [error, count] : errors) {
      std::string name = error;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      std::cout << " " << name << "=" << count;
    }
    std::cout << "\n";
  }
  return 0;
}

// A reply of a dialogue: a number of any shape, now and then edited with
// the keys a file can hold, too long for a reply, or broken off.
std::string Reply(OperandMaker& maker, int longest) {
  std::string text = maker.Any(longest);
  if (text.size() > 300 && maker.Below(4) != 0) text.resize(maker.Below(300));
  const unsigned kind = maker.Below(100);
  static const char* const kKeys[] = {"\b", "\x7F", "\t", "\x1B", "\x1B[D", "\x1B[C", "\x1B[H", "\x1B[F",
                                      "\x1B[2~", "\x1B[3~", "\x1B[A", "\x1BOP", "\x03", "\x1A", "\xC3\xA9",
                                      "\xE0\x82\x80", "\xE0\x83\xBF", "\xC2", "\x1B[1;5D", "\x00"};
  if (kind < 15) {
    for (int i = static_cast<int>(1 + maker.Below(3)); i > 0; --i) {
      const std::string key(kKeys[maker.Below(std::size(kKeys))]);
      text.insert(maker.Below(static_cast<unsigned>(text.size() + 1)), key.empty() ? std::string(1, '\0') : key);
    }
  }
  return text;
}

std::string LineEnd(OperandMaker& maker) {
  const unsigned kind = maker.Below(20);
  return kind < 12 ? "\n" : kind < 16 ? "\r" : kind < 19 ? "\r\n" : "";
}

// A power reply: the forms the numeric value reads, small powers mostly.
std::string PowerReply(OperandMaker& maker) {
  static const char* const kForms[] = {"2",        "3",      "1",     "0",     "-3",      "2.5",   "2.99999",
                                       "2.9999999", "1e1",    "1D1",   "&H10",  "&O17",    "&17",   "&HFFFF",
                                       "1 0",       "  7",    "\t5",   "3.5%",  "40000%",  "1e1@",  "12@",
                                       "1e400",     "1e39",   "abc",   "",      "1.99999999", "7#", "9!",
                                       "&H10000",   "+4",     "1e",    ".5e1",  "16777217"};
  const unsigned kind = maker.Below(100);
  if (kind < 55) return std::to_string(2 + maker.Below(kind < 10 ? 300 : 40));
  if (kind < 95) return kForms[maker.Below(std::size(kForms))];
  return maker.Any(60);
}

struct Run {
  std::vector<std::string> argv;
  tests::ProcessOptions options;
  std::string outFile;  // standard output into this file when not empty
};

Run MakeRun(const std::string& path, const std::string& name, OperandMaker& maker, long index) {
  Run run;
  run.argv = {path};
  const unsigned arguments = maker.Below(200);
  if (arguments == 0) run.argv.push_back("--help");
  if (arguments == 1) run.argv.push_back("--version");
  // `--` ends the options and leaves the dialogue as it is, in versions
  // that ignored every other argument as in those that refuse them.
  if (arguments == 2) run.argv.push_back("--");
  std::string input;
  if (name == "power") {
    const unsigned kind = maker.Below(400);
    if (kind == 0) {
      input = std::string(maker.Below(2) ? "2" : "1.5") + "\n1e30\n";  // runs to the length limit
    } else if (kind < 12) {
      static const char* const kFixed[] = {"1", "-1", "0", "-001.0", "1.000", "-0", "00"};
      input = std::string(kFixed[maker.Below(std::size(kFixed))]) + "\n" +
              (maker.Below(2) ? "1e30" : "16777216") + "\n";
    } else {
      std::string number = maker.Below(3) == 0 ? Reply(maker, 300) : maker.Any(30);
      if (number.size() > 255) number.resize(255);
      input = number + LineEnd(maker) + PowerReply(maker) + LineEnd(maker);
    }
  } else {
    input = Reply(maker, 400) + LineEnd(maker) + Reply(maker, 400) + LineEnd(maker);
  }
  if (maker.Below(10) == 0) input += maker.Any(20) + "\n";  // more than the dialogue reads
  if (maker.Below(50) == 0) input.resize(maker.Below(static_cast<unsigned>(input.size() + 1)));  // cut short
  run.options.input = input;
  run.options.mode = maker.Below(2) ? tests::Input::File : tests::Input::Pipe;
  if (maker.Below(100) == 0) run.options.mode = tests::Input::None;
  const unsigned out = maker.Below(100);
  if (out < 30) {
    run.outFile = "/tmp/differential-out-" + std::to_string(::getpid()) + "-" + std::to_string(index);
    run.options.stdoutPath = run.outFile.c_str();
  } else if (out < 31) {
    run.options.stdoutPath = "";  // closed
  } else if (out < 32) {
    run.options.stdoutPath = "/dev/full";
  }
  run.options.errorsWithOutput = maker.Below(10) == 0;
  if (maker.Below(4) == 0) run.options.unsetVariables = {"TERM"};
  return run;
}

int RunPrograms(const std::string& path, const std::string& name, long first, long end, std::uint64_t seed,
                bool dump) {
  for (long index = first; index < end; ++index) {
    OperandMaker maker(SeedOf(name, seed, static_cast<std::uint64_t>(index)));
    Run run = MakeRun(path, name, maker, index);
    if (!run.outFile.empty()) run.options.stdoutPath = run.outFile.c_str();
    const tests::Process process = tests::RunProcess(run.argv, run.options);
    std::string out = process.out;
    if (!run.outFile.empty()) {
      std::ifstream file(run.outFile, std::ios::binary);
      out = std::string(std::istreambuf_iterator<char>(file), {});
      std::remove(run.outFile.c_str());
    }
    Digest digest;
    digest.Add(out);
    digest.Add(process.err);
    digest.Add(std::to_string(process.code));
    std::cout << name << " " << index << " " << std::hex << digest.value() << std::dec << " " << process.code;
    if (dump) {
      std::string args;
      for (std::size_t i = 1; i < run.argv.size(); ++i) args += " " + run.argv[i];
      std::cout << "\targs[" << args << "] in=" << (run.options.mode == tests::Input::File   ? "file"
                                                    : run.options.mode == tests::Input::Pipe ? "pipe"
                                                                                             : "none")
                << " out=" << (run.options.stdoutPath ? (*run.options.stdoutPath ? run.options.stdoutPath : "closed") : "pipe")
                << (run.options.errorsWithOutput ? " 2>&1" : "") << "\tinput=" << Escaped(run.options.input)
                << "\tout=" << Escaped(out) << "\terr=" << Escaped(process.err);
    }
    std::cout << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool dump = !args.empty() && args.back() == "dump";
  if (args.size() >= 5 && args[0] == "library")
    return RunLibrary(args[1], std::stol(args[2]), std::stol(args[3]), std::stoull(args[4]), dump);
  if (args.size() >= 6 && args[0] == "program")
    return RunPrograms(args[1], args[2], std::stol(args[3]), std::stol(args[4]), std::stoull(args[5]), dump);
  std::cerr << "usage: differential library OPERATION FIRST_BLOCK END_BLOCK SEED [dump]\n"
               "       differential program PATH NAME FIRST END SEED [dump]\n";
  return 2;
}
