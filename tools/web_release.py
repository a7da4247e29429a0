#!/usr/bin/env python3
"""Makes the browser edition's site from the browser build: the folder a
static host serves, from any folder of it.

    web_release.py BUILD_WEB SITE

The program, its packs and the page's script and style get their contents'
hash in their names (lumeko.1a2b3c4d5e.wasm), so that a host or a browser
cache can never hand a new lumeko.js an old lumeko.wasm: a page asks only
for the files of its own release. page.js learns the release's table (each
file's name, length and FNV-1a hash, which it checks before use); sw.js, the
service worker that keeps the release for playing offline, learns it too and
takes its cache's name from the release's hash, so that a new release
replaces the old one whole. Beside each file lies its gzip (.gz) and, where
Debian's python3-brotli is there, its brotli (.br) copy, for hosts that send
precompressed files (README: "In a web browser"). The same build always
makes the same site, byte for byte.
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

try:
    import brotli
except ImportError:  # gzip alone: every browser takes it
    brotli = None

HASHED = ("page.css", "page.js", "lumeko.js", "lumeko.wasm", "lumeko.data", "lumeko-2x.data")
AS_IS = ("index.html", "sw.js", "manifest.webmanifest", "icon.png", "icon-192.png", "icon-512.png",
         "icon-maskable-512.png")
# What the game needs to start and play: kept by the service worker at
# install, with the icons the browser shows for the page. The sharp twins are
# kept once a screen that calls for them has fetched them; the larger icons
# are the system's, fetched by it when it installs the app.
PRECACHED = ("index.html", "page.css", "page.js", "lumeko.js", "lumeko.wasm", "lumeko.data", "manifest.webmanifest",
             "icon.png", "icon-192.png")
KEPT_WHEN_FETCHED = ("lumeko-2x.data",)
COMPRESSED = (".html", ".css", ".js", ".wasm", ".data", ".webmanifest")


def fnv1a(data):
    """FNV-1a over 32 bits, as page.js and sw.js compute it."""
    value = 0x811c9dc5
    for byte in data:
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return f"{value:08x}"


def hashed_name(name, data):
    stem, dot, ext = name.partition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}.{ext}"


def replace_marked(text, mark, value):
    """Puts value between the two /*MARK*/ comments of a template, once."""
    start = text.index(f"/*{mark}*/")
    end = text.index(f"/*{mark}*/", start + 1)
    return text[:start] + value + text[end + len(mark) + 4:]


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    copies = [(".gz", gzip.compress(data, 9, mtime=0))]
    if brotli:
        copies.append((".br", brotli.compress(data, quality=11)))
    for suffix, packed in copies:
        if len(packed) < len(data):
            with open(path + suffix, "wb") as f:
                f.write(packed)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, site = sys.argv[1:]
    read = lambda name: open(os.path.join(build, name), "rb").read()  # noqa: E731
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    files, contents = {}, {}
    # The page's script holds the table of the others, so it is named last.
    for name in HASHED:
        if name != "page.js":
            contents[name] = read(name)
            files[name] = {"name": hashed_name(name, contents[name]), "size": len(contents[name]),
                           "hash": fnv1a(contents[name])}
    table = {"files": {name: files[name] for name in HASHED if name in files}}
    script = replace_marked(read("page.js").decode(), "RELEASE", json.dumps(table, sort_keys=True)).encode()
    contents["page.js"] = script
    files["page.js"] = {"name": hashed_name("page.js", script), "size": len(script), "hash": fnv1a(script)}
    page = read("index.html").decode()
    for name in ("page.css", "page.js"):
        page = page.replace(f'href="{name}"', f'href="{files[name]["name"]}"')
        page = page.replace(f'src="{name}"', f'src="{files[name]["name"]}"')
    contents["index.html"] = page.encode()
    for name in AS_IS:
        if name not in contents:
            contents[name] = read(name)
        if name not in files:
            files[name] = {"name": name, "size": len(contents[name]), "hash": fnv1a(contents[name])}
    release = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:12]
    worker = read("sw.js").decode()
    worker = replace_marked(worker, "RELEASE", json.dumps(release))
    worker = replace_marked(worker, "PRECACHED", json.dumps([files[n] for n in PRECACHED], sort_keys=True))
    worker = replace_marked(worker, "KEPT_WHEN_FETCHED", json.dumps([files[n] for n in KEPT_WHEN_FETCHED],
                                                                    sort_keys=True))
    contents["sw.js"] = worker.encode()
    for name, data in contents.items():
        path = os.path.join(site, files[name]["name"] if name in HASHED else name)
        with open(path, "wb") as f:
            f.write(data)
        if path.endswith(COMPRESSED):
            compress(path)
    print(f"web_release.py: release {release} in {site}")


if __name__ == "__main__":
    main()
