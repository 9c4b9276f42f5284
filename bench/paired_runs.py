#!/usr/bin/env python3
"""Times whole program runs, the commands taken in turn so that the load of the machine falls
on each alike, and prints the median wall and CPU time of each with its ratio to the first.

    bench/paired_runs.py [--runs N] COMMAND ::: COMMAND [::: COMMAND ...]

{out} in a command is replaced by a fresh folder for each run, beside the current folder (so on
the same disk), removed afterwards. The NMOS batch run against the program's own floor:

    bench/paired_runs.py --runs 40 build/src/crosmel --help ::: \\
        build/src/crosmel --simulate examples/nmos.sim --cut 0,300 \\
        --json {out}/nmos.json --png {out}/nmos.png
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(command):
    out = tempfile.mkdtemp(prefix=".paired-runs-", dir=os.getcwd())
    try:
        words = [word.replace("{out}", out) for word in command]
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.perf_counter()
        finished = subprocess.run(words, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        wall = time.perf_counter() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        if finished.returncode != 0:
            sys.exit(f"{' '.join(words)} ended with status {finished.returncode}: "
                     f"{finished.stderr.decode(errors='replace')}")
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        return wall, cpu
    finally:
        shutil.rmtree(out)


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("words", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    commands, current = [], []
    for word in arguments.words:
        if word == ":::":
            commands.append(current)
            current = []
        else:
            current.append(word)
    commands.append(current)
    if any(not command for command in commands):
        parser.error("every command needs a program")

    times = [[] for _ in commands]
    for _ in range(3):  # warm the caches
        for command in commands:
            run_once(command)
    for k in range(arguments.runs):
        # Every other round backwards, so that no command always follows the same one.
        order = range(len(commands)) if k % 2 == 0 else reversed(range(len(commands)))
        for index in order:
            times[index].append(run_once(commands[index]))

    first_wall = statistics.median(t[0] for t in times[0])
    first_cpu = statistics.median(t[1] for t in times[0])
    print(f"{arguments.runs} runs each, medians; load average {os.getloadavg()[0]:.1f}")
    for command, measured in zip(commands, times):
        wall = statistics.median(t[0] for t in measured)
        cpu = statistics.median(t[1] for t in measured)
        print(f"wall {wall * 1000:7.2f} ms ({wall / first_wall:4.2f}x)  "
              f"cpu {cpu * 1000:7.2f} ms ({cpu / first_cpu:4.2f}x)  {' '.join(command)}")


if __name__ == "__main__":
    main()
