#pragma once

// Runs a built program with standard input from a pipe or a file and
// standard output captured byte for byte.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

enum class Input { Pipe, File };

struct Run {
  std::string out;
  std::string err;
  int code = -1;  // exit code, or 128 + signal
};

inline std::string ReadAll(int fd) {
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  return data;
}

inline std::string TempFile(const std::string& content) {
  char name[] = "/tmp/e2e-input-XXXXXX";
  const int fd = ::mkstemp(name);
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return name;
}

// `stdoutPath`, when given, receives standard output instead of a pipe; an
// empty path leaves standard output closed.
inline Run RunProgram(const char* path, const std::string& input, Input mode = Input::Pipe,
                      const char* stdoutPath = nullptr) {
  int inPipe[2] = {-1, -1}, outPipe[2], errPipe[2];
  std::string inputFile;
  int inFd;
  if (mode == Input::Pipe) {
    if (::pipe(inPipe) != 0) std::abort();
    inFd = inPipe[0];
  } else {
    inputFile = TempFile(input);
    inFd = ::open(inputFile.c_str(), O_RDONLY);
  }
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inFd, 0);
  if (stdoutPath && !*stdoutPath)
    posix_spawn_file_actions_addclose(&actions, 1);
  else if (stdoutPath)
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
    if (fd > 2) posix_spawn_file_actions_addclose(&actions, fd);
  if (mode == Input::File) posix_spawn_file_actions_addclose(&actions, inFd);
  char* argv[] = {const_cast<char*>(path), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, path, &actions, nullptr, argv, environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  std::thread writer;
  if (mode == Input::Pipe) {
    ::close(inPipe[0]);
    ::signal(SIGPIPE, SIG_IGN);
    writer = std::thread([fd = inPipe[1], &input] {
      std::size_t done = 0;
      while (done < input.size()) {
        const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
  } else {
    ::close(inFd);
  }
  Run run;
  std::thread errReader([&] { run.err = ReadAll(errPipe[0]); });
  run.out = ReadAll(outPipe[0]);
  errReader.join();
  if (writer.joinable()) writer.join();
  ::close(outPipe[0]);
  ::close(errPipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (!inputFile.empty()) ::unlink(inputFile.c_str());
  return run;
}

}  // namespace e2e
