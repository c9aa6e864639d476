#!/usr/bin/env python3
"""Times Avimor's heavy operations beside a peer tool doing the same work on the same data.

    python3 bench/run_bench.py [BUILD_FOLDER]     (default: build)

Each row runs its command REPEAT times and prints the median wall time and the highest peak
memory (resident set) seen. Nothing here is a pass/fail test; the figures
are for comparing Avimor with the tools a user would otherwise reach for.
"""

import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPEAT = 5
ROOT = Path(__file__).resolve().parent.parent
AIRCRAFT_COUNT = 300
ARCHIVE_COUNT = 100


def high_water_kib(pid):
    """The process's peak resident memory so far (VmHWM), 0 once it is gone."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(argv, env, cwd):
    """Wall time in seconds and peak memory in MiB of one run of argv. The peak is sampled while the
    program runs (the kernel's own figure would count the memory of the Python process that
    started it), so for the shortest runs it is a lower bound."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = 0
    while child.poll() is None:
        peak = max(peak, high_water_kib(child.pid))
        time.sleep(0.0005)
    elapsed = time.perf_counter() - start
    if child.returncode != 0:
        raise SystemExit("%s failed with status %d" % (argv[0], child.returncode))
    return elapsed, peak / 1024


def measure(label, argv, env, cwd, reset=None):
    times, peaks = [], []
    for _ in range(REPEAT):
        if reset:
            reset()
        elapsed, peak = run(argv, env, cwd)
        times.append(elapsed)
        peaks.append(peak)
    return label, statistics.median(times), max(peaks)


def write_aircraft(folder, title, rng, files=12, size=16000):
    folder.mkdir(parents=True, exist_ok=True)
    cfg = "[fltsim.0]\r\ntitle=%s\r\npanel=\r\n\r\n[forcefeedback]\r\n" % title
    cfg += "".join("effect%d=%d\r\n" % (i, i) for i in range(200))
    (folder / "aircraft.cfg").write_bytes(cfg.encode())
    for i in range(files):
        sub = folder / ("model" if i % 2 else "texture")
        sub.mkdir(exist_ok=True)
        (sub / ("part%d.bin" % i)).write_bytes(bytes(rng.getrandbits(8) for _ in range(size // 4)) * 4)


def write_large_user_reg(file, megabytes=9):
    """A per-user store of the given size: Avimor's own keys among many keys of other programs."""
    file.parent.mkdir(parents=True, exist_ok=True)
    lines = ["WINE REGISTRY Version 2", ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000", ""]
    size, key = 0, 0
    while size < megabytes * 2 ** 20:
        block = ["[Software\\\\Vendor%05d\\\\Program] 1700000000" % key, "#time=1d9a0b1c2d3e4f5",
                 '"Install Dir"="C:\\\\Program Files\\\\Vendor%05d"' % key,
                 '"Window"=hex:' + ",".join("%02x" % (i * key & 0xFF) for i in range(24)),
                 '"Count"=dword:%08x' % key, ""]
        lines += block
        size += sum(len(line) + 1 for line in block)
        key += 1
    lines += ["[Software\\\\Avimor\\\\Prefs] 1700000000", '"Editor"="C:\\\\vim.exe"',
              '"AcftPic"="aircraft"', '"PanelPic"="panel"', '"ShutdownStatus"=dword:00000000', ""]
    lines += ["[Software\\\\Avimor\\\\Menu] 1700000000"]
    lines += ['"Item%d"="Tool %d"' % (i, i) for i in range(20)]
    lines += ['"Path%d"="C:\\\\tool%d.exe"' % (i, i) for i in range(20)]
    file.write_text("\n".join(lines) + "\n")


def main():
    build = ROOT / (sys.argv[1] if len(sys.argv) > 1 else "build")
    cli = str(build / "cli" / "avimor-cli")
    rng = random.Random(1)
    work = Path(tempfile.mkdtemp(prefix="avimor-bench-"))
    try:
        prefix = work / "prefix"
        (prefix / "dosdevices").mkdir(parents=True)
        os.symlink("../drive_c", prefix / "dosdevices" / "c:")
        os.symlink("/", prefix / "dosdevices" / "z:")
        aircraft = prefix / "drive_c" / "Sim" / "Aircraft"
        (prefix / "drive_c" / "windows" / "temp").mkdir(parents=True)
        (prefix / "system.reg").write_text(
            "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
            "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1\n"
            '"EXE Path"="C:\\\\Sim"\n')
        for i in range(AIRCRAFT_COUNT):
            write_aircraft(aircraft / ("plane%03d" % i), "Plane %03d" % i, rng, files=2, size=2000)
        # The default archive folder: in Avimor's program folder inside the prefix.
        archives = prefix / "drive_c" / "Program Files" / "Avimor" / "AircraftFS2002"
        archives.mkdir(parents=True)
        staging = work / "staging"
        for i in range(ARCHIVE_COUNT):
            write_aircraft(staging / ("parked%03d" % i), "Parked %03d" % i, rng, files=2, size=2000)
            subprocess.run(["zip", "-qr9", str(archives / ("parked%03d.zip" % i)), "parked%03d" % i],
                           cwd=staging, check=True)
        big = staging / "big"
        write_aircraft(big / "Big", "Big Aircraft", rng, files=60, size=400000)

        env = dict(os.environ, WINEPREFIX=str(prefix), XDG_CONFIG_HOME=str(work / "config"),
                   XDG_CACHE_HOME=str(work / "cache"))
        home = work / "home"
        home.mkdir()
        rows = []
        rows.append(measure("available list, %d aircraft: avimor-cli available" % AIRCRAFT_COUNT,
                            [cli, "available"], env, home))
        rows.append(measure("  peer: grep -i ^title over every aircraft.cfg",
                            ["sh", "-c", "grep -i -h '^title' */aircraft.cfg | sort -f"], env, aircraft))
        rows.append(measure("mothballed list, %d archives: avimor-cli mothballed" % ARCHIVE_COUNT,
                            [cli, "mothballed"], env, home))
        rows.append(measure("  peer: unzip -p of each archive's aircraft.cfg",
                            ["sh", "-c", "for z in *.zip; do unzip -p \"$z\" \"${z%.zip}/aircraft.cfg\" | "
                                         "grep -i '^title'; done | sort -f"], env, archives))

        def install_big():
            shutil.rmtree(aircraft / "Big", ignore_errors=True)
            shutil.copytree(big / "Big", aircraft / "Big")
            for leftover in (archives / "Big.zip", work / "peer.zip"):
                if leftover.exists():
                    leftover.unlink()

        size = sum(f.stat().st_size for f in (big / "Big").rglob("*") if f.is_file()) / 2 ** 20
        rows.append(measure("mothball, %.0f MiB in %d files: avimor-cli mothball" % (size, 61),
                            [cli, "mothball", "Big Aircraft"], env, home, install_big))
        rows.append(measure("  peer: zip -9 -r", ["zip", "-qr9", str(work / "peer.zip"), "Big"], env, aircraft,
                            install_big))

        def mothball_big():
            install_big()
            subprocess.run([cli, "mothball", "Big Aircraft"], env=env, cwd=home, check=True)

        def peer_archive():
            mothball_big()
            shutil.copy(archives / "Big.zip", work / "peer.zip")

        rows.append(measure("roll out of the same archive: avimor-cli rollout",
                            [cli, "rollout", "Big Aircraft"], env, home, mothball_big))
        rows.append(measure("  peer: unzip", ["unzip", "-qo", str(work / "peer.zip"), "-d", str(work / "unzipped")],
                            env, work, peer_archive))

        large = work / "large-config"
        write_large_user_reg(large / "avimor" / "user.reg")
        large_env = dict(env, XDG_CONFIG_HOME=str(large))
        rows.append(measure("settings load, 9 MiB user.reg: avimor-cli settings",
                            [cli, "settings"], large_env, home))
        rows.append(measure("  peer: grep Avimor's values out of the same file",
                            ["grep", "-E", "^\"(Editor|AcftPic|PanelPic|Item|Path)", str(large / "avimor" / "user.reg")],
                            large_env, home))

        print("%-62s %10s %10s" % ("operation (median of %d runs)" % REPEAT, "seconds", "peak MiB"))
        for label, seconds, peak in rows:
            print("%-62s %10.3f %10.1f" % (label, seconds, peak))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
