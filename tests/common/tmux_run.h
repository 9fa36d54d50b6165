#pragma once

// Runs a program on a real terminal: a private tmux server with one 80x25
// pane, keys sent with send-keys, the screen read with capture-pane.
//
// The pane runs a small shell script around the program: it saves `stty -g`
// before and after, shows "[rc=N]" with the exit code right after the
// program's output, and keeps whatever input the program left unread.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_process.h"

namespace tmux {

using namespace std::chrono_literals;

inline constexpr auto kTimeout = 20s;  // the bound of every wait

struct Result {
  int status = -1;
  std::string out;
};

// Runs a command with no standard input, and without the variables that
// would make tmux think it runs inside another tmux.
inline Result Command(const std::vector<std::string>& args) {
  tests::ProcessOptions options;
  options.mode = tests::Input::None;
  options.errorsWithOutput = true;
  options.unsetVariables = {"TMUX", "TMUX_PANE"};
  const tests::Process process = tests::RunProcess(args, options);
  return {process.code, process.out};
}

inline bool Available() { return Command({"tmux", "-V"}).status == 0; }

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class Run {
 public:
  // `program` is a shell command line such as `"$PROG" > "$DIR/out"`: PROG is
  // the program under test and DIR a directory of the run's own. `before`
  // runs first in the same shell.
  Run(const std::string& program, const std::string& programPath, const std::string& before = "") {
    char dir[] = "/tmp/tmux-e2e-XXXXXX";
    dir_ = ::mkdtemp(dir);
    socket_ = "multix-term-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count_);
    std::ofstream script(dir_ / "run.sh");
    script << "DIR='" << dir_.string() << "'\nPROG='" << programPath << "'\n"
           << "ulimit -c 0\n"
           << "stty -g > \"$DIR/before\"\n"
           << before << "\n"
           << "sh -c 'echo $$ > \"$DIR/pid\"; exec " << program << "'\n"
           << "rc=$?\n"
           << "stty -g > \"$DIR/after\"\n"
           << "printf '[rc=%s]' \"$rc\"\n"
           << "stty -icanon -echo min 0 time 1; cat > \"$DIR/rest\"; stty \"$(cat \"$DIR/before\")\"\n"
           << "echo \"$rc\" > \"$DIR/rc.new\" && mv \"$DIR/rc.new\" \"$DIR/rc\"\n"
           << "exec sleep 600\n";
    script.close();
    // The variables reach the inner sh -c through the environment.
    started_ = Tmux({"new-session", "-d", "-x", "80", "-y", "25", "-s", "t", "sh", "-c",
                     "export DIR PROG; . '" + (dir_ / "run.sh").string() + "'"})
                   .status == 0;
  }

  ~Run() {
    // The server leaves its socket behind.
    std::string socket = Tmux({"display-message", "-p", "#{socket_path}"}).out;
    Tmux({"kill-server"});
    if (socket.ends_with('\n')) socket.pop_back();
    if (socket.ends_with("/" + socket_)) ::unlink(socket.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  bool started() const { return started_; }
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  std::string File(const std::string& name) const { return ReadFile(dir_ / name); }

  // Named keys (Enter, Left, C-c, ...) or characters.
  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
  }
  void Text(const std::string& text) { Tmux({"send-keys", "-t", "t", "-l", text}); }
  // Raw bytes, such as an escape sequence in a form tmux would not send itself.
  void Bytes(const std::string& bytes) {
    std::vector<std::string> args = {"send-keys", "-t", "t", "-H"};
    for (const unsigned char byte : bytes) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", byte);
      args.push_back(hex);
    }
    Tmux(args);
  }

  // The 25 rows, without trailing blanks.
  std::vector<std::string> Screen() {
    std::vector<std::string> rows;
    std::stringstream lines(Tmux({"capture-pane", "-p", "-t", "t"}).out);
    for (std::string line; std::getline(lines, line);) rows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    rows.resize(25);
    return rows;
  }
  // Column and row of the cursor, 0 the first.
  std::pair<int, int> Cursor() {
    const std::string out = Tmux({"display-message", "-p", "-t", "t", "#{cursor_x} #{cursor_y}"}).out;
    std::pair<int, int> position{-1, -1};
    std::sscanf(out.c_str(), "%d %d", &position.first, &position.second);
    return position;
  }
  bool Bell() { return Tmux({"display-message", "-p", "-t", "t", "#{window_bell_flag}"}).out.starts_with("1"); }
  void Resize(int width, int height) {
    Tmux({"resize-window", "-t", "t", "-x", std::to_string(width), "-y", std::to_string(height)});
  }
  // Columns and rows of the pane.
  std::pair<int, int> Size() {
    const std::string out = Tmux({"display-message", "-p", "-t", "t", "#{pane_width} #{pane_height}"}).out;
    std::pair<int, int> size{-1, -1};
    std::sscanf(out.c_str(), "%d %d", &size.first, &size.second);
    return size;
  }
  // Every row of the history and of the screen, without trailing blanks or
  // empty rows at the end; `joined`: rows that the terminal wrapped into the
  // next one as one line, as a copy of its text shows them.
  std::vector<std::string> History(bool joined = false) {
    std::vector<std::string> rows;
    std::vector<std::string> args = {"capture-pane", "-p", "-S", "-", "-t", "t"};
    if (joined) args.push_back("-J");
    std::stringstream lines(Tmux(args).out);
    for (std::string line; std::getline(lines, line);) rows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  void Resize(int width) { Tmux({"resize-window", "-t", "t", "-x", std::to_string(width), "-y", "25"}); }

  // Polls until `done` holds; false after the bound.
  static bool Until(const std::function<bool()>& done, std::chrono::milliseconds bound = kTimeout) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }
  bool UntilRow(int row, const std::string& text) {
    return Until([&] { return Screen()[static_cast<std::size_t>(row)] == text; });
  }
  bool UntilCursor(int column, int row) {
    return Until([&] { return Cursor() == std::pair{column, row}; });
  }

  bool Exited() const { return std::filesystem::exists(dir_ / "rc"); }
  // The program's exit code; -1 when it did not end within the bound.
  int ExitCode() {
    if (!Until([&] { return Exited(); })) return -1;
    return std::stoi(File("rc"));
  }
  // Sends `key` until the program ends: a key that comes during the short
  // pause before "Hit any key" takes keys is dropped, as it should be.
  int HitKey(const std::string& key) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      Keys({key});
      if (Until([&] { return Exited(); }, 1500ms)) return ExitCode();
    }
    return -1;
  }
  void Signal(int signal) { ::kill(std::stoi(File("pid")), signal); }
  // The process that the pane's command started (such as the program that
  // an interactive shell there runs), or -1.
  int ChildPid() const {
    const std::string pid = std::to_string(std::stoi(ReadFile(dir_ / "pid")));
    std::stringstream children(ReadFile("/proc/" + pid + "/task/" + pid + "/children"));
    int child = -1;
    children >> child;
    return child;
  }
  // Some row of the screen holds `text`.
  bool UntilShown(const std::string& text, std::chrono::milliseconds bound = kTimeout) {
    return Until(
        [&] {
          for (const std::string& row : Screen())
            if (row.find(text) != std::string::npos) return true;
          return false;
        },
        bound);
  }
  // The program is stopped (by SIGTSTP or SIGSTOP).
  bool Stopped() const { return State(std::stoi(ReadFile(dir_ / "pid"))) == 'T'; }
  // The state of process `pid` as /proc shows it (R, S, T, Z, ...); 0 when
  // there is no such process.
  static char State(int pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(')');
    return end != std::string::npos && stat.size() > end + 2 ? stat[end + 2] : 0;
  }
  // Everything written to the pane's terminal from now on, into the file
  // `name` of the run's directory.
  void CaptureOutput(const std::string& name) {
    Tmux({"pipe-pane", "-t", "t", "-o", "cat > '" + (dir_ / name).string() + "'"});
  }
  // Sets the pane terminal's modes, as `stty` takes them: what a shell does
  // when a program it runs stops.
  void SetModes(const std::string& modes) { Command({"stty", "-F", PaneTty(), modes}); }
  // Writes `text` to the pane's terminal, as another program would.
  void WriteToTerminal(const std::string& text) {
    std::ofstream tty(PaneTty(), std::ios::binary);
    tty << text;
  }
  // The pane terminal's mode `flag` as `stty -a` shows it, such as "isig"
  // or "-echo", is in force.
  bool HasMode(const std::string& flag) {
    std::stringstream modes(Command({"stty", "-F", PaneTty(), "-a"}).out);
    for (std::string word; modes >> word;)
      if (word == flag) return true;
    return false;
  }

 private:
  Result Tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
    return Command(args);
  }

  std::string PaneTty() {
    std::string tty = Tmux({"display-message", "-p", "-t", "t", "#{pane_tty}"}).out;
    if (tty.ends_with('\n')) tty.pop_back();
    return tty;
  }

  inline static int count_ = 0;
  std::filesystem::path dir_;
  std::string socket_;
  bool started_ = false;
};

// The fixture of the terminal tests: skipped where tmux is missing, except
// on CI, which must have it.
class Test : public testing::Test {
 protected:
  void SetUp() override {
    if (Available()) return;
    if (std::getenv("CI")) FAIL() << "tmux is needed for the terminal tests";
    GTEST_SKIP() << "tmux not found: the terminal tests are skipped";
  }
};

}  // namespace tmux
