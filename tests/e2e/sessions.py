#!/usr/bin/env python3
"""The end-to-end sessions. Each one is a function taking (xserver, tools)
and raising AssertionError on a fault. Prints one line per session and a
closing 'N passed, N failed' line; exits non-zero on any failure.

Usage: tests/e2e/sessions.py BUILD_DIR [NAME...]   (only the sessions whose
names contain one of the NAMEs)
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e import PAGE_H, PAGE_W, REPO, Session, XServer, differing_pixels, headless_rgb, png_rgb, read_bytes  # noqa: E402

EXAMPLE = os.path.join(REPO, "examples", "day-clock.txt")
FLARE_LIST = os.path.join(REPO, "tests", "data", "flares", "20141027events.txt")
CRLF = b"\r\n"

# Start-up answers: observer 12 (A12), default station NXX, frequency 24.0,
# year 1998, month 3, day 15.
STARTUP = [("12",), ("",), ("24.0",), ("1998",), ("3",), ("15",)]
STARTUP_SCRIPT = "12\n\n24.0\n1998\n3\n15\n"

TWO_EVENT_REPORT = CRLF.join([
    b"KESTA Sudden Ionospheric Disturbance Report",
    b"Observer: A12   03/98",
    b"",
    b"",
    b"40   980315  1200 1219 1205                 1-    3XX24              A12  ",
    b"",
    b"40   980315  1300D1350 1310U                2+    4XX24              A12  ",
    b"",
    b"-- end report --",
]) + CRLF


def answer_startup(s):
    for (text,) in STARTUP:
        s.enter(text)


def load_example(s):
    s.type("n")
    s.enter("day-clock.txt")


def enter_event(s, begin, end, peak, rating):
    for letter, value in (("b", begin), ("e", end), ("p", peak), ("r", rating)):
        s.type(letter)
        s.enter(value)


def session_quit_at_once(x, build):
    s = Session(x, build.program)
    try:
        for _ in range(6):
            s.enter()
        s.type("q")
        assert s.wait_exit() == 0, "exit status %s" % s.process.returncode
        assert os.listdir(s.folder) == [], "files were created: %s" % os.listdir(s.folder)
    finally:
        s.close()


def session_full_events(x, build):
    s = Session(x, build.program, [EXAMPLE])
    try:
        answer_startup(s)
        load_example(s)
        s.key("Right", "Right", "Right", "Down", "Right", "Right", "Left")
        enter_event(s, "1200", "1219", "1205", "3")
        enter_event(s, "1300d", "1350", "1310u", "4")
        script = (STARTUP_SCRIPT + "nday-clock.txt\n{right}{right}{right}{down}{right}{right}{left}"
                  "b1200\ne1219\np1205\nr3\nb1300d\ne1350\np1310u\nr4\n")
        drawn = headless_rgb(build.screenshot, script, build.scratch(EXAMPLE))
        window_page = s.screenshot_matching(drawn)
        differ = differing_pixels(window_page, drawn)
        assert differ == 0, "%d pixels differ between the window and the headless page" % differ
        s.type("q")
        assert s.wait_exit() == 0
        report = read_bytes(os.path.join(s.folder, "A12NXX.dat"))
        assert report == TWO_EVENT_REPORT, "report differs:\n%r" % report
    finally:
        s.close()


def session_help_and_back(x, build):
    s = Session(x, build.program, [EXAMPLE])
    try:
        answer_startup(s)
        load_example(s)
        s.type("b")
        s.enter("1200")
        before = s.stable_screenshot()
        s.type("h")
        on_help = s.stable_screenshot()
        assert differing_pixels(before, on_help) > 1000, "the help page did not appear"
        s.key("Left")  # any key, an arrow too, returns without moving the cursor
        after = s.screenshot_matching(before)
        differ = differing_pixels(before, after)
        assert differ == 0, "%d pixels differ after the help page" % differ
        s.type("q")
        assert s.wait_exit() == 0
    finally:
        s.close()


def session_terminated_in_a_field(x, build):
    for signal_number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        s = Session(x, build.program)
        try:
            answer_startup(s)
            enter_event(s, "1200", "1219", "1205", "3")
            s.type("b")
            s.type("13")  # half-typed begin time
            s.stable_screenshot()  # every key so far has been handled
            s.process.send_signal(signal_number)
            assert s.wait_exit() == 0, "exit status %s" % s.process.returncode
            report = read_bytes(os.path.join(s.folder, "A12NXX.dat"))
            assert report.endswith(CRLF + b"-- end report --" + CRLF), report
            assert report.count(b"40   980315") == 1, report
        finally:
            s.close()


def session_window_closed_in_a_field(x, build):
    s = Session(x, build.program)
    try:
        answer_startup(s)
        enter_event(s, "1200", "1219", "1205", "3")
        s.type("e")
        s.type("14")  # half-typed end time
        s.stable_screenshot()
        subprocess.run([build.close_window, s.window], env=s.env, check=True)
        assert s.wait_exit() == 0, "exit status %s" % s.process.returncode
        report = read_bytes(os.path.join(s.folder, "A12NXX.dat"))
        expected = TWO_EVENT_REPORT[:TWO_EVENT_REPORT.index(b"40   980315  1300")]
        assert report == expected + b"-- end report --" + CRLF, report
    finally:
        s.close()


def one_entry_then_lose_the_display(x, build, lose, said="connection to the display"):
    """One entry, a half-typed field, then `lose(session)` takes the window away."""
    s = Session(x, build.program)
    try:
        answer_startup(s)
        enter_event(s, "1200", "1219", "1205", "3")
        s.type("b")
        s.type("13")
        s.stable_screenshot()
        lose(s)
        assert s.wait_exit() == 1, "exit status %s" % s.process.returncode
        lines = s.stderr.splitlines()
        assert len(lines) == 1 and said in lines[0], s.stderr
        report = read_bytes(os.path.join(s.folder, "A12NXX.dat"))
        expected = TWO_EVENT_REPORT[:TWO_EVENT_REPORT.index(b"40   980315  1300")]
        assert report == expected + b"-- end report --" + CRLF, report
    finally:
        s.close()


def session_window_killed_by_the_x_server(x, build):
    one_entry_then_lose_the_display(x, build, lambda s: s.xdotool("windowkill", s.window))


def session_window_destroyed_by_another_client(x, build):
    # The window is gone but the connection lives: the next request on the
    # window is refused with an X protocol error (BadWindow).
    one_entry_then_lose_the_display(x, build, lambda s: s.xdotool("windowclose", s.window),
                                    said="refused a request for the window")


def session_x_server_ended(x, build):
    own = XServer()
    try:
        one_entry_then_lose_the_display(own, build, lambda s: own.stop())
    finally:
        if own.process.poll() is None:
            own.stop()


def file_is_open(pid, path):
    folder = "/proc/%d/fd" % pid
    for fd in os.listdir(folder):
        try:
            if os.readlink(os.path.join(folder, fd)) == path:
                return True
        except OSError:
            pass
    return False


def session_closed_during_a_long_load(x, build):
    # A sparse file of 64 GiB of NUL bytes takes far longer to read than the
    # session waits: the run must end in the middle of the load.
    for how in ("SIGTERM", "SIGHUP", "window closed"):
        s = Session(x, build.program)
        try:
            huge = os.path.join(s.folder, "huge.dat")
            with open(huge, "wb") as f:
                f.truncate(64 << 30)
            answer_startup(s)
            enter_event(s, "1200", "1219", "1205", "3")
            s.type("n")
            s.type("huge.dat")
            s.xdotool("key", "Return")
            deadline = time.time() + 10
            while not file_is_open(s.process.pid, huge):
                assert time.time() < deadline, "the load never started"
                time.sleep(0.01)
            asked = time.monotonic()
            if how == "window closed":
                subprocess.run([build.close_window, s.window], env=s.env, check=True)
            else:
                s.process.send_signal(getattr(signal, how))
            status = s.wait_exit(timeout=30)
            took = time.monotonic() - asked
            assert status == 0, "%s: exit status %s" % (how, status)
            # The goal is 0.2 s (bench/window_figures.sh measures it); this
            # only tells a stopped load from one that ran on.
            assert took < 3, "%s: the run took %.1f s to end" % (how, took)
            report = read_bytes(os.path.join(s.folder, "A12NXX.dat"))
            expected = TWO_EVENT_REPORT[:TWO_EVENT_REPORT.index(b"40   980315  1300")]
            assert report == expected + b"-- end report --" + CRLF, "%s: %r" % (how, report)
        finally:
            s.close()


def session_killed_right_after_an_entry(x, build):
    s = Session(x, build.program)
    try:
        answer_startup(s)
        enter_event(s, "1200", "1219", "1205", "3")
        s.stable_screenshot()  # the R has been handled
        s.process.send_signal(signal.SIGKILL)
        s.wait_exit()
        report = read_bytes(os.path.join(s.folder, "A12NXX.dat"))
        assert report == TWO_EVENT_REPORT[:TWO_EVENT_REPORT.index(b"40   980315  1300")], report
    finally:
        s.close()


def protect(path):
    """Makes the file unwritable, also for root; False when that is impossible here."""
    if os.geteuid() != 0:
        os.chmod(path, 0o444)
        return True
    return subprocess.run(["chattr", "+i", path], capture_output=True).returncode == 0


def unprotect(path):
    if os.geteuid() == 0:
        subprocess.run(["chattr", "-i", path], capture_output=True)
    os.chmod(path, 0o644)


def session_write_protected_report(x, build):
    s = Session(x, build.program)
    path = os.path.join(s.folder, "A12NXX.dat")
    earlier = b"an earlier report" + CRLF
    with open(path, "wb") as f:
        f.write(earlier)
    if not protect(path):
        s.close()
        raise Skip("cannot write-protect a file on this machine")
    try:
        answer_startup(s)
        enter_event(s, "1200", "1219", "1205", "3")
        page = s.stable_screenshot()
        s.key("space")
        status = s.wait_exit()
        assert status != 0, "a failed write ended with status 0"
        assert "Permission denied" in s.stderr, s.stderr
        assert "40   980315  1200 1219 1205" in s.stderr, "unwritten line not on stderr: " + s.stderr
        assert page.count(b"\xff\x55\x55") > 500, "no error report on the screen"
        unprotect(path)
        assert read_bytes(path) == earlier, "the earlier report changed"
    finally:
        unprotect(path)
        s.close()


# X key codes of the keypad (the same keys whatever NumLock says).
KP_7, KP_8, KP_4, KP_6, KP_1, KP_2, KP_0, KP_DECIMAL = "79", "80", "83", "85", "87", "88", "90", "91"


def session_keypad_with_and_without_num_lock(x, build):
    env = dict(os.environ, DISPLAY=x.display)
    subprocess.run([build.num_lock, "off"], env=env, check=True)
    s = Session(x, build.program, [EXAMPLE])
    try:
        answer_startup(s)
        load_example(s)
        # NumLock off: the keypad moves the cursor and edits the typed line.
        s.key(KP_6, KP_6, KP_2, KP_6, KP_4, KP_8, KP_6)
        s.type("b1230")
        s.key(KP_7, KP_DECIMAL, KP_0, KP_1)
        s.enter("0")
        # NumLock on: the same keys type digits, in a field and in the loop.
        s.key("Num_Lock")
        s.type("e")
        s.key(KP_1, KP_2, KP_4, KP_0, "Return", KP_6)
        script = (STARTUP_SCRIPT + "nday-clock.txt\n{right}{right}{down}{right}{left}{up}{right}"
                  "b1230{home}{del}{ins}{end}0\ne1240\n6")
        drawn = headless_rgb(build.screenshot, script, build.scratch(EXAMPLE))
        window_page = s.screenshot_matching(drawn)
        differ = differing_pixels(window_page, drawn)
        assert differ == 0, "%d pixels differ from the grey keys' page" % differ
        s.type("q")
        assert s.wait_exit() == 0
    finally:
        s.close()
        subprocess.run([build.num_lock, "off"], env=env, check=True)


def session_recording_on_the_command_line(x, build):
    s = Session(x, build.program, [EXAMPLE], ["day-clock.txt"])
    try:
        answer_startup(s)  # the questions come first, as ever
        drawn = headless_rgb(build.screenshot, STARTUP_SCRIPT + "nday-clock.txt\n",
                             build.scratch(EXAMPLE))
        window_page = s.screenshot_matching(drawn)
        differ = differing_pixels(window_page, drawn)
        assert differ == 0, "%d pixels differ from a typed N" % differ
        s.type("q")
        assert s.wait_exit() == 0
    finally:
        s.close()


def session_batch_picture_is_what_the_window_shows(x, build):
    folder = build.scratch(EXAMPLE)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    subprocess.run([build.program, "--png", "batch.png", "--date", "2026-12-21", "--station", "KBC",
                    "day-clock.txt"], cwd=folder, env=env, check=True)
    picture = png_rgb(os.path.join(folder, "batch.png"))
    s = Session(x, build.program, [EXAMPLE], ["day-clock.txt"])
    try:
        for answer in ("", "KBC", "", "2026", "12", "21"):
            s.enter(answer)
        deadline = time.time() + 5
        width, height, shown = s.window_rgb()
        while shown != picture and time.time() < deadline:
            time.sleep(0.1)
            width, height, shown = s.window_rgb()
        assert (width, height) == (640, 480), "the window is %dx%d" % (width, height)
        differ = sum(1 for i in range(0, len(shown), 3) if shown[i:i + 3] != picture[i:i + 3])
        assert differ == 0, "%d of the window's pixels differ from the batch picture" % differ
        s.type("q")
        assert s.wait_exit() == 0
    finally:
        s.close()


def dated_day(folder, name, station, date, bump=False):
    """One day of a station in the key-value format, a sample a minute."""
    import math
    lines = ["# UTC_StartTime = %s 00:00:00" % date, "# LogInterval = 60",
             "# StationID = %s" % station, "# Frequency = 24000"]
    for minute in range(1440):
        level = 100 + 60 * math.sin(math.pi * minute / 1440)
        if bump and 780 <= minute < 840:
            level *= 2
        lines.append("%s %02d:%02d:00, %.3f" % (date, minute // 60, minute % 60, level))
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def session_days_and_paths(x, build):
    """The day keys and the stacked page in the window draw what the headless
    back end draws for the same keys, and Esc gives the main screen back."""
    import tempfile
    made = tempfile.mkdtemp(prefix="sid-e2e-days-")
    files = [dated_day(made, "b.txt", "NAA", "2014-10-21"),
             dated_day(made, "a.txt", "NAA", "2014-10-23", bump=True),
             dated_day(made, "g.txt", "GBZ", "2014-10-23")]
    s = Session(x, build.program, files)
    try:
        for _ in range(6):
            s.enter("")
        s.type("n")
        s.enter("b.txt")
        script = "\n" * 6 + "nb.txt\n"
        for keys, typed in (("]", lambda: s.type("]")), ("]w", lambda: s.type("w")),
                            ("]w{right}", lambda: s.key("Right")),
                            ("]w{right}{esc}", lambda: s.key("Escape")),
                            ("]w{right}{esc}[", lambda: s.type("["))):
            typed()
            drawn = headless_rgb(build.screenshot, script + keys, build.scratch(*files))
            differ = differing_pixels(s.screenshot_matching(drawn), drawn)
            assert differ == 0, "after %s: %d pixels differ from the headless page" % (keys, differ)
        s.type("q")
        assert s.wait_exit() == 0
    finally:
        s.close()
        import shutil
        shutil.rmtree(made, ignore_errors=True)


def click_page(s, page_x, page_y):
    """Clicks the window point that shows the page pixel, as the window scales the page."""
    width, height, _ = s.window_rgb()
    page_w = min(width, height * 4 // 3)
    page_h = page_w * 3 // 4
    left, top = (width - page_w) // 2, (height - page_h) // 2
    wx = left + int((page_x + 0.5) * page_w / PAGE_W)
    wy = top + int((page_y + 0.5) * page_h / PAGE_H)
    s.xdotool("mousemove", "--window", s.window, str(wx), str(wy))
    s.xdotool("click", "1")
    s.settle()


def session_closer_look(x, build):
    """Zoom, guides with the day's flare list, the flare key, a click in the plot at two
    window sizes, and the picture key: the window shows what the headless page shows for
    the same keys, and the saved picture, read back through libpng by ImageMagick, is what
    the window showed."""
    s = Session(x, build.program, [EXAMPLE, FLARE_LIST])
    startup = "12\n\n24.0\n2014\n10\n27\n"
    try:
        for answer in ("12", "", "24.0", "2014", "10", "27"):
            s.enter(answer)
        load_example(s)
        s.type("+g")
        s.type("x")
        click_page(s, 330, 230)
        keys = startup + "nday-clock.txt\n+gx{click:330,230}"
        drawn = headless_rgb(build.screenshot, keys, build.scratch(EXAMPLE, FLARE_LIST))
        window_page = s.screenshot_matching(drawn)
        differ = differing_pixels(window_page, drawn)
        assert differ == 0, "%d pixels differ after zoom, guides, flare key and click" % differ
        s.type("i")
        picture_path = os.path.join(s.folder, "day-clock_20141027.png")
        deadline = time.time() + 5
        while not os.path.exists(picture_path) and time.time() < deadline:
            time.sleep(0.1)
        picture = png_rgb(picture_path)
        width, height, shown = s.window_rgb()
        assert (width, height) == (640, 480), "the window is %dx%d" % (width, height)
        # The window now also says the picture's name on row 24 (page rows 322 to 335,
        # window rows 441 to 460): everything above it is the picture.
        above = 441 * width * 3
        assert len(picture) == len(shown), "picture of %d bytes" % len(picture)
        differ = sum(1 for i in range(0, above, 3) if shown[i:i + 3] != picture[i:i + 3])
        assert differ == 0, "%d pixels of the picture differ from the window" % differ
        # A window of another shape, 800 x 560 at the screen's corner: the page is
        # scaled to 746 x 559 with black bars left and right; the click still
        # finds its sample.
        s.xdotool("windowmove", "--sync", s.window, "0", "0")
        s.xdotool("windowsize", "--sync", s.window, "800", "560")
        s.settle()
        click_page(s, 150, 230)
        drawn = headless_rgb(build.screenshot, keys + "i{click:150,230}",
                             build.scratch(EXAMPLE, FLARE_LIST))
        window_page = s.screenshot_matching(drawn)
        differ = differing_pixels(window_page, drawn)
        assert differ == 0, "%d pixels differ after a click in the wider window" % differ
        s.type("q")
        assert s.wait_exit() == 0
    finally:
        s.close()


def session_proposed_event_taken_and_written(x, build):
    """V shows the finder's proposals, '.' steps to the first, C takes it and R writes it:
    the window shows what the headless page shows for the same keys, and the report holds
    the bytes that typing the proposal's times with B, E and P writes."""
    import gzip
    import shutil
    day = os.path.join(build.scratch(), "naa-20141022.txt")
    with gzip.open(os.path.join(REPO, "tests", "data", "clock",
                                "LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt.gz")) as packed:
        with open(day, "wb") as out:
            shutil.copyfileobj(packed, out)
    flares = os.path.join(REPO, "tests", "data", "flares", "20141022events.txt")
    # The listing sees the day's flare list as the window does: the finder uses it.
    shutil.copy(flares, os.path.dirname(day))
    listing = subprocess.run([build.program, "--events", day], capture_output=True, check=True,
                             cwd=os.path.dirname(day)).stdout.decode().splitlines()
    assert len(listing) >= 2, "no proposal listed: %r" % listing
    cells = listing[1].split(",")
    begin, peak, end, rating = cells[3], cells[4], cells[5], cells[7]
    s = Session(x, build.program, [day, flares])
    try:
        for _ in range(6):
            s.enter()
        s.type("n")
        s.enter("naa-20141022.txt")
        click_page(s, 30, 230)  # the cursor to the day's start: '.' then finds the first
        s.type("v.c")
        keys = "\n\n\n\n\n\nnnaa-20141022.txt\n{click:30,230}v.c"
        drawn = headless_rgb(build.screenshot, keys, build.scratch(day, flares))
        window_page = s.screenshot_matching(drawn)
        differ = differing_pixels(window_page, drawn)
        assert differ == 0, "%d pixels differ after V, . and C" % differ
        s.type("r")
        s.enter(rating)
        s.type("q")
        assert s.wait_exit() == 0
        reports = [f for f in os.listdir(s.folder) if f.endswith(".dat")]
        assert len(reports) == 1, "report files: %s" % reports
        taken = read_bytes(os.path.join(s.folder, reports[0]))
        typed_folder = build.scratch(day, flares)
        typed = ("\n\n\n\n\n\nnnaa-20141022.txt\nb%s\ne%s\np%s\nr%s\nq"
                 % (begin, end, peak, rating))
        subprocess.run([build.screenshot, os.path.join(typed_folder, "typed.png"), typed],
                       cwd=typed_folder, check=True)
        typed_report = read_bytes(os.path.join(typed_folder, reports[0]))
        assert taken == typed_report, \
            "the report of the taken proposal differs from the typed one:\n%r\n%r" % (
                taken, typed_report)
        assert ("%s %s %s" % (begin, end, peak)).encode() in taken, "times not in %r" % taken
    finally:
        s.close()


def session_cursor_time_and_review(x, build):
    """Ctrl+B, Ctrl+E and a click with Ctrl and Shift put the cursor's time into begin, end
    and peak; R writes the entry; T shows the review page, W and Y withdraw the entry (the
    run's only one, so its header goes too). The window shows what the headless page shows
    for the same keys, the report file holds what the keys wrote, and the run's answers are
    kept in the settings file for the next start."""
    s = Session(x, build.program, [EXAMPLE])
    try:
        answer_startup(s)
        load_example(s)
        s.key("Left", "Left", "ctrl+b", "Right", "Right", "Right", "ctrl+e")
        s.xdotool("keydown", "ctrl", "shift")
        click_page(s, 330, 230)
        s.xdotool("keyup", "ctrl", "shift")
        s.type("r")
        s.enter("3")
        keys = (STARTUP_SCRIPT + "nday-clock.txt\n{left}{left}\x02{right}{right}{right}\x05"
                "{click:330,230,ctrl+shift}r3\n")
        written = build.scratch(EXAMPLE)
        drawn = headless_rgb(build.screenshot, keys, written)
        differ = differing_pixels(s.screenshot_matching(drawn), drawn)
        assert differ == 0, "%d pixels differ after the cursor-time keys and R" % differ
        report = read_bytes(os.path.join(s.folder, "A12NXX.dat"))
        headless_report = read_bytes(os.path.join(written, "A12NXX.dat"))
        assert headless_report == report + b"-- end report --\r\n", "report %r" % report
        assert report.count(b"\r\n40   980315  ") == 1, "report %r" % report
        for typed, so_far in (("t", "t"), ("wy", "twy")):
            s.type(typed)
            drawn = headless_rgb(build.screenshot, keys + so_far, build.scratch(EXAMPLE))
            differ = differing_pixels(s.screenshot_matching(drawn), drawn)
            assert differ == 0, "%d pixels differ after %s" % (differ, so_far)
        assert read_bytes(os.path.join(s.folder, "A12NXX.dat")) == b"", "the entry stayed"
        s.type("q")
        assert s.wait_exit() == 0
        assert read_bytes(os.path.join(s.folder, "A12NXX.dat")) == b"", "Q wrote an end marker"
        settings = read_bytes(os.path.join(s.config, "sid-analysis", "settings"))
        assert settings.endswith(b"observer=A12\nstation=NXX\nfrequency=24.0\n"), settings
    finally:
        s.close()


def session_offered_answers_typed_over(x, build):
    """The last run's answers are offered; typed answers replace them, so the page is the
    one the same keys give without a settings file (a remembered 00.0 and a typed 4567.89
    give 4567.89). The new answers are kept; a run that keeps them as they are leaves the
    settings file untouched."""
    config = tempfile.mkdtemp(prefix="sid-e2e-config-")
    settings = os.path.join(config, "sid-analysis", "settings")
    os.makedirs(os.path.dirname(settings))
    with open(settings, "wb") as f:
        f.write(b"observer=A34\nstation=NLK\nfrequency=00.0\n")
    try:
        s = Session(x, build.program, config=config)
        try:
            for text in ("12", "", "4567.89", "1998", "3", "15"):
                s.enter(text)
            drawn = headless_rgb(build.screenshot, "12\nNLK\n4567.89\n1998\n3\n15\n",
                                 build.scratch())
            differ = differing_pixels(s.screenshot_matching(drawn), drawn)
            assert differ == 0, "%d pixels differ after the answers typed over the offers" % differ
            s.type("q")
            assert s.wait_exit() == 0
        finally:
            s.close()
        kept = read_bytes(settings)
        assert kept.endswith(b"observer=A12\nstation=NLK\nfrequency=4567.89\n"), kept
        before = os.stat(settings)
        s = Session(x, build.program, config=config)
        try:
            for text in ("", "", "", "1998", "3", "15"):
                s.enter(text)
            s.type("q")
            assert s.wait_exit() == 0
        finally:
            s.close()
        after = os.stat(settings)
        assert (after.st_ino, after.st_mtime_ns) == (before.st_ino, before.st_mtime_ns), \
            "the settings file was rewritten with the same answers"
    finally:
        shutil.rmtree(config, ignore_errors=True)


class Skip(Exception):
    pass


class Build:
    def __init__(self, build_dir):
        self.program = os.path.join(build_dir, "sid-analysis")
        self.screenshot = os.path.join(build_dir, "sid-screenshot")
        self._scratch = []
        here = os.path.dirname(os.path.abspath(__file__))
        tools = self.scratch()
        self.close_window = os.path.join(tools, "close_window")
        self.num_lock = os.path.join(tools, "num_lock")
        for tool in (self.close_window, self.num_lock):
            subprocess.run(["cc", "-O2", "-o", tool, os.path.join(here, os.path.basename(tool) + ".c"),
                            "-lX11"], check=True)

    def remove_scratch(self):
        import shutil
        for folder in self._scratch:
            shutil.rmtree(folder, ignore_errors=True)

    def scratch(self, *files):
        import shutil
        import tempfile
        folder = tempfile.mkdtemp(prefix="sid-e2e-headless-")
        for f in files:
            shutil.copy(f, folder)
        self._scratch.append(folder)
        return folder


SESSIONS = [
    session_quit_at_once,
    session_full_events,
    session_help_and_back,
    session_terminated_in_a_field,
    session_window_closed_in_a_field,
    session_window_killed_by_the_x_server,
    session_window_destroyed_by_another_client,
    session_x_server_ended,
    session_closed_during_a_long_load,
    session_killed_right_after_an_entry,
    session_write_protected_report,
    session_keypad_with_and_without_num_lock,
    session_recording_on_the_command_line,
    session_batch_picture_is_what_the_window_shows,
    session_closer_look,
    session_days_and_paths,
    session_proposed_event_taken_and_written,
    session_cursor_time_and_review,
    session_offered_answers_typed_over,
]


def main():
    build = Build(os.path.abspath(sys.argv[1]))
    x = XServer()
    passed = failed = skipped = 0
    try:
        for session in SESSIONS:
            name = session.__name__[len("session_"):]
            if sys.argv[2:] and not any(part in name for part in sys.argv[2:]):
                continue
            try:
                session(x, build)
                passed += 1
                print("PASS", name, flush=True)
            except Skip as why:
                skipped += 1
                print("SKIP", name, "-", why, flush=True)
            except Exception:
                failed += 1
                print("FAIL", name, flush=True)
                traceback.print_exc()
    finally:
        x.stop()
        build.remove_scratch()
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
