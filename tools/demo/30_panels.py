"""Panel folders for the demo aircraft: own panels with gauges and comments, an aircraft that uses
another's panel through an alias, a variation with its own panel.N folder, panel folders nested
below another panel folder, an older backup to restore, and an aircraft without any panel."""


def panel_cfg(name, windows):
    """An own panel: comments, the [Window Titles] list, then each window's gauge lines."""
    lines = ["// Panel Configuration file", "// " + name, "// Demo panel made for Avimor", "",
             "[Window Titles]"]
    lines += ["Window%02d=%s" % (index, title) for index, (title, _) in enumerate(windows)]
    for index, (title, gauges) in enumerate(windows):
        lines += ["", "[Window%02d]" % index, "file=panel%02d.bmp" % index, "size_mm=640",
                  "visible=%d" % (index == 0), "ident=%d" % (10000 + index)]
        lines += ["gauge%02d=%s, %d, %d" % (n, gauge, 20 + 90 * n, 40) for n, gauge in enumerate(gauges)]
    lines += ["", "[Views]", "VIEW_FORWARD_DIR=0.000, 0.000, 0.000"]
    return lines


SIX_PACK = ["Basic!Airspeed", "Basic!Attitude", "Basic!Altimeter", "Basic!Turn Coordinator",
            "Basic!Heading", "Basic!Vertical Speed"]
RADIOS = ["Radios!NAV-COM 1", "Radios!NAV-COM 2", "Radios!ADF", "Radios!Transponder"]
AIRLINER = ["B737!PFD", "B737!ND", "B737!EICAS Upper", "B737!EICAS Lower", "B737!MCP", "b737!Clock"]


def alias_cfg(panel_name):
    """The form aircraft that borrow a panel come with (Avimor writes it without the last line end)."""
    return ["[fltsim]", "alias=" + panel_name.rstrip("\\")]


def set_variation_panel(aircraft_cfg, variation, value):
    """Gives one [fltsim.N] section of an aircraft.cfg the panel value `value`."""
    lines = aircraft_cfg.read_bytes().decode("utf-8").split("\r\n")
    section = None
    for index, line in enumerate(lines):
        if line.startswith("["):
            section = line
        elif section == "[fltsim.%d]" % variation and line.startswith("panel="):
            lines[index] = "panel=" + value
    aircraft_cfg.write_bytes("\r\n".join(lines).encode("utf-8"))


def extend(demo):
    write = demo.write_crlf
    fs2002 = demo.aircraft["FS2002"]
    write(fs2002 / "c172" / "panel" / "panel.cfg",
          panel_cfg("Cessna Skyhawk 172SP", [("Main Panel", SIX_PACK + ["Basic!Clock", "Basic!Tachometer"]),
                                             ("Radio Stack", RADIOS)]))
    # The second paint scheme flies with a panel of its own, in panel.1.
    set_variation_panel(fs2002 / "c172" / "aircraft.cfg", 1, "1")
    write(fs2002 / "c172" / "panel.1" / "panel.cfg",
          panel_cfg("Cessna Skyhawk 172SP, IFR trainer", [("Main Panel", SIX_PACK + ["GPS!GPS 500"]),
                                                          ("Radio Stack", RADIOS)]))
    write(fs2002 / "Piper_Cub" / "panel" / "panel.cfg", alias_cfg("c172\\panel\\"))
    # An airliner whose panel folder holds further panels of its own.
    write(fs2002 / "b737_400" / "panel" / "panel.cfg",
          panel_cfg("Boeing 737-400", [("Main Panel", AIRLINER), ("Overhead", ["B737!Overhead"])]))
    write(fs2002 / "b737_400" / "panel" / "virtual_cockpit" / "panel.cfg",
          panel_cfg("Boeing 737-400 virtual cockpit", [("Virtual Cockpit", AIRLINER[:2])]))
    write(fs2002 / "b737_400" / "panel" / "virtual_cockpit" / "night" / "panel" / "panel.cfg",
          panel_cfg("Boeing 737-400 night lighting", [("Main Panel", AIRLINER[:4])]))
    # The Mooney once had another panel assigned and kept its own as the backup to restore.
    write(fs2002 / "Mooney_Bravo" / "panel" / "panel.cfg", alias_cfg("b737_400\\panel\\"))
    write(fs2002 / "Mooney_Bravo" / "panel" / "panel.bak",
          panel_cfg("Mooney Bravo", [("Main Panel", SIX_PACK + ["Mooney!Engine Monitor"])]))
    # DHC2_Beaver has no panel folder at all.

    # The other simulators: the first aircraft brings a panel, the second borrows it, the third has none.
    for sim in ("FS98", "CFS", "FS2K", "CFS2"):
        folders = sorted(path.name for path in demo.aircraft[sim].iterdir() if path.is_dir())
        owner, borrower = folders[0], folders[1]
        write(demo.aircraft[sim] / owner / "panel" / "panel.cfg",
              panel_cfg(owner, [("Main Panel", SIX_PACK), ("Radio Stack", RADIOS[:2])]))
        write(demo.aircraft[sim] / borrower / "panel" / "panel.cfg", alias_cfg(owner + "\\panel\\"))
