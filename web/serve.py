#!/usr/bin/env python3
"""Serves the web build and a content pack from one address on 127.0.0.1 (scripts/web serve).

    serve.py --site BUILD/site --pack PACKSITE [--port N]

The game's files come from --site, every other path (the picture pack's, under the path the
game asks for) from --pack, so the page and its pictures share one origin and need no CORS.
The headers are those a static host needs to give too (README, "The game on the web"): wasm
with its own MIME type, the page and the game revalidated on each visit, pictures cached.
The first line printed names the address: "web: serving http://127.0.0.1:N/".
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".js": "text/javascript",
    ".json": "application/json",
    ".html": "text/html; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}
# The page, the code, the data and the pack's counts change under the same names: always ask.
REVALIDATE = {".html", ".js", ".wasm", ".data", ".json", ".txt"}


class Handler(http.server.SimpleHTTPRequestHandler):
    site = ""
    pack = ""

    def translate_path(self, path):
        local = super().translate_path(path)  # under self.directory, the game's site
        if os.path.exists(local):
            return local
        rel = os.path.relpath(local, self.site)
        return os.path.join(self.pack, rel)

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower()) or super().guess_type(path)

    def end_headers(self):
        ext = os.path.splitext(self.path.split("?", 1)[0])[1].lower()
        if self.path.endswith("/") or ext in REVALIDATE:
            self.send_header("Cache-Control", "no-cache")
        else:
            self.send_header("Cache-Control", "public, max-age=3600")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if os.environ.get("PB_WEB_LOG"):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    Handler.site = os.path.abspath(args.site)
    Handler.pack = os.path.abspath(args.pack)
    handler = functools.partial(Handler, directory=Handler.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("web: serving http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
