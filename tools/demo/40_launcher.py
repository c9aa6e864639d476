"""Launcher samples: a small Windows stand-in program in place of each simulator's executable, so
that the Start commands start something, and two add-on applications in the Applications menu.

The stand-in is built from stand_in.c with the MinGW-w64 cross compiler that tools/install-deps
installs; it runs under wine in the demo prefix and shows its command line in a message box. The
add-ons are a stand-in flight planner (a Windows program given Windows-form arguments) and the
desktop's file manager on the FS2002 aircraft folder (a host program, which is handed the folder's
host path). They are added to the settings only when the settings hold no application list yet.
"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

COMPILER = "x86_64-w64-mingw32-gcc"
GAMES = "C:\\Program Files (x86)\\Microsoft Games"
PLANNER = "Program Files (x86)/Demo Add-ons/Flight Planner/planner.exe"

ADD_ONS = [
    ("Flight &Planner (demo)",
     '"C:\\%s" /route "%s\\Flight Simulator 2002\\Flights\\demo.pln"' % (PLANNER.replace("/", "\\"), GAMES)),
    ("Open the FS2002 &aircraft folder", 'xdg-open "%s\\Flight Simulator 2002\\Aircraft"' % GAMES),
]

MENU_KEY = "[Software\\\\Avimor\\\\Menu]"
USER_REG_HEADER = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"


def reg_string(text):
    return text.replace("\\", "\\\\").replace('"', '\\"')


def build_stand_in(folder):
    """The stand-in program, or None when the cross compiler is missing."""
    compiler = shutil.which(COMPILER)
    if compiler is None:
        print("make-demo: %s not found (run tools/install-deps): the demo's simulators stay placeholders "
              "that cannot be started" % COMPILER, file=sys.stderr)
        return None
    program = Path(folder) / "stand-in.exe"
    subprocess.run([compiler, "-municode", "-mwindows", "-Os", "-s", "-o", str(program),
                    str(Path(__file__).parent / "stand_in.c")], check=True)
    return program


def add_menu(user_reg):
    """Appends the add-ons to the settings' application list, unless the settings have one."""
    text = user_reg.read_text(encoding="utf-8") if user_reg.exists() else USER_REG_HEADER
    if MENU_KEY.lower() in text.lower():
        return
    lines = ["", "%s 1700000100" % MENU_KEY]
    for index, (name, command) in enumerate(ADD_ONS):
        lines.append('"Item%d"="%s"' % (index, reg_string(name)))
        lines.append('"Path%d"="%s"' % (index, reg_string(command)))
    user_reg.parent.mkdir(parents=True, exist_ok=True)
    user_reg.write_text(text.rstrip("\n") + "\n" + "\n".join(lines) + "\n", encoding="utf-8")


def extend(demo):
    with tempfile.TemporaryDirectory() as folder:
        stand_in = build_stand_in(folder)
        if stand_in is not None:
            for install in demo.installs.values():
                for exe in install.glob("*.exe"):
                    shutil.copyfile(stand_in, exe)
            planner = demo.drive_c / PLANNER
            planner.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(stand_in, planner)
    add_menu(demo.config / "avimor" / "user.reg")
