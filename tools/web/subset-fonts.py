#!/usr/bin/env python3
"""Cuts the fonts the browser build bundles down to the letters our texts use, so the page
downloads a few hundred kilobytes of fonts instead of megabytes (the Korean font alone is 4 MB).

    tools/web/subset-fonts.py LOCALE_DIR OUT_DIR [LICENCE_DIR]

The letters are every character of the texts in LOCALE_DIR (all eight languages; a font keeps
those it has) and printable ASCII (numbers, scores and names the game composes). Each font keeps
its shaping tables, which Thai marks and Korean need. The fonts' licences are copied beside them
and, when given, into LICENCE_DIR (the folder the page is served from).
Writes only when a result changes, so a rebuild repackages nothing."""
import os
import subprocess
import sys
import tempfile

# (file the page loads, the system file, the Debian package whose copyright covers it)
FONTS = [
    ("DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"),
    ("DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"),
    ("Loma.ttf", "/usr/share/fonts/truetype/tlwg/Loma.ttf", "fonts-tlwg-loma-ttf"),
    ("Loma-Bold.ttf", "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf", "fonts-tlwg-loma-ttf"),
    ("NanumGothic.ttf", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "fonts-nanum"),
    ("NanumGothicBold.ttf", "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf", "fonts-nanum"),
]


def letters(locale_dir):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for name in sorted(os.listdir(locale_dir)):
        if name.endswith(".txt"):
            with open(os.path.join(locale_dir, name), encoding="utf-8") as f:
                for line in f:
                    key, _, value = line.rstrip("\n").partition("=")
                    chars.update(value)
    chars.discard("\n")
    chars.discard("\r")
    return "".join(sorted(chars))


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    locale_dir, out_dir = sys.argv[1], sys.argv[2]
    licence_dirs = [out_dir] + sys.argv[3:]
    for folder in licence_dirs:
        os.makedirs(folder, exist_ok=True)
    text = letters(locale_dir)
    with tempfile.TemporaryDirectory() as work:
        text_file = os.path.join(work, "letters.txt")
        with open(text_file, "w", encoding="utf-8") as f:
            f.write(text)
        for name, source, package in FONTS:
            if not os.path.isfile(source):
                print(f"subset-fonts: {source} is missing (Debian package {package})", file=sys.stderr)
                return 1
            cut = os.path.join(work, name)
            subprocess.run(["pyftsubset", source, f"--text-file={text_file}", f"--output-file={cut}",
                            "--layout-features=*", "--no-hinting", "--desubroutinize",
                            "--name-IDs=*", "--notdef-outline",
                            "--drop-tables+=FFTM,TSI0,TSI1,TSI2,TSI3,TSI5"], check=True)
            with open(cut, "rb") as f:
                write_if_changed(os.path.join(out_dir, name), f.read())
    for package in sorted({package for _, _, package in FONTS}):
        with open(f"/usr/share/doc/{package}/copyright", "rb") as f:
            licence = f.read()
        for folder in licence_dirs:
            write_if_changed(os.path.join(folder, f"LICENSE-{package}.txt"), licence)
    return 0


if __name__ == "__main__":
    sys.exit(main())
