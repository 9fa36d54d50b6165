#!/usr/bin/python3
"""The programs on a second terminal emulator (pyte), through a pty, and
the terminal's modes around them.

pyte does not reflow its rows when its width changes (as xterm does not), and
the line between program and screen can be made slow: the program's output
reaches the screen at a fixed number of bytes a second, as over a slow serial
line, while keys and the screen's answers to queries go to the program at
once.

Usage: pty_terminal_test.py MULTIX_PATH [CASE]. Runs every case, or the one
named. Exits 0 when they pass, 77 when pyte is missing outside CI (skipped),
1 otherwise.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import time

try:
    import pyte
except ImportError:
    if os.environ.get("CI"):
        print("pyte (python3-pyte) is needed for the pty tests")
        sys.exit(1)
    print("pyte not found: the pty tests are skipped")
    sys.exit(77)

BOUND = 30.0  # seconds, the bound of every wait


class AnsweringScreen(pyte.Screen):
    """A pyte screen whose answers to queries go back to the program."""

    def __init__(self, columns, lines, answer):
        super().__init__(columns, lines)
        self.answer = answer

    def write_process_input(self, data):
        self.answer(data.encode())


class PtyTerminal:
    """`argv` on a pty of `columns` x `lines`, shown on a pyte screen;
    `rate`: bytes a second from the program to the screen, None for no
    limit."""

    def __init__(self, argv, columns=80, lines=25, rate=None, env=None):
        self.master, self.slave = pty.openpty()
        self.rate = rate
        self.pending = b""  # output not yet on the screen
        self.last_release = time.monotonic()
        self.screen = AnsweringScreen(columns, lines, self.send)
        self.stream = pyte.ByteStream(self.screen)
        self.set_size(columns, lines)
        self.modes_before = termios.tcgetattr(self.slave)
        environment = dict(os.environ, TERM="xterm")
        environment.update(env or {})

        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(argv, stdin=self.slave, stdout=self.slave, stderr=self.slave,
                                        preexec_fn=controlling_terminal, env=environment)

    def set_size(self, columns, lines):
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))

    def send(self, data):
        os.write(self.master, data)

    def keys(self, data):
        self.send(data.encode("latin-1") if isinstance(data, str) else data)
        self.pump(0.05)

    def resize(self, columns, lines):
        """The screen changes its size at once, as a window does; the program
        learns of it from the pty (SIGWINCH)."""
        self.screen.resize(lines, columns)
        self.set_size(columns, lines)
        self.pump(0.05)

    def pump(self, seconds):
        """Moves bytes for `seconds`: the program's output to the screen at
        the rate of the line."""
        end = time.monotonic() + seconds
        while True:
            now = time.monotonic()
            self.release(now)
            left = end - now
            if left <= 0:
                return
            wait = min(left, 0.01) if self.pending else left
            ready, _, _ = select.select([self.master], [], [], wait)
            if ready:
                try:
                    data = os.read(self.master, 4096)
                except OSError:
                    data = b""
                if not data:
                    self.release(float("inf"))
                    time.sleep(min(left, 0.01))
                    continue
                self.pending += data

    def release(self, now):
        if not self.pending:
            self.last_release = now
            return
        if self.rate is None or now == float("inf"):
            count = len(self.pending)
        else:
            count = int((now - self.last_release) * self.rate)
            if count == 0:
                return
            self.last_release += count / self.rate
        part, self.pending = self.pending[:count], self.pending[count:]
        self.stream.feed(part)

    def settle(self, quiet=0.4):
        """Pumps until all output is on the screen and none came for `quiet`
        seconds."""
        end = time.monotonic() + BOUND
        while time.monotonic() < end:
            before = (len(self.pending), self.screen.display)
            self.pump(quiet)
            if not self.pending and before == (0, self.screen.display):
                return
        raise AssertionError("the output did not settle")

    def rows(self):
        return [row.rstrip() for row in self.screen.display]

    def wait(self):
        end = time.monotonic() + BOUND
        while self.process.poll() is None and time.monotonic() < end:
            self.pump(0.02)
        self.settle(0.1)
        if self.process.poll() is None:
            self.process.kill()
            raise AssertionError("the program did not end")
        return self.process.returncode

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)


def check(name, condition, detail=""):
    if not condition:
        raise AssertionError(name + (": " + detail if detail else ""))


def expect_rows(terminal, expected):
    rows = terminal.rows()
    wanted = list(expected) + [""] * (len(rows) - len(expected))
    check("screen", rows == wanted, "\n" + "\n".join(repr(r) for r in rows))


def finish(terminal, code=0):
    check("exit code", terminal.wait() == code)
    check("modes put back", termios.tcgetattr(terminal.slave) == terminal.modes_before)


def digits(count, first=1):
    return "".join(str((first + i) % 9 + 1) for i in range(count))


def late_cursor_report(multix):
    """On a line of 50 bytes a second, the queries after a resize give up
    before their answers come; those answers, once they come, are not taken
    for the answer of the next query, so the echo stays where the reply is."""
    t = PtyTerminal([multix], columns=170, rate=50)
    try:
        t.settle()
        reply = digits(150)
        t.keys(reply)
        t.resize(180, 25)  # the queries wait behind the echo, and give up
        t.settle()
        t.keys(digits(40, 3))  # now the reply wraps
        reply += digits(40, 3)
        t.settle()
        t.resize(220, 25)
        t.settle()
        t.keys("\x1b[H5\x1b[F8")
        reply = "5" + reply[1:] + "8"
        t.settle()
        t.keys("\r1\r")
        finish(t)
        text = "".join(t.rows())
        check("reply shown", text.startswith("First: " + reply + "Second: 1" + reply), "\n".join(t.rows()))
    finally:
        t.close()


def shrink_without_reflow(multix):
    """A terminal that cuts its rows when it gets narrower: after the shrink,
    Home and a key leave the screen showing the reply, and nothing is written
    over the rows above it."""
    t = PtyTerminal([multix])
    try:
        t.settle()
        reply = "6" + digits(99)
        t.keys(reply)
        t.settle()
        t.resize(50, 25)  # where the wrapping anew would move the cursor: the two kinds told apart
        t.settle()
        t.keys("\x1b[H9\x1b[F")
        reply = "9" + reply[1:]
        t.settle()
        t.keys("\r1\r")
        finish(t)
        rows = t.rows()
        text = "".join(rows)
        check("reply shown", ("First: " + reply) in text, "\n".join(rows))
        check("product shown", text.rstrip().endswith(reply), "\n".join(rows))
    finally:
        t.close()


def slow_line_shell(multix, rate):
    """An interactive shell on a line of `rate` bytes a second: multix with
    its replies from a file asks where the cursor is while the output before
    it is still on its way, and ends; the answer must not reach the shell,
    and the next command is the one typed."""
    replies = os.path.join(os.environ.get("TMPDIR", "/tmp"), "slow-line-%d-%d" % (os.getpid(), rate))
    with open(replies, "w") as f:
        f.write("12\r34\r")
    t = PtyTerminal(["/bin/sh", "-i"], rate=rate, env={"PS1": "$ ", "ENV": "/dev/null"})
    try:
        t.settle()
        modes = termios.tcgetattr(t.slave)
        t.keys("printf '%%70s' x; stty -g > %s.before; %s < %s; stty -g > %s.after\r" % (replies, multix, replies, replies))
        end = time.monotonic() + BOUND
        while not any(row.startswith("408") for row in t.rows()) and time.monotonic() < end:
            t.pump(0.1)
        t.settle(1.0)
        t.keys("echo next-command\r")
        t.settle(1.0)
        rows = t.rows()
        check("the product shown", any(row.startswith("408") for row in rows), "\n".join(rows))
        check("the next command ran as typed", "next-command" in rows and not any("1R" in row for row in rows),
              "\n".join(rows))
        with open(replies + ".before") as before, open(replies + ".after") as after:
            check("modes put back", before.read() == after.read())
        check("the shell's modes kept", termios.tcgetattr(t.slave)[3] == modes[3])
    finally:
        t.close()
        for path in (replies, replies + ".before", replies + ".after"):
            if os.path.exists(path):
                os.remove(path)


def child_of(pid):
    """The process that `pid` started, once there is one."""
    end = time.monotonic() + BOUND
    while time.monotonic() < end:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            children = f.read().split()
        if children:
            return int(children[0])
        time.sleep(0.01)
    raise AssertionError("no child of %d" % pid)


def stopped_on_a_slow_line(multix):
    """On a line of 100 bytes a second, multix is stopped by a SIGTSTP from
    outside while the answer of its cursor query is still on its way: the
    answer must not reach the shell, and the next command is the one
    typed, echoed by the shell's own modes."""
    t = PtyTerminal(["/bin/sh", "-i"], rate=100, env={"PS1": "$ ", "ENV": "/dev/null"})
    try:
        t.settle()
        t.keys("printf '%%70s' x; %s\r" % multix)
        program = child_of(t.process.pid)
        t.pump(0.6)  # the query gave up; its answer waits behind the echo of the line
        os.kill(program, signal.SIGTSTP)
        end = time.monotonic() + BOUND
        while not any("Stopped" in row for row in t.rows()) and time.monotonic() < end:
            t.pump(0.1)
        t.settle(1.0)
        t.keys("echo next-command\r")
        t.settle(1.0)
        rows = t.rows()
        check("the next command ran as typed", "next-command" in rows, "\n".join(rows))
        check("the shell's echo", "$ echo next-command" in rows, "\n".join(rows))
    finally:
        t.close()


def modes_changed_meanwhile(multix):
    """Another process changes tostop and the erase character while multix
    waits at its first prompt: both changes stay after it ends, as the
    program puts back only the flags it changed itself."""
    t = PtyTerminal([multix])
    try:
        t.settle()
        check("prompt", t.rows()[0] == "First:", "\n".join(t.rows()))
        modes = termios.tcgetattr(t.slave)
        modes[3] |= termios.TOSTOP
        modes[6][termios.VERASE] = b"\x08"
        termios.tcsetattr(t.slave, termios.TCSANOW, modes)
        t.keys("12\r3\r")
        check("exit code", t.wait() == 0)
        after = termios.tcgetattr(t.slave)
        check("tostop stays", after[3] & termios.TOSTOP)
        check("erase stays", after[6][termios.VERASE] == b"\x08")
        wanted = list(t.modes_before)
        wanted[3] |= termios.TOSTOP
        wanted[6] = list(wanted[6])
        wanted[6][termios.VERASE] = b"\x08"
        check("the rest as before", after == wanted, "%r\n%r" % (after, wanted))
    finally:
        t.close()


def background_with_ttou_ignored(multix):
    """`trap '' TTOU; multix &` from a shell: from the background the program
    sets no mode (nothing would stop it), and the shell's terminal keeps
    icanon and echo."""
    t = PtyTerminal(["/bin/sh", "-i"], env={"PS1": "$ ", "ENV": "/dev/null"})
    try:
        t.settle()
        t.keys("trap '' TTOU; %s &\r" % multix)
        t.settle(1.0)
        flags = termios.tcgetattr(t.slave)[3]
        check("icanon and echo kept", flags & termios.ICANON and flags & termios.ECHO, "\n".join(t.rows()))
    finally:
        t.close()


def typed_then_resized(t, typed, columns):
    """`typed` once the screen settled, then a resize to `columns`."""
    t.settle()
    t.keys(typed)
    t.settle()
    t.resize(columns, 25)
    t.settle()


def shrunk_to_the_prompts_width(multix):
    """12345 typed, the window shrunk to 7 columns (the prompt's width) and
    6 typed: the prompt's row is "First: " and the reply's row below it
    "123456", nothing written over the prompt's blank."""
    t = PtyTerminal([multix])
    try:
        typed_then_resized(t, "12345", 7)
        t.keys("6")
        t.settle()
        rows = list(t.screen.display)
        last = max(i for i, row in enumerate(rows) if row.startswith("First:"))
        check("prompt and reply", rows[last] == "First: " and rows[last + 1].rstrip() == "123456", "\n".join(rows))
        t.keys("\r1\r")
        finish(t)
    finally:
        t.close()


def prompt_on_the_bottom_row(multix):
    """The prompt on the bottom row (after seq 30), 33 digits, a shrink to 40
    columns and 5: no key lands on the prompt."""
    t = PtyTerminal(["/bin/sh", "-c", "seq 30; exec \"$0\"", multix])
    try:
        reply = digits(33)
        typed_then_resized(t, reply, 40)
        t.keys("5")
        reply += "5"
        t.settle()
        rows = t.rows()
        prompts = [row for row in rows if "irst:" in row]
        check("the prompt intact", prompts and prompts[-1].startswith("First: "), "\n".join(rows))
        text = "".join(rows)
        check("the reply shown", text.rstrip().endswith("First: " + reply), "\n".join(rows))
        t.keys("\r1\r")
        finish(t)
    finally:
        t.close()


def narrowed_hundred(multix):
    """100 digits, 80 -> 40 columns: the last prompt and reply on the screen
    are the reply used."""
    t = PtyTerminal([multix])
    try:
        reply = digits(100)
        typed_then_resized(t, reply, 40)
        rows = t.rows()
        last = max(i for i, row in enumerate(rows) if row.startswith("First:"))
        check("the reply shown", "".join(rows[last:]) == "First: " + reply, "\n".join(rows))
        t.keys("\r1\r")
        finish(t)
    finally:
        t.close()


def slow_line_100(multix):
    slow_line_shell(multix, 100)


def slow_line_300(multix):
    slow_line_shell(multix, 300)


CASES = [late_cursor_report, shrink_without_reflow, slow_line_100, slow_line_300, stopped_on_a_slow_line,
         modes_changed_meanwhile, background_with_ttou_ignored, shrunk_to_the_prompts_width, prompt_on_the_bottom_row,
         narrowed_hundred]


def main():
    multix = sys.argv[1]
    cases = [case for case in CASES if len(sys.argv) < 3 or case.__name__ == sys.argv[2]]
    if not cases:
        print("no such case:", sys.argv[2])
        sys.exit(1)
    failed = 0
    for case in cases:
        try:
            case(multix)
            print("passed:", case.__name__)
        except AssertionError as error:
            failed += 1
            print("FAILED:", case.__name__, error)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
