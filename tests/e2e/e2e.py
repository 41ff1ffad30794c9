#!/usr/bin/env python3
"""End-to-end sessions of the real program in a real X window.

Starts Xvfb on a free display, runs the built program in a fresh folder,
types into it with xdotool (real X key events through SDL), takes
screenshots with ImageMagick's import, reads the report file, and stops
everything it started by its own process ids.

Usage: tests/e2e/e2e.py PATH/TO/sid-analysis PATH/TO/sid-screenshot
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PAGE_W, PAGE_H = 640, 350


def free_display():
    for number in range(140, 400):
        if not os.path.exists("/tmp/.X%d-lock" % number) and not os.path.exists(
                "/tmp/.X11-unix/X%d" % number):
            return number
    raise RuntimeError("no free X display number")


class XServer:
    def __init__(self):
        self.number = free_display()
        self.display = ":%d" % self.number
        # 800 x 600 keeps the window at 640 x 480: one screen pixel per page
        # pixel across, 480/350 down. Without -noreset the server restarts
        # whenever its last client leaves, and refuses the next one meanwhile.
        self.process = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % self.number):
                return
            time.sleep(0.05)
        raise RuntimeError("Xvfb did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Session:
    """One run of the program in its own folder."""

    def __init__(self, xserver, program, recordings=(), arguments=(), config=None):
        self.x = xserver
        self.folder = tempfile.mkdtemp(prefix="sid-e2e-")
        for path in recordings:
            shutil.copy(path, self.folder)
        # The settings a window run keeps for the next one stay with the
        # session, or with the sessions given the same config folder.
        self.config = config or tempfile.mkdtemp(prefix="sid-e2e-config-")
        self.own_config = config is None
        self.env = dict(os.environ, DISPLAY=xserver.display, XDG_CONFIG_HOME=self.config)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([program] + list(arguments), cwd=self.folder, env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.window = self._find_window()
        self.xdotool("windowfocus", "--sync", self.window)

    def _find_window(self):
        deadline = time.time() + 10
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "KESTA"], env=self.env,
                                   capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                time.sleep(0.2)  # let the first frame be presented
                return ids[0]
            if self.process.poll() is not None:
                raise RuntimeError("program ended at start: %s" % self.process.stderr.read())
            time.sleep(0.05)
        raise RuntimeError("no window appeared")

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, check=True)

    def type(self, text):
        """Types ordinary characters, then waits for the program to catch up."""
        if text:
            self.xdotool("type", "--delay", "15", text)
        self.settle()

    def key(self, *names):
        for name in names:
            self.xdotool("key", name)
        self.settle()

    def enter(self, text=""):
        self.type(text)
        self.key("Return")

    def settle(self):
        time.sleep(0.15)

    def stable_screenshot(self, timeout=5.0):
        """A screenshot once two taken in a row agree: the keys have been handled."""
        deadline = time.time() + timeout
        last = self.screenshot_rgb()
        while time.time() < deadline:
            time.sleep(0.1)
            page = self.screenshot_rgb()
            if page == last:
                return page
            last = page
        return last

    def screenshot_matching(self, expected, timeout=5.0):
        """The first screenshot equal to the expected page, or the last one taken."""
        deadline = time.time() + timeout
        page = self.screenshot_rgb()
        while page != expected and time.time() < deadline:
            time.sleep(0.1)
            page = self.screenshot_rgb()
        return page

    def window_rgb(self):
        """The window's own pixels: (width, height, RGB bytes)."""
        raw = subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, check=True).stdout
        geometry = subprocess.run(["xdotool", "getwindowgeometry", self.window], env=self.env,
                                  capture_output=True, text=True, check=True).stdout
        size = geometry.split("Geometry:")[1].split()[0]
        width, height = (int(v) for v in size.split("x"))
        return width, height, raw

    def screenshot_rgb(self):
        """The window's pixels sampled back onto the 640 x 350 page."""
        width, height, raw = self.window_rgb()
        page_w = min(width, height * 4 // 3)
        page_h = page_w * 3 // 4
        left, top = (width - page_w) // 2, (height - page_h) // 2
        page = bytearray()
        for y in range(PAGE_H):
            wy = top + int((y + 0.5) * page_h / PAGE_H)
            for x in range(PAGE_W):
                wx = left + int((x + 0.5) * page_w / PAGE_W)
                i = (wy * width + wx) * 3
                page += raw[i:i + 3]
        return bytes(page)

    def wait_exit(self, timeout=10):
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise
        self.stderr = self.process.stderr.read().decode("latin-1")
        return self.process.returncode

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
        if self.own_config:
            shutil.rmtree(self.config, ignore_errors=True)


def headless_rgb(screenshot_tool, script, folder):
    """The page that the headless back end draws for the same keys."""
    png = os.path.join(folder, "headless.png")
    subprocess.run([screenshot_tool, png, script], cwd=folder, check=True)
    rgb = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    os.remove(png)
    return rgb


def png_rgb(path):
    """The RGB bytes of a PNG picture."""
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout


def differing_pixels(a, b, rect=(0, 0, PAGE_W - 1, PAGE_H - 1)):
    x1, y1, x2, y2 = rect
    count = 0
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            i = (y * PAGE_W + x) * 3
            if a[i:i + 3] != b[i:i + 3]:
                count += 1
    return count


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()
