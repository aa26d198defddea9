#!/usr/bin/env python3
"""Kills the game host at random moments in the flows that move money or progress, then reads
the store as the next launch would and checks that each flow is wholly undone or wholly done.

    tests/faults/kill_mid_flow.py --host build/test/game-host --assets assets [--runs N] [--flow NAME]
        [--rank-server build/test/rank-test-server]

For every flow: a seed run writes the starting balances; one whole run (not killed) learns the
state after the flow and how long the run takes; then N runs from the seed are killed with
SIGKILL at a random moment between the flow's first tap and the end of that run. After each kill a short relaunch of the home
scene settles what a next launch settles (plays paid but never started are given back), and the
flow's keys must stand exactly as after the seed or as after the whole run. A flow with a paid
play ("unless_line") may stand "as after" only when the host had printed that the song entered
play before it was killed; otherwise the payment must have come back.

A run is the host's arguments, or {"args": [...], "rank_week": W} for a run against the loopback
leaderboard server answering week W; a seed may be a list of runs, run in turn.
"""
import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ABSENT = "<absent>"

# name, seed arguments, flow arguments, the keys that must move together, and (for paid plays)
# the line that shows the song entered play.
FLOWS = [
    {"name": "song bought with coins",
     "seed": ["--scene", "songs", "--seconds", "0.2", "--coins", "600"],
     "run": ["--scene", "songs", "--seconds", "2", "--tap", "126,993@0.5", "--tap", "480,302@1"],
     "keys": ["mCurMoney", "mSongIsUnlock_1004"]},
    {"name": "shop song bought with diamonds",
     "seed": ["--scene", "shop", "--seconds", "0.2", "--diamonds", "100"],
     "run": ["--scene", "shop", "--seconds", "1", "--tap", "190,780@0.5"],
     "keys": ["mCurDiamond", "mSongIsUnlock_1003"]},
    {"name": "coin pack bought with diamonds",
     "seed": ["--scene", "shop", "--seconds", "0.2", "--diamonds", "100"],
     "run": ["--scene", "shop", "--seconds", "3", "--shop-page", "2", "--tap", "123,200@2"],
     "keys": ["mCurDiamond", "mCurMoney"]},
    {"name": "battle pass level bought",
     "seed": ["--scene", "pass", "--seconds", "0.2", "--level", "2", "--mics", "5", "--diamonds", "30"],
     "run": ["--scene", "pass", "--seconds", "0.5", "--claim", "buy"],
     "from": "battle pass opened",
     "keys": ["mCurDiamond", "mBattlePassLevel", "mBattlePassExp"]},
    {"name": "weekly level paid with coins",
     "seed": ["--scene", "weekly-level", "--seconds", "0.2", "--coins", "500"],
     "run": ["--scene", "weekly-level", "--seconds", "3", "--tap", "170,530@1"],
     "keys": ["mCurMoney"],
     "unless_line": "scene: GameScene"},
    # Week 1 is received, a song earns a weekly grade, the weekly list gives the player a place;
    # then the server answers week 2 at the launch, which ends week 1 and stores its reward.
    {"name": "leaderboard week change",
     "seed": [{"rank_week": 1, "args": ["--scene", "leaderboard", "--seconds", "1"]},
              ["--scene", "results", "--mode", "0", "--song", "1001", "--bar", "98", "--score", "900",
               "--seconds", "0.5"],
              {"rank_week": 1, "args": ["--scene", "leaderboard", "--rank-tab", "weekly", "--seconds", "1"]}],
     "run": {"rank_week": 2, "args": ["--scene", "leaderboard", "--seconds", "1"]},
     "from": "host: application launched",
     "keys": ["mRankWeekIndex", "mLastWeekRanking", "mWeekRankingReward", "mInformationStr2"]},
]

RELAUNCH = ["--scene", "home", "--seconds", "0.2"]
# The line the host prints just before a flow's first tap (or "from" of the flow).
TAP_LINE = "tap ("


def stored(writable, keys):
    path = os.path.join(writable, "UserDefault.sqlite")
    values = {k: ABSENT for k in keys}
    if not os.path.exists(path):
        return values
    db = sqlite3.connect(path)
    try:
        for key, value in db.execute("SELECT key, value FROM data"):
            if key in values:
                values[key] = value
    finally:
        db.close()
    return values


def child_of(pid):
    """The process whose parent is pid (the host under the leaderboard server), or None."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            return int(entry)
    return None


def host(step, writable, assets, host_path, kill_after=None, from_line=TAP_LINE, rank_server=None):
    """Runs the host; with kill_after, kills it that many seconds after it printed its first
    tap line (so the kills land inside the flow, not in the start-up). Returns the printed
    text, the seconds from the tap line to the end, and whether it was killed."""
    args = step["args"] if isinstance(step, dict) else step
    cmd = ["stdbuf", "-oL", host_path, "--assets", assets, "--writable", writable] + args
    served = isinstance(step, dict) and "rank_week" in step
    if served:
        settings = os.path.join(os.path.dirname(writable), os.path.basename(writable) + "-settings.json")
        cmd = ([rank_server, "--settings", settings, "--week", str(step["rank_week"]), "--"] + cmd +
               ["--settings", settings])
    env = dict(os.environ)
    # stdbuf preloads its own library; a sanitizer build of the host must accept that.
    env["ASAN_OPTIONS"] = "verify_asan_link_order=0:detect_leaks=0:" + env.get("ASAN_OPTIONS", "")
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                            env=env)
    lines = []
    tapped = threading.Event()
    tapped_at = [None]

    def read():
        for raw in proc.stdout:
            line = raw.decode("utf-8", "replace")
            lines.append(line)
            if tapped_at[0] is None and from_line in line:
                tapped_at[0] = time.monotonic()
                tapped.set()
        tapped.set()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    killed = False
    if kill_after is not None:
        tapped.wait(timeout=300)
        if tapped_at[0] is not None:
            time.sleep(kill_after)
            if proc.poll() is None:
                # Under the leaderboard server the host is its child: the host is killed, and
                # the server then ends by itself.
                victim = child_of(proc.pid) if served else proc.pid
                if victim is not None:
                    os.kill(victim, signal.SIGKILL)
                    killed = True
    try:
        proc.wait(timeout=300)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        raise SystemExit("host run timed out: " + " ".join(cmd))
    ended = time.monotonic()
    reader.join()
    text = "".join(lines)
    if not killed and proc.returncode != 0:
        raise SystemExit("host run failed (%d): %s\n%s" % (proc.returncode, " ".join(cmd), text))
    window = ended - tapped_at[0] if tapped_at[0] is not None else 0.0
    return text, window, killed


def check_flow(flow, args, rng):
    work = tempfile.mkdtemp(prefix="kill-mid-flow-")
    try:
        seeded = os.path.join(work, "seeded")
        seeds = flow["seed"] if isinstance(flow["seed"][0], (list, dict)) else [flow["seed"]]
        for seed in seeds:
            host(seed, seeded, args.assets, args.host, rank_server=args.rank_server)
        before = stored(seeded, flow["keys"])

        whole = os.path.join(work, "whole")
        shutil.copytree(seeded, whole)
        from_line = flow.get("from", TAP_LINE)
        _, took, _ = host(flow["run"], whole, args.assets, args.host, from_line=from_line,
                          rank_server=args.rank_server)
        host(RELAUNCH, whole, args.assets, args.host)
        after = stored(whole, flow["keys"])
        if before == after:
            return ["%s: the whole flow changes none of %s" % (flow["name"], flow["keys"])]

        faults = []
        kills = 0
        for i in range(args.runs):
            run = os.path.join(work, "run%d" % i)
            shutil.copytree(seeded, run)
            # Most kills land in the first milliseconds after the tap, where the writes are.
            at = took * rng.random() ** 3
            text, _, killed = host(flow["run"], run, args.assets, args.host, kill_after=at, from_line=from_line,
                                   rank_server=args.rank_server)
            kills += killed
            host(RELAUNCH, run, args.assets, args.host)
            found = stored(run, flow["keys"])
            if found == before:
                continue
            if found == after and (not flow.get("unless_line") or flow["unless_line"] in text):
                continue
            faults.append("%s, killed at %.3f s of %.3f s: %s (before %s, after %s)"
                          % (flow["name"], at, took, found, before, after))
        print("%s: %d runs, %d killed mid-run, %d half done" % (flow["name"], args.runs, kills, len(faults)))
        return faults
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--rank-server", default=None,
                        help="the loopback leaderboard server (default: rank-test-server beside the host)")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--flow", default=None, help="run only the flows whose name holds this text")
    args = parser.parse_args()
    if args.rank_server is None:
        args.rank_server = os.path.join(os.path.dirname(os.path.abspath(args.host)), "rank-test-server")
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print("random seed %d" % seed)
    rng = random.Random(seed)
    faults = []
    for flow in FLOWS:
        if args.flow and args.flow not in flow["name"]:
            continue
        faults += check_flow(flow, args, rng)
    for fault in faults:
        print("HALF DONE: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
