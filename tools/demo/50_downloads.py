"""A download as users get them, for trying Install Aircraft on the demo: a zip pack holding an
aircraft folder under Aircraft/, a gauge under Gauges/ and a readme, in build/demo/downloads/."""

import zipfile


def extend(demo):
    downloads = demo.dest / "downloads"
    downloads.mkdir(parents=True, exist_ok=True)
    cfg = demo.aircraft_cfg([("Extra 300S Demo", ""), ("Extra 300S Demo (red)", "")])
    with zipfile.ZipFile(downloads / "extra300s_pack.zip", "w", zipfile.ZIP_DEFLATED) as pack:
        pack.writestr("Aircraft/Extra300S/aircraft.cfg", "\r\n".join(cfg) + "\r\n")
        pack.writestr("Aircraft/Extra300S/model/extra300s.mdl", b"demo model\n" * 64)
        pack.writestr("Aircraft/Extra300S/texture/extra300s_t.bmp", b"BM demo texture\n" * 64)
        pack.writestr("Gauges/extra300s.gau", b"MZ demo gauge\n")
        pack.writestr("readme.txt", "Extra 300S for the Avimor demo.\r\n")
