"""The real program on a private accessibility bus, read through pyatspi: what the AT-SPI tests
share. Run under a virtual X server and dbus-run-session."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
TITLE = "KALVORN N6 MACRO Gaming Mouse"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class Failure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failure(what)


def wait_until(condition, seconds, pump=None):
    deadline = time.monotonic() + seconds
    while True:
        if pump is not None:
            pump()
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.05)


def lines(path):
    try:
        with open(path, encoding="latin-1") as log:
            return log.read().count("\n")
    except OSError:
        return 0


def controls(window):
    """(role, name, child) of each child of the window."""
    found = []
    for i in range(window.childCount):
        child = window.getChildAtIndex(i)
        if child is not None:
            found.append((child.getRoleName(), child.name, child))
    return found


def named(window, role, name):
    for r, n, child in controls(window):
        if r == role and n == name:
            return child
    return None


def press(window, role, name):
    child = wait_until(lambda: named(window, role, name), 10)
    expect(child is not None, "no %s named %r among %r" % (role, name,
                                                           [c[:2] for c in controls(window)]))
    action = child.queryAction()
    expect(action.nActions > 0, "%r has no action" % name)
    action.doAction(0)


def usable():
    """pyatspi, or None after saying what the machine lacks."""
    if len(sys.argv) != 4 or not os.path.exists(BUS_LAUNCHER) or not os.environ.get("DISPLAY"):
        print("needs SHIPPED_DIR COMMAND PROGRAM, at-spi2-core and a display", file=sys.stderr)
        return None
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("needs a session bus (run under dbus-run-session)", file=sys.stderr)
        return None
    try:
        import pyatspi
    except ImportError:
        print("needs python3-pyatspi", file=sys.stderr)
        return None
    return pyatspi


class Program:
    """A runnable tree of its own (the shipped files and the program), the accessibility bus, and
    the program started from it on the simulated mouse, its reports logged; ended and removed on
    leaving."""

    def __enter__(self):
        self.work = tempfile.mkdtemp(prefix="orbo-a11y-")
        self.processes = []
        # Named as the command's folder is, which the program finds its files from.
        tree = os.path.join(self.work, "bin")
        shutil.copytree(sys.argv[1], tree)
        shutil.copy2(sys.argv[2], os.path.join(tree, "ORBO_GMouse"))
        # The program in its place beside the command's folder, where the command starts it.
        place = os.path.join(tree, os.path.relpath(sys.argv[3], os.path.dirname(sys.argv[2])))
        os.makedirs(os.path.dirname(place))
        shutil.copy2(sys.argv[3], place)
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        self.processes.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"]))
        self.log = os.path.join(self.work, "reports.log")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.processes.append(subprocess.Popen([os.path.join(tree, "ORBO_GMouse"), "--simulate",
                                                "--simulate-log", self.log], env=env))
        return self

    def window(self, pyatspi):
        expect(wait_until(lambda: lines(self.log) >= 22, 60), "the start-up's Apply never came")
        desktop = pyatspi.Registry.getDesktop(0)

        def find_window():
            for app in desktop:
                if app is None:
                    continue
                for i in range(app.childCount):
                    child = app.getChildAtIndex(i)
                    if child is not None and child.name == TITLE:
                        return child
            return None

        window = wait_until(find_window, 60)
        expect(window is not None, "the program's window is not on the accessibility bus")
        return window

    def __exit__(self, *_):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.work, ignore_errors=True)
        return False
