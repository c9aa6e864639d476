"""Pictures for the demo aircraft and panels, in the four formats Avimor looks for (BMP, JPEG, GIF,
PNG), drawn with ImageMagick's convert: a sky with the aircraft's silhouette and its title for an
aircraft, an instrument panel for a panel.

A folder with one title has "aircraft.<ext>"; a folder or archive with several has aircraft0,
aircraft1 ... for the titles in their order, and some titles are left without a picture, so the
window shows its default picture for them. Panel pictures ("panel.<ext>") go into the panel
folders that 30_panels.py fills with their panel.cfg; an aircraft that borrows a panel through an
alias shows the picture of the panel it borrows. Mothball archives of 10_catalogue.py get their
pictures as entries beside their aircraft.cfg, the archive otherwise written as before.
"""

import math
import os
import subprocess
import tempfile
import zipfile
import zlib
from pathlib import Path

WIDTH, HEIGHT = 320, 200
FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
CONVERT_FORMAT = {"bmp": "BMP3", "jpg": "JPEG", "gif": "GIF", "png": "PNG24"}
ATTR_ARCHIVE = 0x20

# Aircraft folder -> (silhouette, the picture format of each title in order; None: no picture).
AIRCRAFT_PICTURES = {
    "FS98": {"c182": ("prop", ["jpg"]), "Learjet45": ("jet", ["bmp"]), "Sopwith": ("prop", ["gif"])},
    "CFS": {"Spitfire": ("prop", ["png"]), "P51D": ("prop", ["jpg"])},
    "FS2K": {"Concorde": ("jet", ["gif"]), "Extra300": ("prop", ["png"]), "Baron58": ("twin", ["jpg"])},
    "CFS2": {"Zero": ("prop", ["bmp"]), "Corsair": ("prop", ["jpg"]), "Wildcat": ("prop", ["png"])},
    "FS2002": {"c172": ("prop", ["jpg", "png"]), "Piper_Cub": ("prop", ["gif"]),
               "b737_400": ("jet", ["bmp"]), "Mooney_Bravo": ("prop", ["png"]),
               "Beech_Baron": ("twin", ["jpg", "gif", None])},
}

# FSX aircraft folder -> silhouette of the thumbnail FSX shows for it, texture\thumbnail.jpg (the
# demo's sections have an empty texture= value); Avimor shows it when no aircraft picture is found.
FSX_THUMBNAILS = {"Airbus_A321": "jet", "Maule_M7_260C": "prop"}

# Archive base name -> (silhouette, entry names of the titles' pictures in order). Stored names
# keep the case an author gave them; Avimor finds them without regard to case.
ARCHIVE_PICTURES = {
    "FS2002": {"Cessna208": ("prop", ["aircraft0.jpg", "Aircraft1.PNG"]),
               "Robinson_R22": ("heli", ["aircraft.gif"])},
    "FS2K": {"B747": ("jet", ["aircraft0.bmp", None])},
    "CFS": {"Hurricane": ("prop", ["aircraft.png"])},
}

# Panel folder (relative to the aircraft folder) -> (style, format, the name on the panel).
# 30_panels.py writes an own panel.cfg into each; the first aircraft folder (in sorted order) of
# each older simulator owns the panel that the second one borrows.
PANEL_PICTURES = {
    "FS98": {"Learjet45/panel": ("six", "png", "Learjet 45")},
    "CFS": {"Bf109/panel": ("six", "gif", "Bf 109 G-6")},
    "FS2K": {"Baron58/panel": ("six", "bmp", "Beechcraft Baron 58")},
    "CFS2": {"Corsair/panel": ("six", "jpg", "F4U-1A Corsair")},
    "FS2002": {"c172/panel": ("six", "bmp", "Cessna Skyhawk 172SP"),
               "c172/panel.1": ("six", "png", "Cessna Skyhawk 172SP, IFR trainer"),
               "b737_400/panel": ("glass", "jpg", "Boeing 737-400"),
               "b737_400/panel/virtual_cockpit": ("glass", "gif", "Boeing 737-400 virtual cockpit")},
}

LIVERIES = ["#c0392b", "#f5f5f0", "#f1c40f", "#2c3e50", "#e67e22", "#16a085", "#8e44ad", "#7f8c8d"]
SKIES = [("#1b4f8a", "#bfe3ff"), ("#2a3d7a", "#f7c98b"), ("#14658f", "#d9f1ff"), ("#36466e", "#ffd7a8")]


def pick(choices, text, salt=0):
    """The same choice for the same text on every run."""
    return choices[(zlib.crc32(text.encode("utf-8")) + salt) % len(choices)]


def points(coordinates, dx, dy):
    return " ".join("%.1f,%.1f" % (dx + x, dy + y) for x, y in coordinates)


def box(shape, x1, y1, x2, y2, extra=""):
    return "%s %d,%d %d,%d%s" % (shape, x1, y1, x2, y2, extra)


def helicopter(cx, cy, livery, dark):
    return ["ellipse %d,%d 46,26 0,360" % (cx + 10, cy + 5),
            "polygon " + points([(-30, -4), (-115, -6), (-118, -22), (-108, -6), (-30, 8)], cx, cy),
            "fill " + dark,
            box("rectangle", cx + 6, cy - 30, cx + 14, cy - 20),
            box("rectangle", cx - 95, cy - 34, cx + 115, cy - 30),
            box("line", cx - 20, cy + 40, cx + 50, cy + 40),
            box("line", cx - 5, cy + 30, cx - 8, cy + 40),
            box("line", cx + 35, cy + 30, cx + 38, cy + 40),
            "fill #9fd3f0", "ellipse %d,%d 22,14 270,360" % (cx + 30, cy + 2)]


def airliner(cx, cy, livery, dark):
    windows = ["circle %d,%d %d,%d" % (cx + x, cy - 3, cx + x + 2, cy - 3) for x in range(-75, 95, 12)]
    return ["polygon " + points([(-10, 4), (-55, 30), (-35, 30), (35, 6)], cx, cy),
            "fill " + dark, box("roundrectangle", cx - 35, cy + 16, cx + 5, cy + 28, " 5,5"),
            "fill #9fd3f0"] + windows + [
                "polygon " + points([(100, -8), (116, -6), (108, -1), (98, -1)], cx, cy)]


def propeller_aircraft(cx, cy, length, livery, dark, twin):
    shapes = ["polygon " + points([(-15, 2), (-45, 14), (25, 14), (35, 2)], cx, cy),
              "fill #9fd3f0", "polygon " + points([(10, -11), (42, -9), (30, -24), (16, -24)], cx, cy),
              "fill " + dark, box("rectangle", cx + length - 2, cy - 4, cx + length + 6, cy + 4),
              "fill-opacity 0.35", "ellipse %d,%d 4,30 0,360" % (cx + length + 8, cy), "fill-opacity 1"]
    if twin:
        shapes += ["fill " + livery, box("roundrectangle", cx + 5, cy + 6, cx + 48, cy + 20, " 6,6"),
                   "fill " + dark, box("rectangle", cx + 48, cy + 9, cx + 52, cy + 17)]
    return shapes


def silhouette(kind, livery):
    """MVG for an aircraft seen from the side, nose to the right, around (160, 95)."""
    dark = "#1d232b"
    cx, cy = 160, 95
    shapes = ["fill " + livery, "stroke " + dark, "stroke-width 1.5"]
    if kind == "heli":
        return shapes + helicopter(cx, cy, livery, dark)
    length = 125 if kind == "jet" else 95
    tail = -length
    shapes += ["ellipse %d,%d %d,13 0,360" % (cx, cy, length),
               "polygon " + points([(tail + 22, -8), (tail + 2, -38), (tail + 16, -38), (tail + 50, -10)],
                                   cx, cy),
               "polygon " + points([(tail + 10, 0), (tail - 12, 6), (tail + 40, 6)], cx, cy)]
    if kind == "jet":
        return shapes + airliner(cx, cy, livery, dark)
    return shapes + propeller_aircraft(cx, cy, length, livery, dark, kind == "twin")


def aircraft_drawing(title, kind):
    """convert's arguments for a sky with the aircraft and its title."""
    top, horizon = pick(SKIES, title)
    hills = [(0, 172), (40, 160), (95, 168), (150, 154), (210, 166), (265, 156), (320, 166),
             (320, 200), (0, 200)]
    mvg = ["fill #fff6d5", "fill-opacity 0.85", "circle 270,42 270,60",
           "fill #ffffff", "fill-opacity 0.7",
           "ellipse 60,45 34,10 0,360", "ellipse 85,40 22,9 0,360", "ellipse 215,70 28,7 0,360",
           "fill-opacity 1", "fill #4f7f3a", "polygon " + points(hills, 0, 0),
           "fill #3d6a2c", "rectangle 0,185 320,200",
           "push graphic-context"] + silhouette(kind, pick(LIVERIES, title, 3)) + ["pop graphic-context"]
    return (["-size", "%dx%d" % (WIDTH, HEIGHT), "gradient:%s-%s" % (top, horizon), "-draw", " ".join(mvg)] +
            caption(title, "#ffffff", "#0d1b2a"))


def gauge(cx, cy, radius, value):
    """MVG for a round instrument: bezel, dial, ticks and a needle at `value` (0 to 1)."""
    mvg = ["fill #2b2b2b", "stroke #8a8a8a", "stroke-width 3",
           "circle %d,%d %d,%d" % (cx, cy, cx + radius, cy),
           "fill #0b0b0b", "stroke none", "circle %d,%d %d,%d" % (cx, cy, cx + radius - 5, cy),
           "stroke #e8e8e8", "stroke-width 1.5"]

    def spoke(angle, inner, outer):
        sin, cos = math.sin(math.radians(angle)), math.cos(math.radians(angle))
        return "line %.1f,%.1f %.1f,%.1f" % (cx + inner * sin, cy - inner * cos,
                                             cx + outer * sin, cy - outer * cos)

    mvg += [spoke(tick * 30, radius - (13 if tick % 3 == 0 else 10), radius - 6) for tick in range(12)]
    return mvg + ["stroke #ffb000", "stroke-width 2.5", spoke(-135 + 270 * value, 0, radius - 12),
                  "stroke none", "fill #d0d0d0", "circle %d,%d %d,%d" % (cx, cy, cx + 3, cy)]


def glass_screen(left, screen):
    """MVG for one display of a glass cockpit, 76 pixels wide from `left`."""
    mvg = ["fill #111418", "stroke #6d7278", "stroke-width 2",
           box("roundrectangle", left, 20, left + 76, 130, " 6,6"), "stroke none"]
    if screen == "PFD":
        return mvg + ["fill #2f7bd8", box("rectangle", left + 6, 26, left + 70, 74),
                      "fill #8a5a2b", box("rectangle", left + 6, 74, left + 70, 124),
                      "stroke #ffffff", "stroke-width 2", box("line", left + 6, 74, left + 70, 74),
                      "stroke #ffd200", box("line", left + 22, 74, left + 54, 74), "stroke none"]
    if screen == "ND":
        return mvg + ["fill none", "stroke #e8e8e8", "stroke-width 1.5",
                      box("circle", left + 38, 80, left + 70, 80),
                      "stroke #ff4fd8", box("line", left + 38, 80, left + 56, 40), "stroke none",
                      "fill #ffffff", "polygon %d,74 %d,88 %d,88" % (left + 38, left + 33, left + 43)]
    for bar, level in enumerate((0.7, 0.72, 0.4, 0.42)):
        x = left + 10 + 15 * bar
        mvg += ["fill #1c5a2c", box("rectangle", x, 35, x + 10, 120),
                "fill #36d16a", box("rectangle", x, 120 - int(85 * level), x + 10, 120)]
    return mvg


def panel_drawing(name, style):
    """convert's arguments for an instrument panel: six round gauges, or three glass displays."""
    mvg = ["fill #3a3f44", "roundrectangle 6,6 314,176 10,10", "fill #2e3236", "rectangle 6,150 314,176"]
    labels = []
    if style == "six":
        for index, label in enumerate(["ASI", "ATT", "ALT", "TC", "HDG", "VSI"]):
            cx, cy = 70 + 90 * (index % 3), 38 + 70 * (index // 3)
            mvg += gauge(cx, cy, 25, pick([0.15, 0.3, 0.45, 0.6, 0.75, 0.9], name + label))
            labels.append((cx, cy + 39, label))
    else:
        for left, screen in ((22, "PFD"), (122, "ND"), (222, "EICAS")):
            mvg += glass_screen(left, screen)
            labels.append((left + 38, 143, screen))
    arguments = ["-size", "%dx%d" % (WIDTH, HEIGHT), "gradient:#23272b-#121416", "-draw", " ".join(mvg)]
    for x, y, label in labels:
        arguments += text_arguments(label, 10, "#cfd3d6", x, y, centred=True)
    return arguments + caption(name, "#f0f0f0", "#000000")


def text_arguments(text, size, colour, x, y, centred=False):
    """convert's arguments for a line of text whose baseline is near y, starting at x (or centred on it)."""
    font = ["-font", str(FONT)] if FONT.exists() else []
    gravity = "NorthWest"
    if centred:
        # Gravity North measures x from the picture's middle.
        gravity, x = "North", x - WIDTH // 2
    return font + ["-gravity", gravity, "-pointsize", str(size), "-fill", colour,
                   "-annotate", "%+d%+d" % (x, y - size), text]


def caption(text, colour, shadow):
    """The title along the bottom edge, with a shadow."""
    return text_arguments(text, 15, shadow, 13, 197) + text_arguments(text, 15, colour, 12, 196)


def draw(arguments, picture):
    """Runs convert with the drawing and writes the picture in the format its extension names."""
    picture.parent.mkdir(parents=True, exist_ok=True)
    output = "%s:%s" % (CONVERT_FORMAT[picture.suffix.lower().lstrip(".")], picture)
    subprocess.run(["convert"] + arguments + ["-quality", "90", output], check=True)


def config_titles(text):
    """The titles of an aircraft.cfg in their order (those before the [forcefeedback] marker)."""
    titles = []
    for line in text.split("\r\n"):
        if line.lower().startswith("[forcefeedback]"):
            break
        if line.lower().startswith("title="):
            titles.append(line[len("title="):])
    return titles


def add_aircraft_pictures(aircraft_folder, pictures):
    for folder, (kind, formats) in pictures.items():
        titles = config_titles((aircraft_folder / folder / "aircraft.cfg").read_bytes().decode("utf-8"))
        for index, (title, extension) in enumerate(zip(titles, formats)):
            if extension:
                name = "aircraft%s.%s" % (index if len(titles) > 1 else "", extension)
                draw(aircraft_drawing(title, kind), aircraft_folder / folder / name)


def picture_entry(name, date_time, data):
    info = zipfile.ZipInfo(name, date_time=date_time)
    info.create_system = 0
    info.external_attr = ATTR_ARCHIVE
    info.compress_type = zipfile.ZIP_DEFLATED
    return info, data


def add_archive_pictures(archive, kind, names):
    """Rewrites a mothball archive with the pictures of its titles (entry names below its folder, None
    for no picture) placed after the other files of its folder and before its subfolders."""
    base = archive.stem
    with zipfile.ZipFile(archive) as source:
        comment = source.comment
        entries = [(info, source.read(info)) for info in source.infolist()]
    config, config_data = next((info, data) for info, data in entries
                               if info.filename.lower() == base.lower() + "/aircraft.cfg")
    pictures = []
    with tempfile.TemporaryDirectory() as work:
        for title, name in zip(config_titles(config_data.decode("utf-8")), names):
            if name:
                picture = Path(work) / name
                draw(aircraft_drawing(title, kind), picture)
                pictures.append(picture_entry(base + "/" + name, config.date_time, picture.read_bytes()))
    # A picture left from an earlier run is replaced, not added twice.
    added = {info.filename.lower() for info, _ in pictures}
    entries = [(info, data) for info, data in entries if info.filename.lower() not in added]
    # The folder's own files are the entries with no further "/" after the folder's.
    own_files = [index for index, (info, _) in enumerate(entries) if info.filename.count("/") == 1]
    at = own_files[-1] + 1 if own_files else 0
    rewritten = archive.with_suffix(".zip.new")
    with zipfile.ZipFile(rewritten, "w") as target:
        for info, data in entries[:at] + pictures + entries[at:]:
            copy = zipfile.ZipInfo(info.filename, date_time=info.date_time)
            copy.create_system, copy.external_attr = info.create_system, info.external_attr
            copy.compress_type = info.compress_type
            target.writestr(copy, data, compresslevel=9)
        target.comment = comment
    os.replace(rewritten, archive)


def extend(demo):
    for sim, pictures in AIRCRAFT_PICTURES.items():
        add_aircraft_pictures(demo.aircraft[sim], pictures)
    for sim, archives in ARCHIVE_PICTURES.items():
        for base, (kind, names) in archives.items():
            add_archive_pictures(demo.archives[sim] / (base + ".zip"), kind, names)
    for folder, kind in FSX_THUMBNAILS.items():
        titles = config_titles((demo.aircraft["FSX"] / folder / "aircraft.cfg").read_bytes().decode("utf-8"))
        draw(aircraft_drawing(titles[0], kind), demo.aircraft["FSX"] / folder / "texture" / "thumbnail.jpg")
    for sim, panels in PANEL_PICTURES.items():
        for folder, (style, extension, name) in panels.items():
            draw(panel_drawing(name, style), demo.aircraft[sim] / folder / ("panel." + extension))
