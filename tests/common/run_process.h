#pragma once

// The one way the tests run a process. StartProcess starts one and leaves
// its pipes to the caller, who talks to it while it runs (and Wait gives its
// end); RunProcess runs one to its end on the same start: standard input
// from a pipe, a file or /dev/null, standard output and standard error
// captured byte for byte.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tests {

namespace detail {

inline std::string ReadAll(int fd) {
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  return data;
}

inline std::string TempFile(std::string_view content);

inline bool Unset(const char* variable, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (std::strncmp(variable, name.c_str(), name.size()) == 0 && variable[name.size()] == '=') return true;
  return false;
}

}  // namespace detail

// Writes all of `bytes`, or as much as the reader takes.
inline void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

inline std::string detail::TempFile(std::string_view content) {
  char name[] = "/tmp/test-input-XXXXXX";
  const int fd = ::mkstemp(name);
  WriteAll(fd, content);
  ::close(fd);
  return name;
}

// What a started process's standard descriptors are: a descriptor of the
// caller's, or one of these.
inline constexpr int kPipe = -1;      // a pipe, whose other end the Child holds
inline constexpr int kClosed = -2;    // closed
inline constexpr int kNull = -3;      // /dev/null
inline constexpr int kAsOutput = -4;  // standard error only: where standard output goes

struct StartOptions {
  int in = kPipe, out = kPipe, err = kNull;
  std::vector<std::string> unsetVariables{};  // left out of the environment
  rlim_t addressSpaceKb = 0;                // a limit on the address space when not 0
};

// A started process and the caller's ends of its pipes (-1 where none).
struct Child {
  pid_t pid = -1;
  int in = -1;   // the write end of standard input's pipe
  int out = -1;  // the read end of standard output's pipe
  int err = -1;  // the read end of standard error's pipe
};

// Starts `argv` (the program found on PATH when it has no slash). A child
// that cannot start ends with exit code 127. SIGPIPE is ignored from then on
// in the caller, so that writing to a child that reads nothing fails
// instead of ending the test.
inline Child StartProcess(const std::vector<std::string>& argv, const StartOptions& options = {}) {
  ::signal(SIGPIPE, SIG_IGN);
  int pipes[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
  const int wanted[3] = {options.in, options.out, options.err};
  for (int fd = 0; fd < 3; ++fd)
    if (wanted[fd] == kPipe && ::pipe2(pipes[fd], O_CLOEXEC) != 0) std::abort();
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (char** variable = environ; *variable; ++variable)
    if (!detail::Unset(*variable, options.unsetVariables)) env.push_back(*variable);
  env.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    // Only calls that are safe between fork and exec.
    int source[3];
    for (int fd = 0; fd < 3; ++fd) {
      const int want = fd == 2 && wanted[2] == kAsOutput ? wanted[1] : wanted[fd];
      const int(&ends)[2] = pipes[fd == 2 && wanted[2] == kAsOutput ? 1 : fd];
      source[fd] = want == kPipe ? ends[fd == 0 ? 0 : 1] : want == kNull ? null : want;
    }
    for (int fd = 0; fd < 3; ++fd) {
      if (source[fd] == kClosed)
        ::close(fd);
      else if (source[fd] == fd)
        ::fcntl(fd, F_SETFD, 0);  // kept across exec
      else
        ::dup2(source[fd], fd);
    }
    ::signal(SIGPIPE, SIG_DFL);
    if (options.addressSpaceKb) {
      const rlimit limit{options.addressSpaceKb * 1024, options.addressSpaceKb * 1024};
      ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execvpe(args[0], args.data(), env.data());
    ::_exit(127);
  }
  ::close(null);
  Child child{pid};
  int* ends[3] = {&child.in, &child.out, &child.err};
  for (int fd = 0; fd < 3; ++fd) {
    if (wanted[fd] != kPipe) continue;
    ::close(pipes[fd][fd == 0 ? 0 : 1]);
    *ends[fd] = pipes[fd][fd == 0 ? 1 : 0];
  }
  return child;
}

// The exit code of a started process, or 128 + the signal that ended it.
inline int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

enum class Input { Pipe, File, None };

struct ProcessOptions {
  std::string input;  // what standard input holds
  Input mode = Input::Pipe;
  // When given, standard output goes to this file instead of the capture; an
  // empty path leaves it closed.
  const char* stdoutPath = nullptr;
  bool errorsWithOutput = false;            // standard error into the capture of standard output
  std::vector<std::string> unsetVariables;  // left out of the environment
};

struct Process {
  std::string out;
  std::string err;
  int code = -1;  // exit code, or 128 + signal; 127 when it could not be started
};

// Runs `argv` to its end.
inline Process RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {}) {
  StartOptions start;
  start.unsetVariables = options.unsetVariables;
  std::string inputFile;
  if (options.mode == Input::File) {
    inputFile = detail::TempFile(options.input);
    start.in = ::open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
  } else if (options.mode == Input::None) {
    start.in = kNull;
  }
  if (options.stdoutPath && !*options.stdoutPath)
    start.out = kClosed;
  else if (options.stdoutPath)
    start.out = ::open(options.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Standard error into the capture of standard output, not into a file
  // that takes standard output.
  start.err = options.errorsWithOutput && start.out == kPipe ? kAsOutput : kPipe;
  int errorsPipe[2] = {-1, -1};
  if (options.errorsWithOutput && start.out != kPipe) {
    if (::pipe2(errorsPipe, O_CLOEXEC) != 0) std::abort();
    start.err = errorsPipe[1];
  }

  Child child = StartProcess(argv, start);
  for (const int fd : {start.in, start.out, start.err})
    if (fd >= 0) ::close(fd);
  if (!inputFile.empty()) ::unlink(inputFile.c_str());
  if (errorsPipe[0] >= 0) child.out = errorsPipe[0];  // the capture of standard output

  std::thread writer;
  if (child.in >= 0)
    writer = std::thread([fd = child.in, &options] {
      WriteAll(fd, options.input);
      ::close(fd);
    });
  Process process;
  std::thread errReader;
  if (child.err >= 0) errReader = std::thread([&] { process.err = detail::ReadAll(child.err); });
  if (child.out >= 0) process.out = detail::ReadAll(child.out);
  if (errReader.joinable()) errReader.join();
  if (writer.joinable()) writer.join();
  for (const int fd : {child.out, child.err})
    if (fd >= 0) ::close(fd);
  process.code = Wait(child.pid);
  return process;
}

}  // namespace tests
