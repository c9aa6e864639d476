"""Catalogue samples: a folder holding three aircraft, a CSL library folder, and two mothballed
aircraft per simulator in the default archive folders.

The archives go to Avimor's default archive folders (demo.archives: Aircraft<ID> in its program
folder inside the prefix), wherever Avimor is started from. They are written as Mothball
writes them: entries F/..., a folder's files before its subfolders, folder entries with a trailing
"/" and the folder attribute, files deflated at level 9, DOS attributes in the low byte of the
external attributes with "made by" MS-DOS, and the archive comment.
"""

import time
import zipfile

COMMENT = b"Avimor mothballed aircraft archive."
ATTR_DIRECTORY = 0x10
ATTR_ARCHIVE = 0x20

MULTI_AIRCRAFT = ("Beech_Baron", [("Beech Baron 58", ""), ("Beech Baron 58 Paint1", ""),
                                  ("Beech Baron 58 Paint2", "")])

CSL_TITLES = [("CSL Airbus A320", ""), ("CSL Boeing 747-400", ""), ("CSL Fokker 100", "")]

MOTHBALLED = {
    "FS98": {"Piper_Seneca": [("Piper Seneca", "")], "Bell206": [("Bell 206B JetRanger", "")]},
    "CFS": {"Hurricane": [("Hawker Hurricane Mk I", "")], "Fw190": [("Fw 190 A-8", "")]},
    "FS2K": {"B747": [("Boeing 747-400", ""), ("Boeing 747-400 Cargo", "")],
             "Schweizer": [("Schweizer 2-32 Sailplane", "")]},
    "CFS2": {"P38": [("P-38F Lightning", "")], "Val": [("D3A1 Val", "")]},
    "FS2002": {"Cessna208": [("Cessna Caravan 208B", ""), ("Cessna Caravan 208B Floats", "")],
               "Robinson_R22": [("Robinson R22 Beta", "")]},
    "FS2004": {"Douglas_DC3": [("Douglas DC-3", "")], "Ford_Trimotor": [("Ford Trimotor 4-AT-E", "")]},
    "FSX": {"Bombardier_CRJ700": [("Bombardier CRJ700", "")], "Piper_Cub_FSX": [("Piper J-3 Cub Float", "")]},
}


def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def entry(name, folder, stamp):
    info = zipfile.ZipInfo(name + ("/" if folder else ""), date_time=stamp)
    info.create_system = 0
    info.external_attr = ATTR_DIRECTORY if folder else ATTR_ARCHIVE
    info.compress_type = zipfile.ZIP_STORED if folder else zipfile.ZIP_DEFLATED
    return info


def write_mothball_archive(archive, folder, config, comment=COMMENT):
    """The archive of an aircraft folder holding aircraft.cfg, model/ with a model, texture/ with a texture."""
    stamp = time.localtime()[:6]
    with zipfile.ZipFile(archive, "w") as z:
        z.writestr(entry(folder + "/aircraft.cfg", False, stamp), config, compresslevel=9)
        z.writestr(entry(folder + "/model", True, stamp), b"")
        z.writestr(entry("%s/model/%s.mdl" % (folder, folder), False, stamp),
                   b"MDL demo model " + folder.encode() * 64, compresslevel=9)
        z.writestr(entry(folder + "/texture", True, stamp), b"")
        z.writestr(entry("%s/texture/%s_t.bmp" % (folder, folder), False, stamp), b"BM" + bytes(62),
                   compresslevel=9)
        z.comment = comment


def extend(demo):
    name, titles = MULTI_AIRCRAFT
    demo.make_aircraft(demo.aircraft["FS2002"], name, titles)

    csl = demo.aircraft["FS2002"] / "CSL"
    demo.write_crlf(csl / "aircraft.csl", demo.aircraft_cfg(CSL_TITLES))

    for sim, folders in MOTHBALLED.items():
        archives = demo.archives[sim]
        archives.mkdir(parents=True, exist_ok=True)
        for folder, folder_titles in folders.items():
            write_mothball_archive(archives / (folder + ".zip"), folder, crlf(demo.aircraft_cfg(folder_titles)))
