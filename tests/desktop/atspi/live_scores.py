#!/usr/bin/python3
"""The desktop app as a screen reader finds it: under Xvfb, with its own AT-SPI bus, find the
push button "Live scores", perform its action, and find the "Centre Court" element of the
scores screen. Run inside dbus-run-session (a session bus of its own). Every process this
starts is ended before it returns, and no step waits longer than its deadline."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

# The whole walk, the app's start under the sanitizers included; ctest's own limit lies above.
DEADLINE_S = 150
APP_NAME_PART = "velantis"


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        raise RuntimeError("Xvfb gave no display")
    return xvfb, ":" + number.decode().strip()


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=10)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and APP_NAME_PART in (app.name or "").lower():
            return app
    return None


def find(root, predicate, depth=0):
    """Depth first, asking the app every time (no cached tree)."""
    if root is None or depth > 40:
        return None
    try:
        if predicate(root):
            return root
        count = root.childCount
    except Exception:
        return None
    for index in range(count):
        try:
            child = root.getChildAtIndex(index)
        except Exception:
            continue
        found = find(child, predicate, depth + 1)
        if found is not None:
            return found
    return None


STARTED = time.monotonic()


def wait_for(what, lookup):
    deadline = STARTED + DEADLINE_S
    while time.monotonic() < deadline:
        found = lookup()
        if found is not None:
            return found
        time.sleep(0.5)
    raise RuntimeError("not found in time: " + what)


def named(name, role=None):
    def predicate(accessible):
        return (name in (accessible.name or "")) and (role is None or accessible.getRole() == role)
    return predicate


def main(app_binary):
    home = tempfile.mkdtemp(prefix="velantis-atspi-")
    xvfb = launcher = app = app_log = None
    try:
        xvfb, display = start_xvfb()
        env = dict(os.environ)
        env.update({
            "DISPLAY": display,
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CACHE_HOME": os.path.join(home, "cache"),
            "XDG_RUNTIME_DIR": home,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "NO_AT_BRIDGE": "0",
            "ASAN_OPTIONS": "detect_leaks=0",
        })
        os.environ.update({"DISPLAY": display})
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        app_log = open(os.path.join(home, "app.log"), "wb")
        app = subprocess.Popen([app_binary, "--device", "iphone", "--lang", "en"], env=env,
                               stdout=app_log, stderr=subprocess.STDOUT)

        application = wait_for("the app on the AT-SPI bus", find_app)
        button = wait_for("push button \"Live scores\"", lambda: find(
            find_app(), named("Live scores", pyatspi.ROLE_PUSH_BUTTON)))
        action = button.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        if "press" not in names:
            raise RuntimeError("\"Live scores\" has no press action, only " + repr(names))
        action.doAction(names.index("press"))
        element = wait_for("\"Centre Court\" on the scores screen",
                           lambda: find(find_app(), named("Centre Court", pyatspi.ROLE_LIST_ITEM)))
        print("found:", element.name)
        return 0 if application is not None else 1
    except Exception as failure:  # the test's verdict, with what the app said
        print("FAILED:", failure, file=sys.stderr)
        log = os.path.join(home, "app.log")
        if os.path.exists(log):
            with open(log, "rb") as lines:
                sys.stderr.write(lines.read().decode(errors="replace")[-4000:])
        return 1
    finally:
        stop(app)
        if app_log is not None:
            app_log.close()
        stop(launcher)
        stop(xvfb)
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
