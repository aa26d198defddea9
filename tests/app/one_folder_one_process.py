#!/usr/bin/env python3
"""One writable folder serves one running game: a launch on a folder that another running
process holds is refused with one line and exit 1 before it reads or writes anything, and a
holder that is killed leaves the folder to the next launch.

    tests/app/one_folder_one_process.py --host build/test/game-host --assets assets --work DIR
"""
import argparse
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import threading

LOCK_FILE = "game.lock"
REFUSED = "is in use by another running game"
LAUNCHED = "host: application launched"
SHORT_RUN = ["--scene", "home", "--seconds", "0.2"]


def fail(text):
    raise SystemExit("FAIL: " + text)


def run(args, folder, extra=()):
    cmd = [args.host, "--assets", args.assets, "--writable", folder] + SHORT_RUN + list(extra)
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                          timeout=300)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def snapshot(folder):
    """Every file of the folder with its size, modification time and bytes."""
    files = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            st = os.stat(path)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = (st.st_size, st.st_mtime_ns, f.read())
    return files


def expect_refused(args, folder, who):
    rc, out, err = run(args, folder)
    lines = err.strip().splitlines()
    if rc != 1 or out or len(lines) != 1 or REFUSED not in lines[0]:
        fail("a launch on a folder %s holds: exit %d, expected 1 with one line\nstdout:\n%s\nstderr:\n%s"
             % (who, rc, out, err))
    return lines[0]


def expect_launched(args, folder, why):
    rc, out, err = run(args, folder)
    if rc != 0 or LAUNCHED not in out:
        fail("%s: exit %d\n%s\n%s" % (why, rc, out, err))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    folder = os.path.join(args.work, "writable")
    expect_launched(args, folder, "the first launch on a new folder")

    # Held by a process that writes nothing, so that the folder can be compared whole.
    holder = os.open(os.path.join(folder, LOCK_FILE), os.O_RDWR | os.O_CREAT, 0o644)
    fcntl.flock(holder, fcntl.LOCK_EX | fcntl.LOCK_NB)
    before = snapshot(folder)
    line = expect_refused(args, folder, "another process")
    if snapshot(folder) != before:
        fail("the refused launch changed the folder")
    os.close(holder)
    print("refused: " + line)

    # Held by a running game, which is then killed.
    env = dict(os.environ)
    # stdbuf preloads its own library; a sanitizer build of the host must accept that.
    env["ASAN_OPTIONS"] = "verify_asan_link_order=0:detect_leaks=0:" + env.get("ASAN_OPTIONS", "")
    game = subprocess.Popen(["stdbuf", "-oL", args.host, "--assets", args.assets, "--writable", folder,
                             "--scene", "home", "--realtime", "--seconds", "600"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, env=env)
    launched = threading.Event()

    def read():
        for raw in game.stdout:
            if LAUNCHED in raw.decode("utf-8", "replace"):
                launched.set()
        launched.set()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        launched.wait(timeout=300)
        if game.poll() is not None:
            fail("the holding game ended early (exit %d)" % game.returncode)
        expect_refused(args, folder, "a running game")
    finally:
        game.send_signal(signal.SIGKILL)
        game.wait()
        reader.join()
    expect_launched(args, folder, "a launch after the holder was killed")
    print("the folder is free again once its holder was killed")


if __name__ == "__main__":
    sys.exit(main())
