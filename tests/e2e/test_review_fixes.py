"""A question or notice that appears inside the wizard, heard as a screen
reader hears it: through the test accessibility client's WinEvent recorder
(acc_client events). The question starts a dialog and the focus moves to
its OK button, so a reader that follows the focus reads it at once; a
notice (one answer) is an alert as well. The recordings are kept as
build/windows/acc-trees/events-announce-*.txt.
"""
import time

import pytest

import acc
import desktop
import payload
from test_accessible_windows import WIZARD

pytestmark = pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")


def first(lines: list, event: str, **fields) -> int:
    """The index of the first line of |event| carrying |fields|; -1: none."""
    for i, line in enumerate(lines):
        if acc.heard([line], event, **fields):
            return i
    return -1


def announced(client, name: str, ask) -> list:
    """The events recorded while |ask| makes the wizard show its box, until
    the box's "确定" can be read."""
    client.wait_tree(WIZARD, "立即安装")
    events = acc.Events(client, name)
    try:
        ask()
        client.wait_tree(WIZARD, "确定", role="push button")
        # The events of the update that showed the box come from the same
        # pass of the wizard's loop; give the recorder time to ask about them.
        time.sleep(1)
    finally:
        lines = events.stop()
    return lines


def test_exit_question_starts_a_dialog_and_takes_the_focus(box, wizards, client):  # noqa: F811
    w = wizards("announce-exit-question")
    lines = announced(client, "announce-exit-question", lambda: client.close(WIZARD))
    start = first(lines, "dialogstart", role="dialog", name="提示")
    focus = first(lines, "focus", role="push button", name="确定")
    assert start >= 0, "no dialog start:\n" + "\n".join(lines)
    assert focus > start, "the focus did not move to OK after the dialog started:\n" + "\n".join(lines)
    assert first(lines, "alert") < 0, "a question is no alert"
    client.do(WIZARD, "取消")
    client.wait_tree(WIZARD, "立即安装")
    assert w.running()
    client.do(WIZARD, "关闭")
    assert w.wait(60) == 0


def test_extraction_failure_notice_is_an_alert(box, wizards, client):  # noqa: F811
    w = wizards("announce-notice", payload.variant("corrupt"))
    lines = announced(client, "announce-notice", lambda: client.do(WIZARD, "立即安装"))
    start = first(lines, "dialogstart", role="dialog", name="提示")
    assert start >= 0, "no dialog start:\n" + "\n".join(lines)
    assert first(lines, "alert", role="dialog", name="提示") > start, "no alert after the dialog start"
    assert first(lines, "focus", role="push button", name="确定") > start, "the focus did not move to OK"
    client.do(WIZARD, "确定")
    assert w.wait(60) == 0
