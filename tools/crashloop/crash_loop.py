#!/usr/bin/env python3
"""Kills the real game at random moments while it plays by itself, then checks that nothing
was lost: after every kill the save file reads and the player's progress never goes back,
no damaged copy is ever kept, and a last normal start finishes the language.

usage: crash_loop.py QUILLMERE QUILLMERE_SAVE [--kills N] [--seed S] [--max-delay-ms MS] [--data-dir DIR]
Exit status 0 when every check holds, 1 with the reason otherwise."""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def read_save(tool, path):
    """The record as JSON, or None when there is no file yet."""
    if not os.path.lexists(path):
        return None
    done = subprocess.run([tool, "dump", path], capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"the save file does not read after a kill: {done.stderr.strip()}")
    return json.loads(done.stdout)


LEVELS = 50


def next_language(record):
    """The first language with levels left, or -1."""
    for language, done in enumerate(record["progress_ended_levels"]):
        if done < LEVELS:
            return language
    return -1


def write_save(tool, path, record):
    done = subprocess.run([tool, "write", "-", path], input=json.dumps(record), capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"cannot choose the next language: {done.stderr.strip()}")


def progress(record):
    """Completed levels, then solved words of the open level, over every language."""
    if record is None:
        return (0, 0)
    return (sum(record["progress_ended_levels"]), sum(len(l) for l in record["indexSolvedWords"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("save_tool")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--max-delay-ms", type=int, default=800)
    parser.add_argument("--data-dir", default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    data = args.data_dir or tempfile.mkdtemp(prefix="quillmere-crash-loop-")
    os.makedirs(data, exist_ok=True)
    save = os.path.join(data, "quillmere.brenholt")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    command = [args.game, "--headless", "--autoplay", "--no-ads", "--data-dir", data]
    print(f"crash loop: seed {seed}, {args.kills} kills, data in {data}", flush=True)

    before = progress(read_save(args.save_tool, save))
    closes = 0
    started = time.monotonic()
    for kill in range(args.kills):
        game = subprocess.Popen(command + ["--seed", str(rng.randrange(1 << 30))], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0, args.max_delay_ms) / 1000)
        game.send_signal(signal.SIGKILL)
        game.wait()
        record = read_save(args.save_tool, save)
        now = progress(record)
        if now[0] < before[0] or (now[0] == before[0] and now[1] < before[1]):
            raise SystemExit(f"kill {kill + 1}: progress went back from {before} to {now}")
        closes += now[0] - before[0]
        before = now
        kept = [f for f in os.listdir(data) if ".damaged-" in f]
        if kept:
            raise SystemExit(f"kill {kill + 1}: a damaged copy was kept: {kept}")
        if record and record["languageCount"] >= 0 and record["progress_ended_levels"][record["languageCount"]] >= LEVELS:
            # The language is finished: go on in the next one, so that every kill still
            # lands among level closes.
            record["languageCount"] = next_language(record)
            if record["languageCount"] < 0:
                # Every language is finished: start them all again.
                record["progress_ended_levels"] = [0] * len(record["progress_ended_levels"])
                record["languageCount"] = 0
                before = progress(record)
            write_save(args.save_tool, save, record)
    killed = time.monotonic() - started

    final = subprocess.run(command + ["--seed", str(seed)], env=env, capture_output=True, text=True, timeout=600)
    record = read_save(args.save_tool, save)
    print(f"crash loop: {kill + 1} kills in {killed:.0f} s through {closes} level closes; "
          f"then a normal start exited {final.returncode} at progress {record['progress_ended_levels']} "
          f"(language {record['languageCount']})")
    if final.returncode != 0:
        raise SystemExit("the normal start did not finish the language:\n" + final.stderr[-2000:])
    if args.data_dir is None:
        shutil.rmtree(data, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
