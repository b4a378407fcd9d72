"""scripts/run without a display: it says so at once and builds nothing."""
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


class RunWithoutDisplay(unittest.TestCase):
    def setUp(self):
        self.tree = pathlib.Path(tempfile.mkdtemp())
        (self.tree / "scripts").mkdir()
        shutil.copy(ROOT / "scripts" / "run", self.tree / "scripts" / "run")
        # A stand-in build that leaves a mark when it is reached.
        (self.tree / "scripts" / "build").write_text("touch \"$(dirname \"$0\")/../built\"\n")

    def tearDown(self):
        shutil.rmtree(self.tree)

    def run_script(self, **display):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(display)
        return subprocess.run(["bash", str(self.tree / "scripts" / "run")], env=env, capture_output=True,
                              text=True, timeout=60)

    def test_no_display_is_said_before_the_build(self):
        result = self.run_script()
        self.assertEqual(result.returncode, 1)
        self.assertIn("no display", result.stderr)
        self.assertFalse((self.tree / "built").exists())

    def test_a_display_goes_on_to_the_build(self):
        # The build stand-in runs, then the missing runtime folder stops the script.
        result = self.run_script(DISPLAY=":99")
        self.assertNotIn("no display", result.stderr)
        self.assertTrue((self.tree / "built").exists())


if __name__ == "__main__":
    unittest.main()
