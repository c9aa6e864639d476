"""FSX's further aircraft folders: an fsx.cfg in the prefix's user folder whose [Main] section lists
the SimObjects folders FSX writes by default and an add-on folder with aircraft of its own, and a
mothballed rotorcraft whose archive records that it came from SimObjects\\Rotorcraft, so Roll Out
puts it back there. SimObjects\\Airplanes and SimObjects\\Rotorcraft themselves are made with the
simulators.
"""

import importlib.util
import os
from pathlib import Path

ADDON_FOLDER = "Addon Aircraft"
ADDON_AIRCRAFT = {"Extra_300S": [("Extra 300S", "")], "Grumman_Goose": [("Grumman G-21A Goose", "")]}

FSX_CFG_MAIN = [
    "[Main]",
    "User Objects=Airplane, Helicopter",
    "SimObjectPaths.0=SimObjects\\Airplanes",
    "SimObjectPaths.1=SimObjects\\Rotorcraft",
    "SimObjectPaths.2=SimObjects\\GroundVehicles",
    "SimObjectPaths.3=SimObjects\\Boats",
    "SimObjectPaths.4=SimObjects\\Animals",
    "SimObjectPaths.5=SimObjects\\Misc",
    "SimObjectPaths.6=" + ADDON_FOLDER,
    "",
    "[DISPLAY]",
    "UPPER_FRAMERATE_LIMIT=30",
]

ROTORCRAFT_ARCHIVE = ("Robinson_R44", [("Robinson R44 Raven", "")])
ROOT_LINE = b"\r\nAircraft root: SimObjects\\Rotorcraft\\"


def catalogue_module():
    path = Path(__file__).parent / "10_catalogue.py"
    spec = importlib.util.spec_from_file_location("demo_catalogue", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def extend(demo):
    install = demo.installs["FSX"]
    for name, titles in ADDON_AIRCRAFT.items():
        demo.make_aircraft(install / ADDON_FOLDER, name, titles)
    # A boat, as FSX describes its other objects: in a sim.cfg, so it is no aircraft.
    demo.write_crlf(install / "SimObjects" / "Boats" / "Cabin_Cruiser" / "sim.cfg",
                    ["[fltsim.0]", "title=Cabin Cruiser"])

    user = os.environ.get("USER") or "demo"
    demo.write_crlf(demo.drive_c / "users" / user / "AppData" / "Roaming" / "Microsoft" / "FSX" / "fsx.cfg",
                    FSX_CFG_MAIN)

    catalogue = catalogue_module()
    folder, titles = ROTORCRAFT_ARCHIVE
    archive = demo.archives["FSX"] / (folder + ".zip")
    archive.parent.mkdir(parents=True, exist_ok=True)
    catalogue.write_mothball_archive(archive, folder, catalogue.crlf(demo.aircraft_cfg(titles)),
                                     catalogue.COMMENT + ROOT_LINE)
