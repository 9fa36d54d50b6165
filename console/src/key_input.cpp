#include "key_input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>

#include "terminal.h"

namespace console {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

volatile std::sig_atomic_t breakNoted = 0;
volatile std::sig_atomic_t resizeNoted = 0;

extern "C" void NoteBreak(int) { breakNoted = 1; }
extern "C" void NoteResize(int) { resizeNoted = 1; }

bool Take(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

// The mask of the waits while ReadingSignals is in force: SIGINT and
// SIGWINCH let through. Worked out once, not for every wait.
bool haveWaitMask = false;
sigset_t waitMask;

sigset_t WaitMask() {
  if (haveWaitMask) return waitMask;
  sigset_t mask;
  ::sigprocmask(SIG_SETMASK, nullptr, &mask);
  sigdelset(&mask, SIGINT);
  sigdelset(&mask, SIGWINCH);
  sigdelset(&mask, SIGCONT);
  return mask;
}

sigset_t Interrupt() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

using Clock = std::chrono::steady_clock;

}  // namespace

ReadingSignals::ReadingSignals() : uncaught_(std::uncaught_exceptions()) {
  sigset_t block = Interrupt();
  sigaddset(&block, SIGWINCH);
  sigaddset(&block, SIGCONT);
  ::sigprocmask(SIG_BLOCK, &block, &previousMask_);
  waitMask = previousMask_;
  sigdelset(&waitMask, SIGINT);
  sigdelset(&waitMask, SIGWINCH);
  sigdelset(&waitMask, SIGCONT);
  haveWaitMask = true;
  breakNoted = 0;
  struct sigaction action {};
  action.sa_handler = NoteBreak;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, &previousInterrupt_);
}

ReadingSignals::~ReadingSignals() {
  if (std::uncaught_exceptions() > uncaught_) {
    // The reply ends with the program; a SIGINT that came too late to be
    // its break must not end the program while it reports.
    const sigset_t interrupt = Interrupt();
    const timespec none{0, 0};
    while (::sigtimedwait(&interrupt, nullptr, &none) > 0) {
    }
  }
  haveWaitMask = false;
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

KeyInput::KeyInput(int fd, From from) : fd_(fd), terminal_(from == From::Terminal), lines_(from == From::Lines) {
  struct stat status {};
  regular_ =
      from == From::File && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ::lseek(fd_, 0, SEEK_CUR) >= 0;
}

KeyInput::KeyInput(KeyInput&& other) noexcept
    : fd_(other.fd_),
      terminal_(other.terminal_),
      lines_(other.lines_),
      regular_(other.regular_),
      block_(std::move(other.block_)),
      blockNext_(other.blockNext_),
      blockEnd_(other.blockEnd_),
      waiting_(other.waiting_),
      beforeWait_(std::move(other.beforeWait_)),
      bytes_(other.bytes_),
      sequences_(other.sequences_),
      lineKeys_(other.lineKeys_),
      keys_(std::move(other.keys_)),
      byteKey_(other.byteKey_),
      ended_(other.ended_),
      endChecked_(other.endChecked_) {
  other.blockNext_ = other.blockEnd_ = 0;
}

KeyInput& KeyInput::operator=(KeyInput&& other) noexcept {
  if (this == &other) return *this;
  GiveBack();
  fd_ = other.fd_;
  terminal_ = other.terminal_;
  lines_ = other.lines_;
  regular_ = other.regular_;
  block_ = std::move(other.block_);
  blockNext_ = other.blockNext_;
  blockEnd_ = other.blockEnd_;
  other.blockNext_ = other.blockEnd_ = 0;
  waiting_ = other.waiting_;
  beforeWait_ = std::move(other.beforeWait_);
  bytes_ = other.bytes_;
  sequences_ = other.sequences_;
  lineKeys_ = other.lineKeys_;
  keys_ = std::move(other.keys_);
  byteKey_ = other.byteKey_;
  ended_ = other.ended_;
  endChecked_ = other.endChecked_;
  return *this;
}

KeyInput::~KeyInput() { GiveBack(); }

// Waits with SIGINT and SIGWINCH let through, so that one that comes just
// before the wait still ends it.
KeyInput::Wait KeyInput::WaitForByte(int timeoutMs) const {
  pollfd poll{fd_, POLLIN, 0};
  const sigset_t mask = WaitMask();
  timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1'000'000L};
  const int result = ::ppoll(&poll, 1, timeoutMs < 0 ? nullptr : &timeout, &mask);
  if (result < 0) return errno == EINTR ? Wait::Interrupted : Wait::Ready;  // Ready: the read tells the fault
  return result == 0 ? Wait::TimedOut : Wait::Ready;
}

bool KeyInput::LetSignalsIn() const {
  const sigset_t mask = WaitMask();
  const timespec none{0, 0};
  return ::ppoll(nullptr, 0, &none, &mask) < 0 && errno == EINTR;
}

KeyInput::Wait KeyInput::Fill(int timeoutMs) {
  if (regular_ ? blockNext_ < blockEnd_ : waiting_ > 0) return Wait::Ready;
  // A look without waiting, which also lets a pending signal in.
  Wait wait = WaitForByte(0);
  if (wait == Wait::TimedOut && timeoutMs != 0) {
    if (beforeWait_) beforeWait_();
    wait = WaitForByte(timeoutMs);
    if (wait == Wait::Ready) waiting_ = 1;
  } else if (wait == Wait::Ready && !regular_) {
    int count = 0;
    waiting_ = ::ioctl(fd_, FIONREAD, &count) == 0 && count > 0 ? static_cast<std::size_t>(count) : 1;
  }
  return wait;
}

KeyInput::Read KeyInput::TakeByte(unsigned char& byte) {
  if (regular_) {
    if (blockNext_ == blockEnd_) {
      if (!block_) block_ = std::make_unique<unsigned char[]>(kBlockSize);
      ssize_t n;
      do n = ::read(fd_, block_.get(), kBlockSize);
      while (n < 0 && errno == EINTR);
      if (n <= 0) return Read::End;
      blockNext_ = 0;
      blockEnd_ = static_cast<std::size_t>(n);
    }
    byte = block_[blockNext_++];
    return Read::Byte;
  }
  if (waiting_ > 0) --waiting_;
  for (;;) {
    const ssize_t n = ::read(fd_, &byte, 1);
    if (n == 1) return Read::Byte;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waiting_ = 0;
      return Read::None;
    }
    return Read::End;
  }
}

void KeyInput::GiveBack() {
  if (!regular_ || !block_ || blockNext_ == blockEnd_) return;
  ::lseek(fd_, -static_cast<off_t>(blockEnd_ - blockNext_), SEEK_CUR);
  blockNext_ = blockEnd_ = 0;
}

bool KeyInput::ReadOne() {
  unsigned char byte;
  switch (TakeByte(byte)) {
    case Read::Byte: break;
    case Read::None: return true;
    case Read::End:
      Expire();
      ended_ = true;
      return false;
  }
  if (terminal_)
    sequences_.Feed(byte, keys_);
  else if (lines_)
    lineKeys_.Feed(byte, keys_);
  else
    byteKey_ = bytes_.Feed(byte);
  return true;
}

KeyInput::Event KeyInput::Next(Key& key) {
  for (;;) {
    if (Take(breakNoted)) return Event::Break;
    if (Take(resizeNoted)) return Event::Resize;
    if (TakeResumed()) return Event::Resume;
    if (byteKey_ || !keys_.empty()) {
      // Copied whole: the caller reads it as one word.
      std::memcpy(&key, byteKey_ ? &*byteKey_ : &keys_.front(), sizeof key);
      // A SIGINT that came before the Enter that would end the reply is its
      // break; once the reply has ended, it would end the program instead.
      if (key.kind == KeyKind::Enter && LetSignalsIn()) continue;
      if (byteKey_)
        byteKey_.reset();
      else
        keys_.pop_front();
      if (key.kind == KeyKind::Enter || key.kind == KeyKind::Break) GiveBack();
      return Event::Key;
    }
    if (ended_) {
      // Likewise a SIGINT that came before the end of input.
      if (endChecked_) return Event::End;
      endChecked_ = true;
      LetSignalsIn();
      continue;
    }
    if (blockNext_ < blockEnd_) {  // the usual case with a regular file: no call
      const std::optional<Key> byteKey = bytes_.Feed(block_[blockNext_++]);
      if (!byteKey) continue;
      key = *byteKey;
      if (key.kind == KeyKind::Enter && LetSignalsIn()) continue;
      if (key.kind == KeyKind::Enter || key.kind == KeyKind::Break) GiveBack();
      return Event::Key;
    }
    const bool pending = (terminal_ && sequences_.Pending()) || (lines_ && lineKeys_.Pending());
    switch (Fill(pending ? kSequenceTimeoutMs : -1)) {
      case Wait::Interrupted: break;
      case Wait::TimedOut: Expire(); break;
      case Wait::Ready: ReadOne(); break;
    }
  }
}

std::optional<CursorReport> KeyInput::QueryCursor(const std::function<void(std::string_view)>& send, int timeoutMs) {
  // From the background the answer would go to the shell.
  if (!terminal_ || !WaitForForeground(fd_)) return std::nullopt;
  sequences_.AwaitReport();
  send("\x1b[6n");
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (std::optional<CursorReport> report = sequences_.TakeReport()) return report;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (ended_ || left <= 0) {
      sequences_.GiveUpReport();
      return std::nullopt;
    }
    const int wait = static_cast<int>(sequences_.Pending() ? std::min<long long>(left, kSequenceTimeoutMs) : left);
    switch (Fill(wait)) {
      case Wait::Interrupted: break;
      case Wait::TimedOut:
        if (sequences_.Pending()) sequences_.Expire(keys_);
        break;
      case Wait::Ready: ReadOne(); break;
    }
  }
}

void KeyInput::Expire() {
  if (terminal_) sequences_.Expire(keys_);
  if (lines_) lineKeys_.Expire(keys_);
}

void KeyInput::Discard() {
  if (terminal_ || lines_) ::tcflush(fd_, TCIFLUSH);
  GiveBack();
  waiting_ = 0;
  keys_.clear();
  byteKey_.reset();
  sequences_.Reset();
  lineKeys_ = {};
}

}  // namespace console
