#!/usr/bin/env python3
"""Serves the web build (build/web/) to a browser.

Only files under the site folder are served, never a folder listing. A file with a
precompressed sibling (name.gz, name.br) is sent compressed, with Content-Encoding, to a
browser that accepts it. Binds 127.0.0.1 unless told otherwise: serving to other machines
on the network is the player's own choice (--host 0.0.0.0).

Every answer says the page is cross-origin isolated (COOP and COEP): only such a page has
SharedArrayBuffer, which the game's threaded build needs; a browser isolates only a secure
context (https, or this computer's own address), and elsewhere the page loads the one-thread
build. --no-isolation leaves the headers out, as a plain server would.
"""
import argparse
import http.server
import os
import posixpath
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".jpeg": "image/jpeg",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
    ".wav": "audio/wav",
    ".ttf": "font/ttf",
}
# Preferred first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# A page with these may share memory with its workers (SharedArrayBuffer): it can then load
# nothing from another origin that has not agreed to it.
ISOLATION = (("Cross-Origin-Opener-Policy", "same-origin"), ("Cross-Origin-Embedder-Policy", "require-corp"))
# Fetched again on every visit, so a new build is seen; everything else may be kept a while.
ALWAYS_CHECKED = {"index.html", "sw.js", "site.json", "manifest.webmanifest", ""}


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            out.add(name)
    return out


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "QuillmereServe/1"
    root = "."
    quiet = False
    isolated = True

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def resolve(self):
        """The file a request names, or None: inside the site, a regular file, no dot-folder."""
        path = urllib.parse.urlsplit(self.path).path
        path = urllib.parse.unquote(path, errors="strict")
        if "\0" in path:
            return None, None
        path = posixpath.normpath("/" + path)
        rel = path.lstrip("/")
        if rel == "" or rel == ".":
            rel = "index.html"
        parts = rel.split("/")
        if any(p.startswith(".") for p in parts):
            return None, None
        full = os.path.realpath(os.path.join(self.root, *parts))
        root = os.path.realpath(self.root)
        if os.path.commonpath([full, root]) != root or not os.path.isfile(full):
            return None, None
        return full, rel

    def respond(self, send_body):
        try:
            full, rel = self.resolve()
        except UnicodeDecodeError:
            full, rel = None, None
        if full is None:
            self.send_error(404, "Not found")
            return
        ext = os.path.splitext(full)[1].lower()
        kind = TYPES.get(ext, "application/octet-stream")
        body_path, coding = full, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(full + suffix):
                body_path, coding = full + suffix, name
                break
        try:
            with open(body_path, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404, "Not found")
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("X-Content-Type-Options", "nosniff")
        if coding:
            self.send_header("Content-Encoding", coding)
        if any(os.path.isfile(full + s) for _, s in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache" if rel in ALWAYS_CHECKED else "max-age=60")
        if self.isolated:
            for name, value in ISOLATION:
                self.send_header(name, value)
        self.end_headers()
        if send_body:
            self.wfile.write(body)


def make_server(site, host="127.0.0.1", port=8080, quiet=False, isolated=True):
    handler = type("Handler", (SiteHandler,), {"root": os.path.abspath(site), "quiet": quiet, "isolated": isolated})
    return http.server.ThreadingHTTPServer((host, port), handler)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Serve the web build of Quillmere.")
    parser.add_argument("--dir", default="build/web", help="the site folder (default build/web)")
    parser.add_argument("--host", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1, this computer only)")
    parser.add_argument("--port", type=int, default=8080, help="port (default 8080; 0 picks a free one)")
    parser.add_argument("--quiet", action="store_true", help="log no requests")
    parser.add_argument("--no-isolation", action="store_true",
                        help="send no cross-origin isolation headers (the page then loads the one-thread build)")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        parser.error("%s holds no index.html: build the web version first (./play --web --build-only)" % args.dir)
    try:
        server = make_server(args.dir, args.host, args.port, args.quiet, not args.no_isolation)
    except OSError as e:
        parser.error("cannot listen on %s port %d: %s" % (args.host, args.port, e.strerror))
    host, port = server.server_address[:2]
    shown = "127.0.0.1" if host in ("0.0.0.0", "") else host
    print("serving %s at http://%s:%d/ (Ctrl+C stops)" % (args.dir, shown, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
