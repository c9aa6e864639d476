#!/usr/bin/env python3
"""Makes Avimor's demo installation: a Wine prefix holding the seven simulators with sample aircraft.

    python3 tools/make-demo.py DEST

DEST/prefix is the Wine prefix (WINEPREFIX) and DEST/config the settings folder (XDG_CONFIG_HOME).
The mothballed samples are in Avimor's default archive folders, Aircraft<ID> in its program folder
C:\Program Files\Avimor inside the prefix. The prefix is made anew each time; the settings folder is
kept, so preferences survive a rebuild.
Every tools/demo/*.py module adds its own sample content (archives, pictures, panels) after the
aircraft folders exist.
"""

import importlib.util
import os
import re
import shutil
import sys
from pathlib import Path
from types import SimpleNamespace

GAMES = "Program Files (x86)/Microsoft Games"
# Avimor's program folder inside the prefix, where its default archive folders are.
PROGRAM_FOLDER = "Program Files/Avimor"

# identifier, installation key under Software\Wow6432Node, value name, install folder, executable,
# aircraft folder below the install folder; in the order of Avimor's SimId.
SIMULATORS = [
    ("FS98", r"Microsoft\Microsoft Games\Flight Simulator\6.1", "Path", "Flight Simulator 98", "fltsim98.exe",
     "Aircraft"),
    ("CFS", r"Microsoft\Microsoft Games\Combat Flight Simulator\1.00", "Path", "Combat Flight Simulator",
     "combatfs.exe", "Aircraft"),
    ("FS2K", r"Microsoft\Microsoft Games\Flight Simulator\7.0", "Path", "Flight Simulator 2000", "fs2000.exe",
     "Aircraft"),
    ("CFS2", r"Microsoft\Microsoft Games\Combat Flight Simulator\2.0", "EXE Path", "Combat Flight Simulator 2",
     "combatfs2.exe", "Aircraft"),
    ("FS2002", r"Microsoft\Microsoft Games\Flight Simulator\8.0", "EXE Path", "Flight Simulator 2002",
     "fs2002.exe", "Aircraft"),
    ("FS2004", r"Microsoft\Microsoft Games\Flight Simulator\9.0", "EXE Path", "Flight Simulator 9", "fs9.exe",
     "Aircraft"),
    ("FSX", r"Microsoft\Microsoft Games\Flight Simulator\10.0", "SetupPath", "Microsoft Flight Simulator X",
     "fsx.exe", "SimObjects/Airplanes"),
]

# FSX's second aircraft folder beside SimObjects/Airplanes, with its own samples.
FSX_ROTORCRAFT = {
    "Bell_407": [("Bell 407", "")],
    "EH101": [("Agusta Westland EH101", "")],
}

# Each simulator's sample aircraft: folder name -> list of (title, panel value).
AIRCRAFT = {
    "FS98": {
        "c182": [("Cessna 182S", "")],
        "Learjet45": [("Learjet 45", "")],
        "Sopwith": [("Sopwith Camel", "")],
    },
    "CFS": {
        "Spitfire": [("Spitfire Mk IX", "")],
        "P51D": [("P-51D Mustang", "")],
        "Bf109": [("Bf 109 G-6", "")],
    },
    "FS2K": {
        "Concorde": [("Concorde", "")],
        "Extra300": [("Extra 300S", "")],
        "Baron58": [("Beechcraft Baron 58", "")],
    },
    "CFS2": {
        "Zero": [("A6M2 Zero", "")],
        "Corsair": [("F4U-1A Corsair", "")],
        "Wildcat": [("F4F-4 Wildcat", "")],
    },
    "FS2002": {
        "c172": [("Cessna Skyhawk 172SP", ""), ("Cessna Skyhawk 172SP Paint1", "")],
        "Piper_Cub": [("Piper J-3 Cub", "")],
        "b737_400": [("Boeing 737-400", "")],
        "Mooney_Bravo": [("Mooney Bravo", "")],
        "DHC2_Beaver": [("DeHavilland Beaver DHC2", "")],
    },
    "FS2004": {
        "b737_400": [("Boeing 737-400 Paint1", "")],
        "Beech_King_Air_350": [("Beech King Air 350", "")],
        "Vickers": [("Vickers Vimy", "")],
    },
    "FSX": {
        "Airbus_A321": [("Airbus A321", ""), ("Airbus A321 Paint1", "")],
        "DG808S": [("DG Flugzeugbau DG-808S", "")],
        "Maule_M7_260C": [("Maule M7 Orion", "")],
    },
}


def check_simulators_match_avimor():
    """The table above must list Avimor's simulators, all and in order: a demo one short is refused."""
    header = (Path(__file__).resolve().parent.parent / "core/simulators/sim_id.h").read_text(encoding="utf-8")
    enum = re.search(r"enum class SimId \{([^}]*)\}", header).group(1)
    ids = [part.split("=")[0].strip() for part in enum.split(",")]
    listed = [sim for sim, *_ in SIMULATORS]
    if ids != listed or set(AIRCRAFT) != set(ids):
        sys.exit("make-demo.py: the demo lists %s, Avimor's simulators are %s" % (listed, ids))


def reg_string(text):
    return text.replace("\\", "\\\\").replace('"', '\\"')


def write_system_reg(prefix, installs):
    lines = ["WINE REGISTRY Version 2", ";; All keys relative to \\\\Machine", "", "#arch=win64", ""]
    for stamp, (key, value, folder) in enumerate(installs):
        lines.append("[Software\\\\Wow6432Node\\\\%s] %d" % (key.replace("\\", "\\\\"), 1700000000 + stamp))
        lines.append("#time=1da0000000000%02x" % stamp)
        lines.append('"%s"="%s"' % (value, reg_string(folder)))
        lines.append("")
    (prefix / "system.reg").write_text("\n".join(lines) + "\n", encoding="ascii")


def write_crlf(path, lines):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("utf-8"))


def aircraft_cfg(titles):
    lines = []
    for index, (title, panel) in enumerate(titles):
        lines += ["[fltsim.%d]" % index, "title=" + title, "sim=" + title.split()[0].lower(),
                  "model=", "panel=" + panel, "sound=", "texture=", ""]
    lines += ["[General]", "atc_type=DEMO", "", "[forcefeedback]", "gear_bump_nose_magnitude=6000"]
    return lines


def make_aircraft(aircraft_folder, folder, titles):
    root = aircraft_folder / folder
    write_crlf(root / "aircraft.cfg", aircraft_cfg(titles))
    (root / "model").mkdir(parents=True, exist_ok=True)
    (root / "model" / (folder + ".mdl")).write_bytes(b"MDL demo model " + folder.encode() * 64)
    (root / "texture").mkdir(exist_ok=True)
    (root / "texture" / (folder + "_t.bmp")).write_bytes(b"BM" + bytes(62))
    return root


def make_prefix(dest):
    prefix = dest / "prefix"
    if prefix.exists():
        shutil.rmtree(prefix)
    (prefix / "dosdevices").mkdir(parents=True)
    drive_c = prefix / "drive_c"
    (drive_c / "windows" / "temp").mkdir(parents=True)
    os.symlink("../drive_c", prefix / "dosdevices" / "c:")
    os.symlink("/", prefix / "dosdevices" / "z:")
    return prefix, drive_c


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-demo.py DEST")
    check_simulators_match_avimor()
    dest = Path(sys.argv[1]).resolve()
    prefix, drive_c = make_prefix(dest)
    (dest / "config").mkdir(parents=True, exist_ok=True)

    installs = []
    aircraft_folders = {}
    install_folders = {}
    for sim, key, value, folder, exe, aircraft in SIMULATORS:
        install = drive_c / GAMES / folder
        (install / aircraft).mkdir(parents=True)
        (install / exe).write_bytes(b"MZ demo simulator\n")
        installs.append((key, value, "C:\\" + (GAMES + "/" + folder).replace("/", "\\")))
        aircraft_folders[sim] = install / aircraft
        install_folders[sim] = install
        for name, titles in AIRCRAFT[sim].items():
            make_aircraft(install / aircraft, name, titles)
    rotorcraft = aircraft_folders["FSX"].parent / "Rotorcraft"
    for name, titles in FSX_ROTORCRAFT.items():
        make_aircraft(rotorcraft, name, titles)
    write_system_reg(prefix, installs)

    archive_folders = {sim: drive_c / PROGRAM_FOLDER / ("Aircraft" + sim) for sim, *_ in SIMULATORS}
    demo = SimpleNamespace(dest=dest, prefix=prefix, drive_c=drive_c, config=dest / "config",
                           aircraft=aircraft_folders, installs=install_folders, archives=archive_folders, make_aircraft=make_aircraft,
                           write_crlf=write_crlf, aircraft_cfg=aircraft_cfg)
    run_extensions(demo)
    print(prefix)


def run_extensions(demo):
    """Each tools/demo/*.py adds one kind of sample content through its extend(demo)."""
    for path in sorted((Path(__file__).parent / "demo").glob("*.py")):
        spec = importlib.util.spec_from_file_location("demo_" + path.stem, path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.extend(demo)


if __name__ == "__main__":
    main()
