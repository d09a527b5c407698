# SPDX-License-Identifier: GPL-3.0-or-later
# The window as AT-SPI shows it to a screen reader; run by window-atspi.sh inside its private
# X server and D-Bus session. With ATSPI_COUNT_ONLY set it only counts (controls, named,
# described) and checks nothing.
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# PyGObject warns of the interface getters' names; they are the ones AT-SPI 2.46 has.
warnings.filterwarnings("ignore", category=DeprecationWarning)
program, folder, work, counts_file = sys.argv[1:5]
count_only = bool(os.environ.get("ATSPI_COUNT_ONLY"))
failures = []
# Bounds only stop a program that never shows what is waited for; a loaded machine may take long.
BOUND = 120


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


R = Atspi.Role
CONTROLS = {R.PUSH_BUTTON, R.CHECK_BOX, R.RADIO_BUTTON, R.COMBO_BOX, R.LIST, R.TREE,
            R.TREE_TABLE, R.TABLE, R.TEXT, R.ENTRY, R.SPIN_BUTTON, R.MENU, R.MENU_ITEM,
            R.STATUS_BAR, R.PANEL, R.TOGGLE_BUTTON, R.PAGE_TAB, R.SLIDER, R.SCROLL_BAR}
# Rows of a list are its data, not controls of their own.
CONTAINERS_OF_DATA = {R.LIST, R.TABLE, R.TREE, R.TREE_TABLE}


def pump(seconds=0.0):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, condition):
    end = time.monotonic() + BOUND
    while time.monotonic() < end:
        pump()
        found = condition()
        if found:
            return found
        if process.poll() is not None:
            said = program_said()
            if "could not connect to display" in said and restarts_left[0] > 0:
                # Seen about once in a hundred runs beside many other X servers and D-Bus
                # sessions: the window's first connection to the private server is refused
                # though the server runs and answers others. That is the machine, not the window.
                restarts_left[0] -= 1
                print("the program could not reach the X server; started again", file=sys.stderr)
                start_program()
                continue
            sys.exit(f"the program ended (code {process.returncode}) while waiting for {what}:\n"
                     + said[-4000:])
        time.sleep(0.1)
    sys.exit(f"no {what} within {BOUND} s")


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []


def main_frame():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is None:
            continue
        try:
            if app.get_process_id() != process.pid:
                continue
        except GLib.Error:
            continue
        for frame in children(app):
            if frame is not None and frame.get_name() == "Ostrivel":
                return frame
    return None


def walk(node, found):
    for child in children(node):
        if child is None:
            continue
        found.append(child)
        if child.get_role() not in CONTAINERS_OF_DATA:
            walk(child, found)


def find(nodes, role, name=None):
    for node in nodes:
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
    return None


log_path = os.path.join(work, "program.log")
process = None
restarts_left = [2]


def start_program():
    global process
    with open(log_path, "w") as log:
        process = subprocess.Popen([program, folder], stdout=log, stderr=log)


def program_said():
    with open(log_path, errors="replace") as said:
        return said.read()


start_program()
try:
    frame = wait_for("main window on the accessibility bus", main_frame)
    # The lists fill in the background: wait for the folder list's rows.
    nodes = []

    def tree_ready():
        nodes.clear()
        walk(frame, nodes)
        lists = [n for n in nodes if n.get_role() in CONTAINERS_OF_DATA]
        return lists and max(l.get_child_count() for l in lists) >= 5

    wait_for("filled lists", tree_ready)

    controls = [n for n in nodes if n.get_role() in CONTROLS]
    named = [n for n in controls if n.get_name().strip()]
    described = [n for n in controls if n.get_description().strip()]
    summary = f"controls {len(controls)}, named {len(named)}, described {len(described)}"
    print(summary)
    if counts_file:
        with open(counts_file, "w") as out:
            out.write(summary + "\n")
            for n in controls:
                out.write(f"{n.get_role_name()}\t{n.get_name()!r}\t{n.get_description()!r}\n")
    if count_only:
        sys.exit(0)

    for n in controls:
        name = n.get_name()
        what = f"[{n.get_role_name()}] {name!r}"
        if not name.strip():
            fail(f"{what} has no name")
        elif name != name.strip():
            fail(f"{what} keeps the layout's padding")

    # The folder tree: every row tells its level, and the rows below the top tell their parent.
    folders = find(nodes, R.LIST, "Directories")
    if folders is None:
        fail("no list named 'Directories'")
    else:
        rows = [c for c in children(folders) if c is not None and c.get_role() != R.TABLE_COLUMN_HEADER]
        shown = {r.get_name(): r.get_description() for r in rows}
        expected = {"/": "Level 1", "beta": "Level ", "gamma": "in beta"}
        for row, part in expected.items():
            if part not in shown.get(row, ""):
                fail(f"folder row {row!r} is described {shown.get(row)!r}, not with {part!r}")
        levels = [shown.get(r.get_name(), "") for r in rows]
        if len({l.split(",")[0] for l in levels if l}) < 3:
            fail(f"the folder rows do not tell different levels: {levels}")

    # The status bar: a status bar with a text one can read, and the cancel field a button.
    bar = find(nodes, R.STATUS_BAR)
    if bar is None:
        fail("no status bar")
        panels = []
    else:
        panels = children(bar)
    if len(panels) != 2:
        fail(f"the status bar has {len(panels)} panels, not 2")
    else:
        progress, cancel = panels
        if progress.get_text_iface() is None:
            fail("the progress panel has no text to read")
        if cancel.get_role() != R.PUSH_BUTTON:
            fail(f"the cancel field is a {cancel.get_role_name()}, not a push button")
        action = cancel.get_action_iface()
        if action is None or action.get_n_actions() < 1:
            fail("the cancel field has no action")
        if not cancel.get_description():
            fail("the cancel field does not say what it does")

    # A run: its progress reaches the screen reader as text and name changes.
    events = []

    def heard(event):
        try:
            text = event.any_data if isinstance(event.any_data, str) else ""
            events.append((event.type, text, event.source.get_name()))
        except Exception:  # noqa: BLE001 - an event whose source has gone is of no interest
            pass

    listener = Atspi.EventListener.new(heard)
    listener.register("object:text-changed")
    listener.register("object:property-change:accessible-name")
    menu = find(nodes, R.MENU_ITEM, "Print Preview…")
    if menu is None:
        fail("no menu item 'Print Preview…'")
    else:
        menu.get_action_iface().do_action(0)
        # What a screen reader speaks of a text change is the text inserted.
        wait_for("the run's progress as an event",
                 lambda: any(k.startswith("object:text-changed:insert")
                             and "Processing directory" in t for k, t, _ in events))
        kinds = {k for k, _, _ in events}
        print("events heard:", sorted(kinds))
        if not any(k.startswith("object:text-changed") for k in kinds):
            fail("no text-changed event from the status bar")
        if not any(k.startswith("object:property-change:accessible-name") for k in kinds):
            fail("no name-changed event from the status bar")
        if progress.get_text_iface() is not None:
            text = Atspi.Text.get_text(progress, 0, -1)
            print("progress panel reads:", repr(text))
finally:
    process.terminate()
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()

if failures:
    sys.exit(f"{len(failures)} check(s) failed")
print("AT-SPI checks passed")
