#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "echo.h"

namespace console {
namespace {

// The echo on a terminal of its own, here a pipe whose reader has gone: a
// lost update leaves the dialogue going, and the descriptor goes with the
// echo.
TEST(OwnTerminalEcho, ALostUpdateIsNoFaultAndTheDescriptorIsClosed) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  {
    OwnTerminalEcho echo(fds[1], nullptr);
    echo.Prepare();
    echo.BeginReply("First: ");
    echo.Show("12", 2);
    EXPECT_NO_THROW(echo.Flush());
    echo.Show("123", 3);
    EXPECT_NO_THROW(echo.Flush());
  }
  EXPECT_EQ(::fcntl(fds[1], F_GETFD), -1);
  std::signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace console
