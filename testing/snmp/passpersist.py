#!/usr/bin/env python3
"""The printer's objects for the tests' snmpd: a pass_persist helper serving the table a test
wrote (testing/SnmpAgent.h). Usage: passpersist.py FOLDER. FOLDER holds
  table     one object a line: OID, type, value, writable (0/1), refused SET values (each in hex),
            separated by tabs; octet values in hex
  control   "delay_ms N" (each answer waits that long) and "stop_after N" (the helper stops
            answering after N requests)
and the helper keeps there
  requests  the number of get, getnext and set requests so far (all helpers of the agent)
  log       each of those requests in turn, a line of the command and the OID
  pid.N     the process id of each helper.
Both files are read again whenever they change. On end of input the helper exits."""
import bisect
import fcntl
import os
import select
import sys
import time

folder = sys.argv[1]
table_path = os.path.join(folder, "table")
control_path = os.path.join(folder, "control")

objects = {}
order = []
control = {"delay_ms": 0, "stop_after": -1}
stamps = {}
requests = 0


def key(oid):
    return tuple(int(part) for part in oid.strip(".").split(".") if part)


def changed(path):
    try:
        st = os.stat(path)
    except OSError:
        return False
    stamp = (st.st_mtime_ns, st.st_size, st.st_ino)
    if stamps.get(path) == stamp:
        return False
    stamps[path] = stamp
    return True


def reload():
    global objects, order
    if changed(table_path):
        fresh = {}
        with open(table_path) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) < 3:
                    continue
                oid, kind, value = parts[0], parts[1], parts[2]
                writable = len(parts) > 3 and parts[3] == "1"
                refused = [v for v in parts[4].split(",") if v] if len(parts) > 4 else []
                fresh[key(oid)] = [kind, value, writable, refused]
        objects = fresh
        order = sorted(objects)
    if changed(control_path):
        with open(control_path) as f:
            for line in f:
                name, _, number = line.partition(" ")
                if name in control:
                    control[name] = int(number)


def save_table():
    with open(table_path + ".new", "w") as f:
        for k in order:
            kind, value, writable, refused = objects[k]
            f.write("%s\t%s\t%s\t%d\t%s\n" % (".".join(map(str, k)), kind, value, writable, ",".join(refused)))
    os.replace(table_path + ".new", table_path)
    changed(table_path)


def reply(*lines):
    sys.stdout.write("".join(line + "\n" for line in lines))
    sys.stdout.flush()


def answer(k):
    kind, value, _, _ = objects[k]
    if kind == "octet":
        value = " ".join(value[i:i + 2] for i in range(0, len(value), 2))
    reply("." + ".".join(map(str, k)), kind, value)


def wait_for_end():
    while True:
        ready, _, _ = select.select([sys.stdin], [], [], 1.0)
        if ready and not sys.stdin.readline():
            sys.exit(0)


def answered():
    try:
        with open(os.path.join(folder, "requests")) as f:
            text = f.read().strip()
            return int(text) if text else 0
    except OSError:
        return 0


def count(command, oid):
    """The requests of every helper of the agent, counted and logged in order under one lock."""
    global requests
    with open(os.path.join(folder, "requests"), "a+") as f:
        fcntl.flock(f, fcntl.LOCK_EX)
        f.seek(0)
        text = f.read().strip()
        requests = (int(text) if text else 0) + 1
        f.seek(0)
        f.truncate()
        f.write(str(requests))
        f.flush()
        with open(os.path.join(folder, "log"), "a") as log:
            log.write("%s %s\n" % (command, oid.strip(".")))
        fcntl.flock(f, fcntl.LOCK_UN)


def set_value(k, text):
    kind, _, writable, refused = objects[k]
    given_kind, _, given = text.partition(" ")
    if given_kind == "string":
        if given.startswith('"') and given.endswith('"') and len(given) >= 2:
            given = given[1:-1]
        given = given.encode("latin-1", "replace").hex()
    elif given_kind == "octet":
        given = "".join(given.replace("0x", "").split()).lower()
    else:
        given = given.strip()
    if not writable:
        return "not-writable"
    if given in refused:
        return "wrong-value"
    objects[k][1] = given
    objects[k][0] = "octet" if given_kind in ("string", "octet") else kind
    save_table()
    return "DONE"


def main():
    with open(os.path.join(folder, "pid.%d" % os.getpid()), "w") as f:
        f.write(str(os.getpid()))
    while True:
        line = sys.stdin.readline()
        if not line:
            return
        command = line.strip()
        if command == "PING":
            reply("PONG")
            continue
        oid = sys.stdin.readline().strip()
        value = sys.stdin.readline().strip() if command == "set" else None
        reload()
        if 0 <= control["stop_after"] <= answered():
            wait_for_end()
        count(command, oid)
        if control["delay_ms"] > 0:
            time.sleep(control["delay_ms"] / 1000.0)
        k = key(oid)
        if command == "get":
            if k in objects:
                answer(k)
            else:
                reply("NONE")
        elif command == "getnext":
            at = bisect.bisect_right(order, k)
            if at < len(order):
                answer(order[at])
            else:
                reply("NONE")
        elif command == "set":
            reply(set_value(k, value) if k in objects else "not-writable")
        else:
            reply("NONE")


main()
