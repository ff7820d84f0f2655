#!/usr/bin/env python3
"""Prints deb-src entries (one-line form) for the machine's own enabled apt
sources, so the web build fetches Debian's source packages from wherever this
machine already gets its binary ones."""
import glob
import sys


def one_line_entries():
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        try:
            lines = open(path, encoding="utf-8").read().splitlines()
        except OSError:
            continue
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if line.startswith("deb "):
                yield "deb-src " + line[4:]


def deb822_entries():
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        try:
            text = open(path, encoding="utf-8").read()
        except OSError:
            continue
        for stanza in text.split("\n\n"):
            fields = {}
            for line in stanza.splitlines():
                if line.startswith("#") or ":" not in line or line[0].isspace():
                    continue
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.strip()
            if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
                continue
            options = ""
            if "signed-by" in fields:
                options = " [signed-by=%s]" % fields["signed-by"]
            for uri in fields.get("uris", "").split():
                for suite in fields.get("suites", "").split():
                    yield "deb-src%s %s %s %s" % (options, uri, suite, fields.get("components", ""))


entries = list(dict.fromkeys(list(one_line_entries()) + list(deb822_entries())))
if not entries:
    sys.exit("web_sources: no enabled apt source found in /etc/apt")
print("\n".join(entries))
