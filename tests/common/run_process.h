#pragma once

// The one way the tests run a process: standard input from a pipe, a file
// or /dev/null, standard output and standard error captured byte for byte.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace tests {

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
  int code = -1;  // exit code, or 128 + signal; -1 when it could not be started
};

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

inline void WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

inline std::string TempFile(const std::string& content) {
  char name[] = "/tmp/test-input-XXXXXX";
  const int fd = ::mkstemp(name);
  WriteAll(fd, content);
  ::close(fd);
  return name;
}

inline bool Unset(const char* variable, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (std::strncmp(variable, name.c_str(), name.size()) == 0 && variable[name.size()] == '=') return true;
  return false;
}

}  // namespace detail

// Runs `argv` (the program found on PATH when it has no slash) to its end.
inline Process RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {}) {
  Process process;
  int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
  std::string inputFile;
  int inFd = -1;
  if (options.mode == Input::Pipe) {
    if (::pipe(inPipe) != 0) return process;
    inFd = inPipe[0];
  } else if (options.mode == Input::File) {
    inputFile = detail::TempFile(options.input);
    inFd = ::open(inputFile.c_str(), O_RDONLY);
  }
  if (::pipe(outPipe) != 0 || (!options.errorsWithOutput && ::pipe(errPipe) != 0)) return process;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (inFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, inFd, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (options.stdoutPath && !*options.stdoutPath)
    posix_spawn_file_actions_addclose(&actions, 1);
  else if (options.stdoutPath)
    posix_spawn_file_actions_addopen(&actions, 1, options.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, options.errorsWithOutput ? outPipe[1] : errPipe[1], 2);
  for (const int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
    if (fd > 2) posix_spawn_file_actions_addclose(&actions, fd);
  if (options.mode == Input::File && inFd > 2) posix_spawn_file_actions_addclose(&actions, inFd);

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (char** variable = environ; *variable; ++variable)
    if (!detail::Unset(*variable, options.unsetVariables)) env.push_back(*variable);
  env.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);

  for (const int fd : {outPipe[1], errPipe[1]})
    if (fd >= 0) ::close(fd);
  if (options.mode == Input::File) {
    if (inFd >= 0) ::close(inFd);
    ::unlink(inputFile.c_str());
  }
  if (options.mode == Input::Pipe) ::close(inPipe[0]);
  std::thread writer;
  if (options.mode == Input::Pipe) {
    ::signal(SIGPIPE, SIG_IGN);
    if (spawned == 0)
      writer = std::thread([fd = inPipe[1], &options] {
        detail::WriteAll(fd, options.input);
        ::close(fd);
      });
    else
      ::close(inPipe[1]);
  }
  std::thread errReader;
  if (errPipe[0] >= 0) errReader = std::thread([&] { process.err = detail::ReadAll(errPipe[0]); });
  process.out = detail::ReadAll(outPipe[0]);
  if (errReader.joinable()) errReader.join();
  if (writer.joinable()) writer.join();
  for (const int fd : {outPipe[0], errPipe[0]})
    if (fd >= 0) ::close(fd);
  if (spawned != 0) return process;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  process.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return process;
}

}  // namespace tests
