"""The simulator the demo opens on: FS2002, whose samples show every feature (pictures in every
format, beside the aircraft and in archives, own and borrowed panels, a CSL library, a folder with
several aircraft), although Avimor's first start would choose the newest simulator, FSX. The
settings name it as the current simulator unless they name one already, so a simulator chosen in
the demo stays chosen when the demo is made again.
"""

AVIMOR_KEY = "[Software\\\\Avimor]"
USER_REG_HEADER = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
DEMO_SIMULATOR = "FS2002"


def extend(demo):
    user_reg = demo.config / "avimor" / "user.reg"
    text = user_reg.read_text(encoding="utf-8") if user_reg.exists() else USER_REG_HEADER
    if '"current sim"=' in text.lower():
        return
    lines = ["", "%s 1700000200" % AVIMOR_KEY, '"Current Sim"="%s"' % DEMO_SIMULATOR]
    user_reg.parent.mkdir(parents=True, exist_ok=True)
    user_reg.write_text(text.rstrip("\n") + "\n" + "\n".join(lines) + "\n", encoding="utf-8")
