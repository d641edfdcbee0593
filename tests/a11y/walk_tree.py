#!/usr/bin/python3
# An accessibility client as a screen reader is one: it listens to the events
# a screen reader listens to and walks the whole tree of one application every
# few hundred milliseconds, asking each object what a reader asks (name, role,
# states, description, text, relations, actions, place, parent and index).
#
#     walk_tree.py APP_NAME STATS_FILE [INTERVAL_MS]
#
# Runs until SIGTERM or SIGINT, then writes "walks=N reached=N objects=N
# events=N" to STATS_FILE. Objects that go away during a walk are expected.
import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

app_name = sys.argv[1]
stats_file = sys.argv[2]
interval = int(sys.argv[3]) if len(sys.argv) > 3 else 300
stats = {"walks": 0, "reached": 0, "objects": 0, "max": 0, "events": 0}

# Answers that take longer than this mean the application hangs; the walk
# gives up on that object rather than waiting the default 25 seconds.
Atspi.set_timeout(5000, 15000)


def ask(fn, *args):
    try:
        return fn(*args)
    except GLib.Error:
        return None


def visit(acc, depth, seen):
    if acc is None or depth > 60 or seen[0] > 20000:
        return
    seen[0] += 1
    ask(acc.get_name)
    ask(acc.get_role_name)
    ask(acc.get_description)
    ask(acc.get_state_set)
    ask(acc.get_index_in_parent)
    ask(acc.get_parent)
    relations = ask(acc.get_relation_set) or []
    for r in relations:
        for i in range(ask(r.get_n_targets) or 0):
            target = ask(r.get_target, i)
            if target is not None:
                ask(target.get_name)
    text = ask(acc.get_text_iface)
    if text is not None:
        n = ask(text.get_character_count) or 0
        ask(text.get_text, 0, min(n, 200))
    action = ask(acc.get_action_iface)
    if action is not None:
        for i in range(ask(action.get_n_actions) or 0):
            ask(action.get_action_name, i)
    component = ask(acc.get_component_iface)
    if component is not None:
        ask(component.get_extents, Atspi.CoordType.SCREEN)
    value = ask(acc.get_value_iface)
    if value is not None:
        ask(value.get_current_value)
    table = ask(acc.get_table_iface)
    if table is not None:
        ask(table.get_n_rows)
        ask(table.get_n_columns)
    count = ask(acc.get_child_count) or 0
    for i in range(min(count, 500)):
        visit(ask(acc.get_child_at_index, i), depth + 1, seen)


def walk():
    stats["walks"] += 1
    desktop = Atspi.get_desktop(0)
    for i in range(ask(desktop.get_child_count) or 0):
        app = ask(desktop.get_child_at_index, i)
        if app is None or ask(app.get_name) != app_name:
            continue
        # Every answer from the application, none from the client's cache.
        ask(app.clear_cache)
        ask(app.set_cache_mask, Atspi.Cache.NONE)
        seen = [0]
        visit(app, 0, seen)
        stats["reached"] += 1
        stats["objects"] += seen[0]
        stats["max"] = max(stats["max"], seen[0])
    return True


def on_event(event):
    stats["events"] += 1
    # A reader asks about the source of what it hears.
    src = event.source
    if src is not None:
        ask(src.get_name)
        ask(src.get_role_name)
        ask(src.get_index_in_parent)
        parent = ask(src.get_parent)
        if parent is not None:
            ask(parent.get_child_count)


listener = Atspi.EventListener.new(on_event)
for kind in ("object:children-changed", "object:state-changed", "object:property-change",
             "object:text-changed", "object:text-caret-moved", "object:selection-changed",
             "object:active-descendant-changed", "object:visible-data-changed",
             "window:activate", "window:create", "window:destroy", "focus:"):
    listener.register(kind)


def stop(*_):
    Atspi.event_quit()


signal.signal(signal.SIGTERM, stop)
signal.signal(signal.SIGINT, stop)
GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, stop)
GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGINT, stop)
GLib.timeout_add(interval, walk)
Atspi.event_main()
with open(stats_file, "w") as f:
    f.write(" ".join(f"{k}={v}" for k, v in stats.items()) + "\n")
