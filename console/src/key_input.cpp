#include "key_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace console {
namespace {

volatile std::sig_atomic_t breakNoted = 0;
volatile std::sig_atomic_t resizeNoted = 0;

extern "C" void NoteBreak(int) { breakNoted = 1; }
extern "C" void NoteResize(int) { resizeNoted = 1; }

bool Take(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

using Clock = std::chrono::steady_clock;

}  // namespace

ReadingSignals::ReadingSignals() {
  sigset_t block;
  sigemptyset(&block);
  sigaddset(&block, SIGINT);
  sigaddset(&block, SIGWINCH);
  ::sigprocmask(SIG_BLOCK, &block, &previousMask_);
  breakNoted = 0;
  struct sigaction action {};
  action.sa_handler = NoteBreak;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, &previousInterrupt_);
}

ReadingSignals::~ReadingSignals() {
  ::sigaction(SIGINT, &previousInterrupt_, nullptr);
  ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

void NoteResizes() {
  struct sigaction action {};
  action.sa_handler = NoteResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, nullptr);
}

// Waits with SIGINT and SIGWINCH let through, so that one that comes just
// before the wait still ends it.
KeyInput::Wait KeyInput::WaitForByte(int timeoutMs) const {
  pollfd poll{fd_, POLLIN, 0};
  sigset_t mask;
  ::sigprocmask(SIG_SETMASK, nullptr, &mask);
  sigdelset(&mask, SIGINT);
  sigdelset(&mask, SIGWINCH);
  timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1'000'000L};
  const int result = ::ppoll(&poll, 1, timeoutMs < 0 ? nullptr : &timeout, &mask);
  if (result < 0) return errno == EINTR ? Wait::Interrupted : Wait::Ready;  // Ready: the read tells the fault
  return result == 0 ? Wait::TimedOut : Wait::Ready;
}

bool KeyInput::ReadOne() {
  unsigned char byte;
  for (;;) {
    const ssize_t n = ::read(fd_, &byte, 1);
    if (n == 1) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    if (terminal_) sequences_.Expire(keys_);
    ended_ = true;
    return false;
  }
  if (terminal_) {
    sequences_.Feed(byte, keys_);
  } else if (const std::optional<Key> key = bytes_.Feed(byte)) {
    keys_.push_back(*key);
  }
  return true;
}

KeyInput::Event KeyInput::Next(Key& key) {
  for (;;) {
    if (Take(breakNoted)) return Event::Break;
    if (Take(resizeNoted)) return Event::Resize;
    if (!keys_.empty()) {
      key = keys_.front();
      keys_.pop_front();
      return Event::Key;
    }
    if (ended_) return Event::End;
    const bool pending = terminal_ && sequences_.Pending();
    switch (WaitForByte(pending ? kSequenceTimeoutMs : -1)) {
      case Wait::Interrupted: break;
      case Wait::TimedOut: sequences_.Expire(keys_); break;
      case Wait::Ready: ReadOne(); break;
    }
  }
}

std::optional<CursorReport> KeyInput::QueryCursor(const std::function<void(std::string_view)>& send, int timeoutMs) {
  if (!terminal_) return std::nullopt;
  sequences_.AwaitReport();
  send("\x1b[6n");
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (std::optional<CursorReport> report = sequences_.TakeReport()) return report;
    if (ended_) return std::nullopt;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    const int wait = static_cast<int>(sequences_.Pending() ? std::min<long long>(left, kSequenceTimeoutMs) : left);
    switch (WaitForByte(wait)) {
      case Wait::Interrupted: break;
      case Wait::TimedOut:
        if (sequences_.Pending()) sequences_.Expire(keys_);
        break;
      case Wait::Ready: ReadOne(); break;
    }
  }
}

void KeyInput::Discard() {
  if (terminal_) ::tcflush(fd_, TCIFLUSH);
  keys_.clear();
  sequences_.Reset();
}

}  // namespace console
