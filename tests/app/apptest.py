"""Shared set-up for the unit tests of the workbook application script."""
import os
import tempfile
import unittest

from harness import App

DOC = os.environ.get("SARNET_APP_DOC", "")


class AppCase(unittest.TestCase):
    """Each test gets a freshly loaded application in its own working folder."""

    def setUp(self):
        if not DOC:
            self.skipTest("SARNET_APP_DOC is not set")
        self.tmp = tempfile.TemporaryDirectory(prefix="sarnet-mcp-")
        self.app = App(DOC, self.tmp.name)
        self.g = self.app.g
        # Direct calls into the script see the working folder the server gives it.
        self.old_cwd = os.getcwd()
        os.chdir(self.tmp.name)

    def tearDown(self):
        os.chdir(self.old_cwd)
        self.tmp.cleanup()
