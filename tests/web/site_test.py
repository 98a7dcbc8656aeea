"""tools/web/site.py on a small assets folder: what the file package gets, what is left to
fetch, and what the site is given around the link."""
import gzip
import importlib.util
import json
import os
import tempfile
import unittest

# Loaded by its path: "site" is also the name of a module Python itself has loaded.
_spec = importlib.util.spec_from_file_location(
    "web_site_tool", os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web", "site.py"))
site_tool = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(site_tool)


def write(path, data=b"x"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class SiteTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.assets = os.path.join(self.tmp.name, "assets")
        for rel in ["fonts/f.ttf", "sounds/click.wav", "ui/icon.png", "levels/LICENSE.txt",
                    "levels/level_0/text/en.txt", "levels/level_0/image/01-b.png", "levels/level_0/image/00-a.png",
                    "levels/level_1/image/00-c.JPG", "levels/level_1/image/notes.txt"]:
            write(os.path.join(self.assets, rel), rel.encode() * 40)

    def tearDown(self):
        self.tmp.cleanup()

    def files(self, folder):
        return sorted(site_tool.asset_files(folder))

    def test_stage_leaves_level_pictures_out_and_lists_them(self):
        stage = os.path.join(self.tmp.name, "stage")
        write(os.path.join(stage, "levels/level_0/image/old.png"))  # from an earlier stage
        site_tool.stage(self.assets, stage)
        self.assertEqual(self.files(stage), ["fonts/f.ttf", "levels/LICENSE.txt", "levels/level_0/text/en.txt",
                                             "levels/level_1/image/notes.txt", "pictures.txt", "sounds/click.wav",
                                             "ui/icon.png"])
        with open(os.path.join(stage, "pictures.txt")) as f:
            self.assertEqual(f.read().split(), ["levels/level_0/image/00-a.png", "levels/level_0/image/01-b.png",
                                                "levels/level_1/image/00-c.JPG"])

    def test_finish_puts_pictures_compressed_files_and_the_version_in_place(self):
        site = os.path.join(self.tmp.name, "site")
        for name in ["quillmere.js", "quillmere.wasm", "quillmere.data", "index.html"]:
            write(os.path.join(site, name), name.encode() * 100)
        write(os.path.join(site, "sw.js"), b'var VERSION = "@QUILLMERE_SITE_VERSION@";')
        write(os.path.join(site, "gone.js.gz"), b"stale")
        site_tool.finish(self.assets, site)

        self.assertTrue(os.path.isfile(os.path.join(site, "assets/levels/level_1/image/00-c.JPG")))
        self.assertFalse(os.path.exists(os.path.join(site, "assets/levels/level_1/image/notes.txt")))
        self.assertFalse(os.path.exists(os.path.join(site, "gone.js.gz")))
        with open(os.path.join(site, "quillmere.wasm.gz"), "rb") as f:
            self.assertEqual(gzip.decompress(f.read()), b"quillmere.wasm" * 100)
        self.assertFalse(os.path.exists(os.path.join(site, "assets/levels/level_0/image/00-a.png.gz")))
        with open(os.path.join(site, "site.json")) as f:
            info = json.load(f)
        self.assertEqual(info["sizes"]["quillmere.data"], len(b"quillmere.data") * 100)
        with open(os.path.join(site, "sw.js")) as f:
            self.assertEqual(f.read(), 'var VERSION = "%s";' % info["version"])

        # A new build of the code is a new version; the same build again is the same one.
        site_tool.finish(self.assets, site)
        with open(os.path.join(site, "site.json")) as f:
            self.assertEqual(json.load(f)["version"], info["version"])
        write(os.path.join(site, "quillmere.wasm"), b"another build")
        site_tool.finish(self.assets, site)
        with open(os.path.join(site, "site.json")) as f:
            newer = json.load(f)["version"]
        self.assertNotEqual(newer, info["version"])
        with open(os.path.join(site, "sw.js")) as f:
            self.assertEqual(f.read(), 'var VERSION = "%s";' % newer, "the worker of a site finished before")

    def test_the_threaded_build_is_counted_and_versioned_with_the_site(self):
        site = os.path.join(self.tmp.name, "site")
        for name in ["quillmere.js", "quillmere.wasm", "quillmere.data", "index.html"]:
            write(os.path.join(site, name), name.encode() * 100)
        site_tool.finish(self.assets, site)
        with open(os.path.join(site, "site.json")) as f:
            alone = json.load(f)
        self.assertNotIn("threads/quillmere.wasm", alone["sizes"])  # the page then runs the one-thread build

        for name in ["quillmere.js", "quillmere.wasm", "quillmere.data", "quillmere.worker.js"]:
            write(os.path.join(site, "threads", name), b"threaded " + name.encode() * 50)
        site_tool.finish(self.assets, site)
        with open(os.path.join(site, "site.json")) as f:
            both = json.load(f)
        self.assertEqual(both["sizes"]["threads/quillmere.worker.js"], len(b"threaded " + b"quillmere.worker.js" * 50))
        self.assertEqual(both["sizes"]["quillmere.wasm"], alone["sizes"]["quillmere.wasm"])
        self.assertNotEqual(both["version"], alone["version"])
        self.assertTrue(os.path.isfile(os.path.join(site, "threads", "quillmere.wasm.gz")))

        # Only the threaded build changed: a new version all the same.
        write(os.path.join(site, "threads", "quillmere.wasm"), b"another threaded build")
        site_tool.finish(self.assets, site)
        with open(os.path.join(site, "site.json")) as f:
            self.assertNotEqual(json.load(f)["version"], both["version"])


if __name__ == "__main__":
    unittest.main()
