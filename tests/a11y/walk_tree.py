#!/usr/bin/python3
# An accessibility client as a screen reader is one: it listens to the events
# a screen reader listens to and walks the whole tree of one application every
# few hundred milliseconds, asking each object what a reader asks (name, role,
# states, description, text, relations, actions, place, parent and index).
#
#     walk_tree.py APP_NAME STATS_FILE [INTERVAL_MS]
#
# Runs until SIGTERM or SIGINT, then writes "walks=N reached=N objects=N
# max=N items=N past=N events=N" to STATS_FILE (items: list items and table
# cells read, the rows of the sale screen's lists among them; past: children
# asked for one past an object's count). Objects that go away during a walk
# are expected.
import os
import signal
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

app_name = sys.argv[1]
stats_file = sys.argv[2]
interval = int(sys.argv[3]) if len(sys.argv) > 3 else 300
counts = {}
stats = {"walks": 0, "reached": 0, "objects": 0, "max": 0, "items": 0, "past": 0, "events": 0}

# Answers that take longer than this mean the application hangs; the walk
# gives up on that object rather than waiting the default 25 seconds.
Atspi.set_timeout(5000, 15000)


def ask(fn, *args):
    try:
        return fn(*args)
    except GLib.Error:
        return None


# The walk speaks the accessibility protocol on the bus itself, as a reader's
# library does underneath: libatspi 2.46 hands back no object for most
# children of Qt's tree (get_child_at_index yields None), so a walk through it
# saw a dozen objects and never the screens.
session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
a11y_address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                 GLib.VariantType("(s)"), 0, 5000, None).unpack()[0]
bus = Gio.DBusConnection.new_for_address_sync(
    a11y_address,
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
ACC = "org.a11y.atspi.Accessible"
NULL_PATH = "/org/a11y/atspi/null"


def call(ref, iface, method, args=None):
    try:
        return bus.call_sync(ref[0], ref[1], iface, method, args, None, 0, 5000, None).unpack()
    except GLib.Error:
        return None


def prop(ref, iface, name):
    r = call(ref, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (iface, name)))
    return r[0] if r else None


def read(ref):
    """Asks one object what a reader asks; returns its children."""
    prop(ref, ACC, "Name")
    role = call(ref, ACC, "GetRoleName")
    if role and role[0] in ("list item", "table cell"):
        stats["items"] += 1
    prop(ref, ACC, "Description")
    call(ref, ACC, "GetState")
    call(ref, ACC, "GetIndexInParent")
    prop(ref, ACC, "Parent")
    relations = call(ref, ACC, "GetRelationSet")
    for _, targets in (relations[0] if relations else []):
        for target in targets:
            prop(target, ACC, "Name")
    ifaces = (call(ref, ACC, "GetInterfaces") or [[]])[0]
    if "org.a11y.atspi.Text" in ifaces:
        n = prop(ref, "org.a11y.atspi.Text", "CharacterCount") or 0
        call(ref, "org.a11y.atspi.Text", "GetText", GLib.Variant("(ii)", (0, min(n, 200))))
    if "org.a11y.atspi.Action" in ifaces:
        for i in range(prop(ref, "org.a11y.atspi.Action", "NActions") or 0):
            call(ref, "org.a11y.atspi.Action", "GetName", GLib.Variant("(i)", (i,)))
    if "org.a11y.atspi.Component" in ifaces:
        call(ref, "org.a11y.atspi.Component", "GetExtents", GLib.Variant("(u)", (0,)))
    if "org.a11y.atspi.Value" in ifaces:
        prop(ref, "org.a11y.atspi.Value", "CurrentValue")
    if "org.a11y.atspi.Table" in ifaces:
        rows = prop(ref, "org.a11y.atspi.Table", "NRows") or 0
        columns = prop(ref, "org.a11y.atspi.Table", "NColumns") or 0
        if rows and columns:
            cell = call(ref, "org.a11y.atspi.Table", "GetAccessibleAt", GLib.Variant("(ii)", (0, 0)))
            if cell:
                prop(cell[0], ACC, "Name")
    # A client learns a count in one call and asks for the children in the
    # next ones; by then a scroll bar may have hidden or a row gone. Every
    # other walk goes by the count this object had in the last walk, as a
    # client with a cache does (libatspi keeps what it learnt until an event
    # says otherwise), and every walk asks for the child one past the count:
    # a child the object no longer has must be answered with no object.
    count = prop(ref, ACC, "ChildCount") or 0
    key = (ref[0], ref[1])
    known = counts.get(key)
    counts[key] = count
    if known is not None and stats["walks"] % 2 == 0:
        count = known
    children = []
    past = call(ref, ACC, "GetChildAtIndex", GLib.Variant("(i)", (count,)))
    stats["past"] += 1
    if past and past[0][1] != NULL_PATH:
        children.append(past[0])
    for i in range(min(count, 500)):
        child = call(ref, ACC, "GetChildAtIndex", GLib.Variant("(i)", (i,)))
        if child and child[0][1] != NULL_PATH:
            children.append(child[0])
    return children


# The objects of one level are asked side by side, as an automation tool
# does: a walk then takes about as long as the application needs to answer,
# and questions about objects of a screen being built wait in its queue.
pool = ThreadPoolExecutor(max_workers=8)


def walk_app(app):
    level, seen, depth = [app], 0, 0
    while level and seen < 20000 and depth <= 60:
        seen += len(level)
        level = [c for children in pool.map(read, level) for c in children]
        depth += 1
    return seen


def walk():
    stats["walks"] += 1
    apps = call(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"), ACC, "GetChildren")
    for app in (apps[0] if apps else []):
        if prop(app, ACC, "Name") != app_name:
            continue
        began = time.monotonic()
        seen = walk_app(app)
        print(f"walk {stats['walks']}: {seen} objects in {time.monotonic() - began:.2f} s", flush=True)
        stats["reached"] += 1
        stats["objects"] += seen
        stats["max"] = max(stats["max"], seen)


def write_stats():
    # After every walk too: a client stopped in the middle of a long walk
    # still leaves what it did.
    with open(stats_file + ".new", "w") as f:
        f.write(" ".join(f"{k}={v}" for k, v in stats.items()) + "\n")
    os.replace(stats_file + ".new", stats_file)


stopping = threading.Event()


def walker():
    while not stopping.is_set():
        walk()
        write_stats()
        stopping.wait(interval / 1000)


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
    stopping.set()
    Atspi.event_quit()


signal.signal(signal.SIGTERM, stop)
signal.signal(signal.SIGINT, stop)
GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, stop)
GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGINT, stop)
thread = threading.Thread(target=walker, daemon=True)
thread.start()
Atspi.event_main()
thread.join(8)
write_stats()
