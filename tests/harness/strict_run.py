"""A pytest plugin for the test command: in a strict run (KIVO_STRICT=1,
set by scripts/test-all.sh in CI or with --strict) a skipped test fails the
run.

The set-up installs every tool the tests use, so a test that skips there
(no xdotool, no root, an input the build did not make) is a broken machine
or build, and a green run that skipped it would hide a layer that never ran.
"""
import os

import pytest


def _strict() -> bool:
    return os.environ.get("KIVO_STRICT") == "1"


def pytest_sessionfinish(session, exitstatus):
    if not _strict() or exitstatus != pytest.ExitCode.OK:
        return
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    if reporter is not None and reporter.stats.get("skipped"):
        session.exitstatus = pytest.ExitCode.TESTS_FAILED


def pytest_terminal_summary(terminalreporter):
    skipped = terminalreporter.stats.get("skipped")
    if _strict() and skipped:
        terminalreporter.write_line(
            f"strict run: {len(skipped)} skipped test(s) fail this layer (see the reasons above)", red=True)
