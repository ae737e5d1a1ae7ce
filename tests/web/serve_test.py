#!/usr/bin/env python3
"""The web build's server (web/serve.py) on a small site and pack: the game's files come from the
site, every other path from the pack, wasm has its own MIME type, the game and the pack's counts
are revalidated while pictures are cached, and nothing outside the two folders is served."""
import os
import subprocess
import sys
import tempfile
import urllib.error
import urllib.request

SERVE = os.path.join(os.path.dirname(__file__), "..", "..", "web", "serve.py")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def get(base, path):
    try:
        with urllib.request.urlopen(base + path, timeout=10) as answer:
            return answer.status, answer.headers, answer.read()
    except urllib.error.HTTPError as error:
        return error.code, error.headers, b""


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        site, pack = os.path.join(root, "site"), os.path.join(root, "pack")
        write(os.path.join(site, "index.html"), b"<!doctype html>")
        write(os.path.join(site, "puzzlebox.wasm"), b"\0asm\1\0\0\0")
        write(os.path.join(pack, "wp-content", "uploads", "P", "animal", "0.txt"), b"3")
        write(os.path.join(pack, "wp-content", "uploads", "P", "animal", "1.png"), b"\x89PNG")
        write(os.path.join(root, "secret.txt"), b"not for the web")
        server = subprocess.Popen([sys.executable, SERVE, "--site", site, "--pack", pack, "--port", "0"],
                                  stdout=subprocess.PIPE, text=True)
        try:
            first = server.stdout.readline()
            if not first.startswith("web: serving http://127.0.0.1:"):
                raise SystemExit("serve: first line %r does not name the address" % first)
            base = first.split()[-1].rstrip("/")
            cases = [
                # (path, status, content type, cache control, body)
                ("/", 200, "text/html; charset=utf-8", "no-cache", b"<!doctype html>"),
                ("/puzzlebox.wasm", 200, "application/wasm", "no-cache", b"\0asm\1\0\0\0"),
                ("/wp-content/uploads/P/animal/0.txt", 200, "text/plain; charset=utf-8", "no-cache", b"3"),
                ("/wp-content/uploads/P/animal/1.png", 200, "image/png", "public, max-age=3600", b"\x89PNG"),
                ("/wp-content/uploads/P/animal/2.png", 404, None, None, b""),
                ("/../secret.txt", 404, None, None, b""),
                ("/%2e%2e/secret.txt", 404, None, None, b""),
            ]
            for path, status, kind, cache, body in cases:
                got_status, headers, got_body = get(base, path)
                if got_status != status:
                    failures.append("%s: status %d, expected %d" % (path, got_status, status))
                    continue
                if kind and headers.get("Content-Type") != kind:
                    failures.append("%s: type %r, expected %r" % (path, headers.get("Content-Type"), kind))
                if cache and headers.get("Cache-Control") != cache:
                    failures.append("%s: Cache-Control %r, expected %r" % (path, headers.get("Cache-Control"), cache))
                if status == 200 and got_body != body:
                    failures.append("%s: body %r, expected %r" % (path, got_body, body))
        finally:
            server.terminate()
            server.wait(10)
    for failure in failures:
        print("serve: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
