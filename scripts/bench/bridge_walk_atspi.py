#!/usr/bin/python3
"""Benchmark (not a test): an out-of-process AT-SPI client walks every row of
the bridge benchmark host's channel user tree and reads each row's value
text, the way automation tools do.

    bridge_walk_atspi.py BIN_DIR [ROWS]

BIN_DIR holds hptree_walk_bench and the bridge library (build/bridge/bin).
Everything runs on a private session bus and a private Xvfb; the host is
started before the accessibility bus, which it must be to register. Prints
"key value" lines: the walk's total, its cost per row, and the share of
its two client calls (child by index; text of the value)."""
import os
import signal
import subprocess
import sys
import tempfile
import time


def start(args, **kwargs):
    # Own process group: the helper and whatever it spawns end together.
    return subprocess.Popen(args, start_new_session=True, **kwargs)


def end(proc):
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=5)
    except ProcessLookupError:
        pass
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()


def find_tree(pyatspi, name, timeout=15.0):
    """The accessible called |name| in the application KivoMixer, found
    without descending into trees (their rows are what is measured)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "KivoMixer":
                continue
            stack = [app]
            while stack:
                acc = stack.pop()
                if acc.name == name:
                    return acc
                if acc.getRole() == pyatspi.ROLE_TREE:
                    continue
                stack.extend(c for c in (acc.getChildAtIndex(j) for j in range(acc.childCount)) if c is not None)
        time.sleep(0.1)
    raise SystemExit(f"no accessible {name!r} in KivoMixer on the accessibility bus")


def walk(tree):
    child_ns = text_ns = 0
    values = 0
    started = time.perf_counter_ns()
    count = tree.childCount
    for i in range(count):
        t0 = time.perf_counter_ns()
        row = tree.getChildAtIndex(i)
        t1 = time.perf_counter_ns()
        text = row.queryText().getText(0, -1) if row is not None else ""
        t2 = time.perf_counter_ns()
        child_ns += t1 - t0
        text_ns += t2 - t1
        values += bool(text)
    total_ns = time.perf_counter_ns() - started
    return count, values, total_ns, child_ns, text_ns


def main():
    bin_dir = sys.argv[1]
    rows = sys.argv[2] if len(sys.argv) > 2 else "10000"
    runtime = tempfile.TemporaryDirectory(prefix="kivo-bench-")
    os.chmod(runtime.name, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime.name)
    procs = []
    try:
        bus = start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                    stdout=subprocess.PIPE, text=True, env=env)
        procs.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        xvfb = start(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                     stdout=subprocess.PIPE, text=True, env=env)
        procs.append(xvfb)
        env["DISPLAY"] = ":" + xvfb.stdout.readline().strip()

        host_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        host = start([os.path.join(bin_dir, "hptree_walk_bench"), "--serve", "--rows", rows,
                      os.path.join(bin_dir, "kivomixeracc")], stdout=subprocess.PIPE, text=True, env=host_env)
        procs.append(host)
        if host.stdout.readline().strip() != "READY":
            raise SystemExit("the benchmark host did not start")
        subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                       env=env, check=True, stdout=subprocess.DEVNULL, timeout=10)

        os.environ.update({k: env[k] for k in ("XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY")})
        import pyatspi  # reads the bus address when imported

        tree = find_tree(pyatspi, "channelUsers")
        for label in ("atspi_first_walk", "atspi_second_walk"):
            count, values, total_ns, child_ns, text_ns = walk(tree)
            per_row = total_ns / 1e3 / count if count else 0.0
            print(f"{label}_ms {total_ns / 1e6:.2f}")
            print(f"{label}_us_per_row {per_row:.2f}")
            print(f"{label}_rows {count}")
            print(f"{label}_values {values}")
            print(f"{label}_child_by_index_ms {child_ns / 1e6:.2f}")
            print(f"{label}_value_text_ms {text_ns / 1e6:.2f}")
            sys.stdout.flush()
    finally:
        for proc in reversed(procs):
            end(proc)
        runtime.cleanup()


if __name__ == "__main__":
    main()
