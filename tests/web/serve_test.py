"""tools/web/serve.py on a small site: what a browser is sent, and what it is never sent."""
import contextlib
import gzip
import http.client
import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web"))
import serve  # noqa: E402


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        base = cls.tmp.name
        cls.site = os.path.join(base, "site")
        os.makedirs(os.path.join(cls.site, "assets", "levels", "level_0", "image"))
        files = {
            "index.html": b"<!doctype html><title>q</title>",
            "quillmere.wasm": b"\0asm" + b"\1" * 200,
            "quillmere.js": b"var Module;" * 50,
            "manifest.webmanifest": b"{}",
            "assets/levels/level_0/image/00-lion.png": b"\x89PNG fake",
        }
        for name, body in files.items():
            with open(os.path.join(cls.site, name), "wb") as f:
                f.write(body)
        for name in ("quillmere.wasm", "quillmere.js"):
            with open(os.path.join(cls.site, name + ".gz"), "wb") as f:
                f.write(gzip.compress(files[name]))
        cls.files = files
        with open(os.path.join(base, "secret.txt"), "w") as f:
            f.write("outside the site")
        os.makedirs(os.path.join(cls.site, ".git"))
        with open(os.path.join(cls.site, ".git", "config"), "w") as f:
            f.write("hidden")
        os.symlink(os.path.join(base, "secret.txt"), os.path.join(cls.site, "link.txt"))
        cls.server = serve.make_server(cls.site, "127.0.0.1", 0, quiet=True)
        cls.port = cls.server.server_address[1]
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.tmp.cleanup()

    def get(self, path, encoding=None, method="GET"):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        headers = {"Accept-Encoding": encoding} if encoding is not None else {}
        conn.request(method, path, headers=headers)
        r = conn.getresponse()
        body = r.read()
        conn.close()
        return r, body

    def test_types_and_bodies(self):
        cases = [
            ("/", "text/html; charset=utf-8", "index.html"),
            ("/quillmere.wasm", "application/wasm", "quillmere.wasm"),
            ("/quillmere.js", "text/javascript; charset=utf-8", "quillmere.js"),
            ("/manifest.webmanifest", "application/manifest+json", "manifest.webmanifest"),
            ("/assets/levels/level_0/image/00-lion.png", "image/png", "assets/levels/level_0/image/00-lion.png"),
            ("/assets/levels/level_0/image/00-lion.png?v=3", "image/png", "assets/levels/level_0/image/00-lion.png"),
        ]
        for path, kind, name in cases:
            with self.subTest(path):
                r, body = self.get(path)
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Type"), kind)
                self.assertEqual(body, self.files[name])
                self.assertIsNone(r.getheader("Content-Encoding"))

    def test_precompressed_sibling_goes_to_a_browser_that_takes_it(self):
        cases = [
            ("gzip, deflate, br", "gzip"),
            ("br;q=1.0, gzip;q=0.5", "gzip"),  # no .br sibling here
            ("gzip;q=0", None),
            ("identity", None),
            (None, None),
        ]
        for accept, coding in cases:
            with self.subTest(accept):
                r, body = self.get("/quillmere.wasm", accept)
                self.assertEqual(r.getheader("Content-Encoding"), coding)
                self.assertEqual(r.getheader("Content-Type"), "application/wasm")
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(gzip.decompress(body) if coding else body, self.files["quillmere.wasm"])
                self.assertEqual(int(r.getheader("Content-Length")), len(body))

    def test_every_answer_isolates_the_page_unless_told_not_to(self):
        # The page, its scripts, the game's code and the pictures it fetches: a page whose
        # answers lack the headers has no SharedArrayBuffer, and a worker or a picture served
        # without them to an isolated page is refused.
        plain = serve.make_server(self.site, "127.0.0.1", 0, quiet=True, isolated=False)
        threading.Thread(target=plain.serve_forever, daemon=True).start()
        try:
            for path, encoding in [("/", None), ("/quillmere.js", "gzip"), ("/quillmere.wasm", None),
                                   ("/assets/levels/level_0/image/00-lion.png", None)]:
                for port, isolated in [(self.port, True), (plain.server_address[1], False)]:
                    with self.subTest(path=path, isolated=isolated):
                        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
                        conn.request("GET", path, headers={"Accept-Encoding": encoding} if encoding else {})
                        r = conn.getresponse()
                        r.read()
                        conn.close()
                        self.assertEqual(r.status, 200)
                        self.assertEqual(r.getheader("Cross-Origin-Opener-Policy"), "same-origin" if isolated else None)
                        self.assertEqual(r.getheader("Cross-Origin-Embedder-Policy"), "require-corp" if isolated else None)
        finally:
            plain.shutdown()
            plain.server_close()

    def test_head_sends_headers_only(self):
        r, body = self.get("/quillmere.js", "gzip", method="HEAD")
        self.assertEqual(r.status, 200)
        self.assertEqual(body, b"")
        self.assertEqual(r.getheader("Content-Encoding"), "gzip")

    def test_nothing_outside_the_site_no_listings_no_hidden_files(self):
        for path in ["/assets/", "/assets", "/assets/levels/level_0/image/", "/../secret.txt",
                     "/%2e%2e/secret.txt", "/assets/..%2f..%2fsecret.txt", "/link.txt", "/.git/config",
                     "/missing.png", "/index.html%00.png", "/%ff%fe"]:
            with self.subTest(path):
                r, body = self.get(path)
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"outside the site", body)
                self.assertNotIn(b"00-lion", body)

    def test_listens_on_this_computer_only_by_default(self):
        server = serve.make_server(self.site, port=0, quiet=True)
        try:
            self.assertEqual(server.server_address[0], "127.0.0.1")
        finally:
            server.server_close()

    def test_refuses_a_folder_without_a_site(self):
        with open(os.devnull, "w") as devnull, contextlib.redirect_stderr(devnull):
            with self.assertRaises(SystemExit) as stop:
                serve.main(["--dir", os.path.join(self.tmp.name, "no-site")])
        self.assertEqual(stop.exception.code, 2)


if __name__ == "__main__":
    unittest.main()
