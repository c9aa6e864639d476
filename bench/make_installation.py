#!/usr/bin/env python3
"""Builds realistic installations for the benchmarks, once: later calls find them in place.

    python3 bench/make_installation.py DATA_FOLDER SET...

SET is one of
  small     a prefix with 1,000 aircraft folders and 500 archives of 1-5 MB
  large     the same with 10,000 aircraft folders and 5,000 archives
  growth    four prefixes of 2,500, 5,000, 10,000 and 20,000 aircraft folders holding one small
            aircraft.cfg each and no archives: how the window's start grows with the folders
  big       a 200 MB aircraft folder (60% incompressible, the rest text, BMP and model-like data)
  pictures  a 1600x1200 JPEG and a 4000x3000 PNG
  prefixes  a home folder with 200 Steam Proton prefixes whose system.reg is 1.5 MB each, as Proton
            writes them; two of them hold FS2002
  settings  a configuration folder whose avimor/user.reg is 9 MB: Avimor's own keys among many keys
            of other programs

Every aircraft.cfg is about 8 KB: one to four titles in [fltsim.N] sections, a [forcefeedback]
section between them and the flight model. An archive holds its configuration entry first in some
archives and last in others, as different zip tools leave them. Everything is drawn from a seeded
generator, so a set is the same on every machine.
"""

import os
import random
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

SETS = {"small": (1000, 500), "large": (10000, 5000)}
GROWTH_FOLDERS = (2500, 5000, 10000, 20000)
PROTON_PREFIXES = 200
PROTON_SYSTEM_REG_BYTES = 1536 * 1024
BIG_BYTES = 200 * 2 ** 20
FLIGHT_MODEL_KEYS = ["empty_weight", "reference_speed", "max_gross_weight", "wing_area", "wing_span",
                     "cruise_lift_scalar", "parasite_drag_scalar", "induced_drag_scalar", "elevator_trim",
                     "static_pitch", "static_cg_height", "engine_type", "fuel_flow_scalar", "min_throttle"]
MAKERS = ["Cessna", "Piper", "Beech", "Mooney", "Douglas", "Boeing", "Lockheed", "Grumman", "de Havilland",
          "Fokker", "Saab", "Embraer", "Bombardier", "Curtiss", "Stinson", "Aeronca", "Taylorcraft"]


def registry(prefix):
    (prefix / "dosdevices").mkdir(parents=True, exist_ok=True)
    for link, target in (("c:", "../drive_c"), ("z:", "/")):
        if not (prefix / "dosdevices" / link).is_symlink():
            os.symlink(target, prefix / "dosdevices" / link)
    (prefix / "drive_c" / "windows" / "temp").mkdir(parents=True, exist_ok=True)
    (prefix / "system.reg").write_text(
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
        "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1\n"
        '"EXE Path"="C:\\\\Sim"\n')


def aircraft_cfg(rng, titles):
    """An aircraft.cfg of about 8 KB, CR LF lines, as the simulators' own files are."""
    lines = []
    for n, title in enumerate(titles):
        lines += ["[fltsim.%d]" % n, "title=%s" % title, "sim=%s" % title.split()[0].lower(),
                  "model=", "panel=", "sound=", "texture=%d" % n, "kb_checklists=", "kb_reference=",
                  "atc_id=N%dX" % rng.randrange(100, 999), "ui_manufacturer=%s" % title.split()[0],
                  "description=A %s in the livery of %d owners." % (title, rng.randrange(1, 9)), ""]
        if n == 0:
            lines += ["[forcefeedback]", "stick_shaker_magnitude=5000", "stick_shaker_direction=0",
                      "stick_shaker_period=111111", "ground_bumps_magnitude1=3200", ""]
    lines += ["[General]", "performance=Cruise speed %d kts" % rng.randrange(90, 480), ""]
    section = 0
    while sum(len(line) + 2 for line in lines) < 8000:
        lines.append("[flight_model.%d]" % section)
        for key in FLIGHT_MODEL_KEYS:
            lines.append("%s=%.3f" % (key, rng.uniform(-50, 5000)))
        lines.append("point.%d=1, %.2f, %.2f, %.2f, 1600, 0, 0.5, 55, 0.4, 2.5, 0.9, 4, 4, 0, 0, 200" %
                     (section, rng.uniform(-20, 20), rng.uniform(-20, 20), rng.uniform(-5, 0)))
        lines.append("")
        section += 1
    return ("\r\n".join(lines) + "\r\n").encode()


def titles_for(rng, number):
    maker = rng.choice(MAKERS)
    return ["%s %d %s" % (maker, number, livery) for livery in
            ["", "Floats", "Skis", "Cargo"][:rng.randint(1, 4)]]


def make_prefix(data, name, aircraft_count, archive_count):
    prefix = data / name / "prefix"
    done = data / name / "done"
    if done.exists():
        return
    rng = random.Random(name)
    registry(prefix)
    aircraft = prefix / "drive_c" / "Sim" / "Aircraft"
    for i in range(aircraft_count):
        folder = aircraft / ("Plane%05d" % i)
        for sub in ("model", "panel", "sound", "texture"):
            (folder / sub).mkdir(parents=True, exist_ok=True)
        (folder / "aircraft.cfg").write_bytes(aircraft_cfg(rng, [t.strip() for t in titles_for(rng, i)]))
        (folder / "model" / "plane.mdl").write_bytes(rng.randbytes(2000))
    archives = prefix / "drive_c" / "Program Files" / "Avimor" / "AircraftFS2002"
    archives.mkdir(parents=True, exist_ok=True)
    for i in range(archive_count):
        base = "Parked%05d" % i
        config = aircraft_cfg(rng, [t.strip() + " Parked" for t in titles_for(rng, i)])
        with zipfile.ZipFile(archives / (base + ".zip"), "w") as zf:
            if i % 2 == 0:
                zf.writestr(base + "/aircraft.cfg", config, zipfile.ZIP_DEFLATED, 9)
            for sub in ("model/", "panel/", "sound/", "texture/"):
                zf.writestr(base + "/" + sub, b"")
            remaining = rng.randint(1, 5) * 2 ** 20
            part = 0
            while remaining > 0:
                size = min(remaining, rng.randint(100000, 600000))
                # Models and textures of downloads are mostly compressed already: stored, as zip
                # stores what deflate cannot shrink.
                zf.writestr("%s/texture/part%d.bmp" % (base, part), rng.randbytes(size), zipfile.ZIP_STORED)
                remaining -= size
                part += 1
            if i % 2 == 1:
                zf.writestr(base + "/aircraft.cfg", config, zipfile.ZIP_DEFLATED, 9)
    done.write_text("")


def make_growth(data):
    """Aircraft folders with nothing but a short aircraft.cfg, so only the number of folders grows."""
    for count in GROWTH_FOLDERS:
        name = "growth-%d" % count
        prefix = data / name / "prefix"
        done = data / name / "done"
        if done.exists():
            continue
        registry(prefix)
        aircraft = prefix / "drive_c" / "Sim" / "Aircraft"
        for i in range(count):
            folder = aircraft / ("Plane%05d" % i)
            folder.mkdir(parents=True, exist_ok=True)
            (folder / "aircraft.cfg").write_bytes(
                b"[fltsim.0]\r\ntitle=Growth %05d\r\nsim=growth\r\n\r\n[General]\r\nperformance=none\r\n" % i)
        (prefix / "drive_c" / "Program Files" / "Avimor" / "AircraftFS2002").mkdir(parents=True, exist_ok=True)
        done.write_text("")


def bmp(rng, width, height):
    """A 24-bit BMP with smooth shading, hard edges and a little noise, like a painted texture."""
    row_bytes = (width * 3 + 3) & ~3
    header = struct.pack("<2sIHHI", b"BM", 54 + row_bytes * height, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, row_bytes * height, 2835, 2835, 0, 0)
    base = bytearray()
    for x in range(width):
        band = (x // 37) % 4
        base += bytes(((x * 3 + band * 40) & 255, (band * 60) & 255, (255 - x) & 255))
    base += bytes(row_bytes - width * 3)
    rows = bytearray()
    for y in range(height):
        row = bytearray(base)
        for _ in range(width // 16):
            at = rng.randrange(width * 3)
            row[at] = (row[at] + rng.randrange(8)) & 255
        row[0] = y & 255
        rows += row
    return header + info + bytes(rows)


def model(rng, vertices):
    """Model-like binary data: vertex records on a mesh with normals and texture coordinates."""
    out = bytearray(b"RIFF\0\0\0\0MDL8")
    for i in range(vertices):
        x, y = i % 64, i // 64
        out += struct.pack("<8f", x * 0.25, y * 0.25, rng.uniform(-0.01, 0.01), 0.0, 0.0, 1.0, x / 64, y / 64)
    return bytes(out)


def text(rng, size):
    words = ["gauge", "needle", "position", "scale", "light", "switch", "value", "range", "index", "cockpit"]
    lines = []
    total = 0
    while total < size:
        line = "%s%d=%s,%d,%.2f" % (rng.choice(words), rng.randrange(99), rng.choice(words), rng.randrange(9999),
                                    rng.uniform(0, 100))
        lines.append(line)
        total += len(line) + 2
    return ("\r\n".join(lines) + "\r\n").encode()


def make_big(data):
    root = data / "big"
    done = root / "done"
    if done.exists():
        return
    rng = random.Random("big")
    folder = root / "Big"
    for sub in ("model", "panel", "sound", "texture"):
        (folder / sub).mkdir(parents=True, exist_ok=True)
    (folder / "aircraft.cfg").write_bytes(aircraft_cfg(rng, ["Big Aircraft"]))
    written = 0
    part = 0
    incompressible = BIG_BYTES * 6 // 10
    while written < incompressible:
        size = rng.randint(1, 6) * 2 ** 20
        (folder / "sound" / ("engine%d.wav" % part)).write_bytes(rng.randbytes(size))
        written += size
        part += 1
    part = 0
    while written < BIG_BYTES:
        kind = part % 3
        if kind == 0:
            blob = bmp(rng, 512, 512)
            (folder / "texture" / ("skin%d.bmp" % part)).write_bytes(blob)
        elif kind == 1:
            blob = model(rng, 40000)
            (folder / "model" / ("part%d.mdl" % part)).write_bytes(blob)
        else:
            blob = text(rng, 600000)
            (folder / "panel" / ("gauges%d.cfg" % part)).write_bytes(blob)
        written += len(blob)
        part += 1
    done.write_text("")


def proton_system_reg(rng, app, with_simulator):
    """A 64-bit system.reg of about PROTON_SYSTEM_REG_BYTES: class keys, as most of a real one is."""
    lines = ["WINE REGISTRY Version 2", ";; All keys relative to \\\\Machine", "", "#arch=win64", ""]
    size = sum(len(line) + 1 for line in lines)
    number = 0
    while size < PROTON_SYSTEM_REG_BYTES:
        number += 1
        key = "[Software\\\\Classes\\\\CLSID\\\\{%08X-%04X-%04X-%04X-%012X}] %d" % (
            rng.getrandbits(32), rng.getrandbits(16), rng.getrandbits(16), rng.getrandbits(16),
            rng.getrandbits(48), 1700000000 + number)
        section = [key, "#time=1d%013x" % rng.getrandbits(52), '@="Component %d of app %d"' % (number, app),
                   '"ThreadingModel"="Both"', ""]
        lines += section
        size += sum(len(line) + 1 for line in section)
    if with_simulator:
        lines += ["[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1",
                  '"EXE Path"="C:\\\\Sim"', ""]
    return "\n".join(lines)


def make_prefixes(data):
    home = data / "prefixes" / "home"
    if (data / "prefixes" / "done").exists():
        return
    rng = random.Random(19)
    compatdata = home / ".local" / "share" / "Steam" / "steamapps" / "compatdata"
    for index in range(PROTON_PREFIXES):
        app = 200000 + index * 10
        prefix = compatdata / str(app) / "pfx"
        (prefix / "dosdevices").mkdir(parents=True, exist_ok=True)
        (prefix / "system.reg").write_text(proton_system_reg(rng, app, index in (17, 150)))
    (data / "prefixes" / "done").write_text("")


def make_pictures(data):
    root = data / "pictures"
    if (root / "done").exists():
        return
    root.mkdir(parents=True, exist_ok=True)
    for name, width, height in (("photo.jpg", 1600, 1200), ("panel.png", 4000, 3000)):
        # A plasma fractal drawn by ImageMagick: smooth like a photograph, never two rows alike.
        subprocess.run(["convert", "-seed", "7", "-size", "%dx%d" % (width, height), "plasma:fractal",
                        "-quality", "90", str(root / name)], check=True)
    (root / "done").write_text("")


def make_settings(data, megabytes=9):
    """A per-user store of the given size: Avimor's own keys among many keys of other programs."""
    file = data / "settings" / "avimor" / "user.reg"
    if file.exists():
        return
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
    # Written beside and renamed, so an interrupted run never leaves half a store behind.
    partial = file.with_suffix(".partial")
    partial.write_text("\n".join(lines) + "\n")
    partial.rename(file)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    data = Path(sys.argv[1])
    for name in sys.argv[2:]:
        if name in SETS:
            make_prefix(data, name, *SETS[name])
        elif name == "growth":
            make_growth(data)
        elif name == "big":
            make_big(data)
        elif name == "pictures":
            make_pictures(data)
        elif name == "prefixes":
            make_prefixes(data)
        elif name == "settings":
            make_settings(data)
        else:
            raise SystemExit("make_installation: no set named %s" % name)


if __name__ == "__main__":
    main()
