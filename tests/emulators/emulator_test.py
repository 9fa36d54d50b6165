#!/usr/bin/python3
"""multix in real terminal emulators, through the same cases on each.

xterm and rxvt-unicode keep their rows as they were drawn when the window
gets narrower or wider; tmux and GNU screen wrap them anew. On each, the
last prompt and reply on the screen must be the reply that Enter takes.
xterm and rxvt-unicode run in a private Xvfb, typed to with xdotool and
resized as a window manager does it (xdotool windowsize --usehints), their
screen's text read from the terminal itself: xterm's print-immediate action
writes it to a file (and print-everything, with the rows gone up into its
history, to a command), and a small perl hook of rxvt-unicode writes it,
history too, whenever it changes. tmux runs as a private server, GNU screen
inside it.

Usage: emulator_test.py MULTIX_PATH TERMINAL [CASE...], TERMINAL being
xterm, urxvt, screen or tmux. Runs every case, or those named, a few at
once. Exits 0 when they pass, 77 when a package is missing outside CI
(skipped), 1 otherwise.
"""

import concurrent.futures
import fcntl
import glob
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

BOUND = 20.0  # seconds, the bound of every wait
QUIET = 0.35  # seconds without a change that make a screen settled
PARALLEL = 3  # cases at once on one terminal kind (in one X server)
HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = {"xterm": ["Xvfb", "xdotool", "xterm"], "urxvt": ["Xvfb", "xdotool", "urxvt"], "screen": ["tmux", "screen"],
         "tmux": ["tmux"]}


def missing_tools(kind):
    return [tool for tool in TOOLS[kind] if shutil.which(tool) is None]


def until(condition, bound=BOUND, step=0.02):
    """Polls `condition` until it gives a true value, at most `bound`
    seconds; returns that value, or None."""
    end = time.monotonic() + bound
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


class XServer:
    """A private Xvfb on a display number it chooses itself."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "2000x1400x24",
                                         "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            part = os.read(read, 16)
            if not part:
                raise AssertionError("Xvfb did not start")
            number += part
        os.close(read)
        self.display = ":" + number.decode().strip()

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Terminal:
    """`multix` in a terminal of `columns` x `lines`, run by a shell script
    that writes the terminal's modes before and after it and shows its exit
    code; the terminal's own part is in the classes below."""

    def __init__(self, multix, before=""):
        self.dir = tempfile.mkdtemp(prefix="emulator-test-")
        self.script = os.path.join(self.dir, "run.sh")
        with open(self.script, "w") as f:
            f.write("D='%s'\nP='%s'\n" % (self.dir, multix))
            f.write('tty > "$D/tty"; stty -g > "$D/before"\n' + before + '\n"$P"\necho "[rc=$?]"\n'
                    'stty -g > "$D/after"\nexec sleep 600\n')

    def started(self):
        self.tty = until(lambda: self.read("tty").strip())
        if not self.tty or not until(lambda: self.read("before")):
            raise AssertionError("the terminal's shell did not start")

    def read(self, name):
        try:
            with open(os.path.join(self.dir, name), encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def size(self):
        """(columns, lines) of the terminal as the program's pty has it."""
        fd = os.open(self.tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            lines, columns, _, _ = struct.unpack("HHHH", fcntl.ioctl(fd, termios.TIOCGWINSZ, b"\0" * 8))
        finally:
            os.close(fd)
        return columns, lines

    def resize(self, columns, lines=None):
        """Returns once the program's pty has the new size."""
        lines = lines or self.size()[1]
        self.change_size(columns, lines)
        if not until(lambda: self.size() == (columns, lines)):
            raise AssertionError("no resize to %dx%d" % (columns, lines))
        self.width = columns

    def screen(self):
        """The rows of the screen as the terminal shows them, trailing blanks
        cut."""
        return [row.rstrip() for row in self.text().split("\n")][:self.size()[1]]

    def history(self):
        """The rows that went up into the terminal's history, then those of
        the screen, trailing blanks cut."""
        return [row.rstrip() for row in self.text(history=True).split("\n")]

    def settle(self):
        """The screen once it stops changing."""
        end = time.monotonic() + BOUND
        rows = self.screen()
        since = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            now = self.screen()
            if now != rows:
                rows, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET:
                return rows
        raise AssertionError("the screen did not settle")

    def until_row(self, text):
        """Waits until some row holds `text`; returns the screen."""
        rows = until(lambda: (lambda r: r if any(text in row for row in r) else None)(self.screen()))
        if not rows:
            raise AssertionError("no row %r:\n%s" % (text, show(self.screen())))
        return rows

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


class XTerminal(Terminal):
    """xterm or urxvt (`kind`) on `server`. Keys are sent to its window, so
    that several terminals take keys at once on one server; the window is
    resized as a window manager does it, to whole cells by its size hints;
    the screen comes from xterm's print-immediate action (with the history:
    print-everything, to a command that puts the file in place when it is
    whole), or from urxvt's perl hook (urxvt/screen-dump), which writes it
    whenever it changes."""

    def __init__(self, kind, server, multix, columns=80, lines=25, before=""):
        super().__init__(multix, before)
        self.kind = kind
        self.history_file = os.path.join(self.dir, "history")
        self.env = dict(os.environ, DISPLAY=server.display, SCREEN_DUMP=os.path.join(self.dir, "screen"))
        self.env.pop("WINDOWID", None)
        geometry = "%dx%d+0+0" % (columns, lines)
        if kind == "xterm":
            argv = ["xterm", "-geometry", geometry, "-fn", "fixed", "-xrm", "XTerm*allowSendEvents: true",
                    "-xrm", "XTerm*printFileImmediate: " + os.path.join(self.dir, "print"),
                    "-xrm", "XTerm*printOptsImmediate: 1", "-xrm", "XTerm*printAttributes: 0",
                    "-xrm", "XTerm*printerCommand: cat > '%s.new' && mv '%s.new' '%s'" % ((self.history_file,) * 3),
                    "-xrm", "XTerm.vt100.translations: #override <Key>F12: print-immediate()\\n"
                            "<Key>F11: print-everything()"]
        else:
            argv = ["urxvt", "-geometry", geometry, "-perl-lib", os.path.join(HERE, "urxvt"), "-pe", "screen-dump"]
        # Now and then, with several starting at once on a busy machine, a
        # terminal shows no window: it is started again, a few times.
        for _ in range(3):
            self.process = subprocess.Popen(argv + ["-e", "sh", self.script], env=self.env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                            start_new_session=True)
            self.window = until(self.find_window, bound=8)
            if self.window:
                break
            self.kill()
        if not self.window:
            raise AssertionError("no window")
        self.started()

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid)], env=self.env,
                               capture_output=True, text=True).stdout.split()
        return found[-1] if found else None

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)

    def type(self, text):
        self.xdotool("type", "--window", self.window, "--delay", "4", text)

    def keys(self, *names):
        self.xdotool("key", "--window", self.window, "--delay", "4", *names)

    def change_size(self, columns, lines):
        self.xdotool("windowsize", "--usehints", self.window, str(columns), str(lines))

    def text(self, history=False):
        if self.kind == "urxvt":
            # A first line "COLUMNSxROWS SAVED", the saved rows, the screen's.
            head, _, rows = self.read("screen").partition("\n")
            saved = int(head.split()[1]) if " " in head else 0
            return rows if history else "\n".join(rows.split("\n")[saved:])
        if history:
            if os.path.exists(self.history_file):
                os.remove(self.history_file)
            self.keys("F11")
            if not until(lambda: os.path.exists(self.history_file), bound=5):
                raise AssertionError("xterm printed no history")
            return self.read("history")
        # Each print goes to a file of its own, named by the time to the
        # second; one is written in one go, but may be read before it ends.
        for path in glob.glob(os.path.join(self.dir, "print*")):
            os.remove(path)
        self.keys("F12")
        lines = self.size()[1]
        printed = until(lambda: (lambda p: p and open(p[0], encoding="utf-8", errors="replace").read())(
            glob.glob(os.path.join(self.dir, "print*"))), bound=5)
        while printed and printed.count("\n") < lines:
            time.sleep(0.01)
            printed = open(glob.glob(os.path.join(self.dir, "print*"))[0], encoding="utf-8",
                           errors="replace").read()
        if not printed:
            raise AssertionError("xterm printed nothing")
        return printed

    def kill(self):
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()

    def close(self):
        self.kill()
        super().close()


class TmuxTerminal(Terminal):
    """A private tmux server's pane, or GNU screen inside it (`inner`), with
    the screen read from tmux's capture-pane or GNU screen's hardcopy. Both
    wrap their rows anew when the width changes."""

    KEYS = {"Return": "Enter", "BackSpace": "BSpace", "Delete": "DC", "ctrl+c": "C-c"}

    def __init__(self, inner, multix, columns=80, lines=25, before=""):
        super().__init__(multix, before)
        self.socket = "emulator-test-%d-%s" % (os.getpid(), os.path.basename(self.dir))
        self.inner = inner
        command = ["sh", self.script]
        if inner:
            command = ["screen", "-S", self.socket, "-c", "/dev/null", "-h", "200"] + command
        self.env = {k: v for k, v in os.environ.items() if k not in ("TMUX", "TMUX_PANE", "STY")}
        self.tmux("new-session", "-d", "-x", str(columns), "-y", str(lines), "-s", "t", *command)
        self.started()

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args), env=self.env,
                              capture_output=True, text=True, stdin=subprocess.DEVNULL).stdout

    def type(self, text):
        self.tmux("send-keys", "-t", "t", "-l", text)

    def keys(self, *names):
        self.tmux("send-keys", "-t", "t", *[self.KEYS.get(name, name) for name in names])

    def change_size(self, columns, lines):
        self.tmux("resize-window", "-t", "t", "-x", str(columns), "-y", str(lines))

    def text(self, history=False):
        if not self.inner:
            return self.tmux("capture-pane", "-p", "-t", "t", *(["-S", "-"] if history else []))
        path = os.path.join(self.dir, "hardcopy")
        if os.path.exists(path):
            os.remove(path)
        subprocess.run(["screen", "-S", self.socket, "-X", "hardcopy", *(["-h"] if history else []), path],
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        if not until(lambda: os.path.exists(path), bound=5):
            raise AssertionError("GNU screen wrote no hardcopy")
        time.sleep(0.01)
        return self.read("hardcopy")

    def close(self):
        if self.inner:
            subprocess.run(["screen", "-S", self.socket, "-X", "quit"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        self.tmux("kill-server")
        super().close()


def show(rows):
    return "\n".join(repr(row) for row in rows)


def line_after(rows, index, width):
    """The text of the line that starts at `rows[index]`: a row that reaches
    the last column goes on in the next one, as a reader takes it."""
    text = rows[index]
    while len(rows[index]) >= width and index + 1 < len(rows) and not rows[index + 1].startswith(("Second:", "[rc=")):
        index += 1
        text += rows[index]
    return text, index


def last_reply(rows, width, prompt="First:"):
    """The reply after the last `prompt` on the screen (the rows are cut of
    their trailing blanks, so an empty reply's prompt ends with no blank)."""
    starts = [i for i, row in enumerate(rows) if prompt in row]
    if not starts:
        return None
    line = line_after(rows, starts[-1], width)[0]
    return line[line.rindex(prompt) + len(prompt) + 1:]


def digits(count, first=1):
    return "".join(str((first + i) % 9 + 1) for i in range(count))


def finish(t, expected, history=False):
    """The reply on the screen is the one Enter takes: with 1 for the second
    reply, the product printed is the first reply; the modes are as they
    were. With `history`, the rows that went up into the terminal's history
    are read too: a reply taller than the screen is read whole."""
    before = t.settle()
    if history:
        before = t.history()
    shown = last_reply(before, t.width)
    t.keys("Return")
    t.until_row("Second:")
    t.type("1")
    t.keys("Return")
    rows = t.until_row("[rc=")
    if history:
        rows = t.history()
    second = max(i for i, row in enumerate(rows) if row.startswith("Second: "))
    product, end = line_after(rows, second + 1, t.width)
    check("exit code", rows[end + 1] == "[rc=0]", show(rows))
    check("the product is the reply typed", product == expected, "%r\n%s" % (expected, show(rows)))
    check("the last reply on the screen is the reply used", shown == product,
          "shown %r, used %r, on the screen:\n%s" % (shown, product, show(before)))
    check("modes put back", until(lambda: t.read("after")) == t.read("before"))


def check(name, condition, detail=""):
    if not condition:
        raise AssertionError(name + (": " + detail if detail else ""))


# The cases: each gets a fresh terminal of 80x25 (or the size it names) and
# returns nothing; a failed check raises.

def resize_case(typed, sizes, then=(), then_typed="", start=(80, 25), expected=None, before="", history=False):
    def case(t):
        t.width = start[0]
        t.until_row("First:")
        t.type(typed)
        t.settle()
        for size in sizes:
            t.resize(*size)
            t.settle()
        for key in then:
            t.keys(key) if len(key) > 1 else t.type(key)
        if then_typed:
            t.type(then_typed)
        finish(t, expected if expected is not None else typed + then_typed, history)

    case.start = start
    case.before = before
    return case


def full_rows_case(rows, width):
    """A reply that fills `rows` rows at `width` columns, edited at its end,
    its start and its middle."""
    length = rows * width - len("First: ")
    typed = digits(length)
    middle = length // 2

    def case(t):
        t.width = width
        t.until_row("First:")
        t.type(typed)
        t.settle()
        t.keys("BackSpace")
        t.type("8")
        t.keys("Home")
        t.type("9")
        t.keys(*(["Right"] * (middle - 1)))
        t.type("7")
        t.keys("End")
        # The editor starts in overwrite mode: 9 and 7 take the places of
        # the characters at the cursor.
        finish(t, "9" + typed[1:middle] + "7" + typed[middle + 1:-1] + "8")

    case.start = (width, 25)
    return case


def twenty_resizes(t):
    """A resize before each of 20 keys, width and height together."""
    t.width = 80
    t.until_row("First:")
    reply = digits(60)
    t.type(reply)
    for i in range(20):
        t.resize(*([(80, 25), (52 + i, 14 + i % 5)][i % 2]))
        key = str(i % 9 + 1)
        t.type(key)
        reply += key
    finish(t, reply)


def hit_any_key_resize(t):
    """A resize while the program waits at "Hit any key": the wait goes on
    and ends with the key, and the terminal is left as found."""
    t.width = 80
    t.until_row("First:")
    t.type("12")
    t.keys("ctrl+c")
    t.until_row("Hit any key")
    t.resize(50, 20)
    t.width = 50
    t.settle()
    # A key typed during the short pause before the wait is dropped: typed
    # again until the program ends.
    rows = until(lambda: (t.type("x"), (lambda r: r if "[rc=0]" in r else None)(t.screen()))[1], step=0.3)
    rows = rows or t.screen()
    # GNU screen may move the top row into its history when it gets lower.
    hit = rows.index("Hit any key to return to system") if "Hit any key to return to system" in rows else -1
    check("the wait ended, exit code 0", hit >= 0 and rows[hit + 1:hit + 2] == ["[rc=0]"], show(rows))
    check("nothing drawn but the break", set(rows[:hit]) <= {"", "First: 12*Break*"}, show(rows))
    check("modes put back", until(lambda: t.read("after")) == t.read("before"))


CASES = {
    "hundred_narrowed": resize_case(digits(100), [(40, 25)]),
    "hundred_corner_drag": resize_case(digits(100), [(50, 12)]),
    "full_row_narrowed": resize_case(digits(73), [(40, 25)]),
    "two_full_rows_widened_then_edited": resize_case(digits(73), [(80, 25)], then=["Home", "9", "End"],
                                                     start=(40, 25), expected="9" + digits(73)[1:]),
    "full_row_narrowed_and_back": resize_case(digits(73), [(40, 25), (80, 25)]),
    "corner_dragged_in_steps": resize_case(digits(60), [(75, 23), (70, 21), (65, 20), (60, 18)],
                                           then_typed="12"),
    # The prompt's row is cut before the reply.
    "prompt_in_mid_row_narrowed": resize_case(digits(10), [(50, 25)], then=["Home", "9"], before="printf '%70s' x",
                                              expected="9" + digits(10)[1:]),
    "prompt_on_the_bottom_row_narrowed": resize_case(digits(33), [(40, 25)], then_typed="5", before="seq 30"),
    # The reply is taller than the screen: its first rows and the prompt's
    # are up in the history when the width changes. Narrower, the reply is
    # taller still and is read from the history too. (GNU screen drops its
    # history's oldest row when it wraps rows anew: a few rows of earlier
    # output stand above, as in any session.)
    "tall_reply_widened_then_edited": resize_case(digits(95), [(60, 5)], then=["Home", "9"], start=(20, 5),
                                                  expected="9" + digits(95)[1:], history=True),
    "tall_reply_narrowed": resize_case(digits(116), [(22, 4)], then_typed="5", start=(30, 4), before="seq 3",
                                       history=True),
    # Taller at the same time, rows come back from the history: rxvt-unicode
    # then wraps the lines anew but leaves the cursor in the column it had,
    # not at the line's end, as if it kept its rows, so the reply cannot be
    # found from the cursor's report, whether its first row was up there or
    # on the screen.
    "tall_reply_narrowed_into_a_taller_window": resize_case(digits(116), [(22, 10)], then_typed="5", start=(30, 4),
                                                            before="seq 3"),
    "corner_dragged_out": resize_case(digits(60), [(50, 20)], then_typed="5", start=(60, 10), before="seq 30"),
    # The reply's first row is on the screen, and a window too low for its
    # rows pushes it up into the history at the resize, out of reach of a
    # redraw in place. (GNU screen, made narrower and lower at once, keeps
    # the rows above only where its history already holds earlier output.)
    "reply_pushed_up_by_a_lower_window": resize_case(digits(100), [(30, 2)], then_typed="5", start=(40, 10),
                                                     before="seq 30", history=True),
    "twenty_resizes": twenty_resizes,
    "hit_any_key_resize": hit_any_key_resize,
}
for _rows in (1, 2, 3):
    for _width in (80, 79, 40, 33):
        CASES["fills_%d_rows_at_%d" % (_rows, _width)] = full_rows_case(_rows, _width)


def run_case(kind, server, multix, name):
    case = CASES[name]
    columns, lines = getattr(case, "start", (80, 25))
    before = getattr(case, "before", "")
    t = None
    try:
        if server:
            t = XTerminal(kind, server, multix, columns, lines, before)
        else:
            t = TmuxTerminal(kind == "screen", multix, columns, lines, before)
        case(t)
        return None
    except AssertionError as error:
        return str(error)
    except Exception as error:  # a tool that failed is a failed case too
        return "%s: %s" % (type(error).__name__, error)
    finally:
        if t:
            t.close()


def main():
    multix, kind = sys.argv[1], sys.argv[2]
    names = sys.argv[3:] or list(CASES)
    unknown = [name for name in names if name not in CASES]
    if kind not in TOOLS or unknown:
        print("unknown terminal or case:", kind, *unknown)
        sys.exit(1)
    missing = missing_tools(kind)
    if missing:
        print("not found:", " ".join(missing) + ": the %s tests are skipped" % kind)
        sys.exit(1 if os.environ.get("CI") else 77)
    server = XServer() if "Xvfb" in TOOLS[kind] else None
    failed = 0
    try:
        with concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
            results = {name: pool.submit(run_case, kind, server, multix, name) for name in names}
            for name, result in results.items():
                error = result.result()
                if error:
                    failed += 1
                    print("FAILED:", kind, name, error)
                else:
                    print("passed:", kind, name)
    finally:
        if server:
            server.close()
    print("%d passed, %d failed" % (len(names) - failed, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
