#!/usr/bin/env python3
"""Times the start-up of the window: from starting the program until the X server maps its
main window (the first window whose title holds "Crosmel", as "nmos - Crosmel"; the splash
has none), with the documents given on the command line. Prints the median of repeated starts
and whether it is within the budget.

    DISPLAY=:N bench/startup_time.py [--runs N] [--budget SECONDS] build/src/crosmel examples/nmos.sim

Needs an X display (Xvfb :N -screen 0 1280x900x24 &) and libX11, which it reads through
ctypes. Each start has a fresh program folder and settings; the program is ended once its
window is mapped.
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19


class Display:
    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(ctypes.c_char_p)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("cannot open the X display")
        # Every window mapped as a child of the root, that is every top-level window, is told.
        root = self.x.XDefaultRootWindow(self.display)
        self.x.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XFlush(self.display)

    def drain(self):
        event = (ctypes.c_long * 24)()
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, event)

    def wait_for_main_window(self, program, timeout=30.0):
        event = (ctypes.c_long * 24)()
        start = time.perf_counter()
        while True:
            if not self.x.XPending(self.display):
                if program.poll() is not None:
                    sys.exit(f"the program ended with status {program.returncode} "
                             "before its window showed")
                if time.perf_counter() - start > timeout:
                    sys.exit(f"no window within {timeout} s")
                time.sleep(0.0005)
                continue
            self.x.XNextEvent(self.display, event)
            if ctypes.c_int.from_buffer(event).value != MAP_NOTIFY:
                continue
            # XMapEvent: type, serial, send_event, display, event, window, ...
            name = ctypes.c_char_p()
            self.x.XFetchName(self.display, event[5], ctypes.byref(name))
            if name.value and b"Crosmel" in name.value:
                return


def start_once(display, command):
    scratch = tempfile.mkdtemp(prefix="startup-time-")
    env = dict(os.environ)
    for name, variable in (("config", "XDG_CONFIG_HOME"), ("data", "XDG_DATA_HOME"),
                           ("program", "CROSMEL_PROGRAM_FOLDER")):
        os.mkdir(os.path.join(scratch, name))
        env[variable] = os.path.join(scratch, name)
    display.drain()
    start = time.perf_counter()
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        display.wait_for_main_window(program)
        return time.perf_counter() - start
    finally:
        program.kill()
        program.wait()
        shutil.rmtree(scratch)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--budget", type=float, default=0.15)
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    display = Display()
    start_once(display, args.command)  # fills the disk cache
    times = [start_once(display, args.command) for _ in range(args.runs)]
    median = statistics.median(times)
    ok = median <= args.budget
    print(f"{args.runs} starts, load average {os.getloadavg()[0]:.1f}: median {median:.3f} s "
          f"(at most {args.budget:.2f} s) {'ok' if ok else 'TOO SLOW'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
