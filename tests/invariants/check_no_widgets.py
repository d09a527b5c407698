#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layers below the window (engine, pdf, print, exports, job) use no QtWidgets, and none of
QtPrintSupport, whose headers and library bring QtWidgets in: neither in what they link, all the
way down, nor in any header their sources include, however indirectly.

What they link comes from the link closure CMake's target properties give at configure time
(layer_links.cmake); what they include, from the compiler's own dependency output for every
source of theirs in compile_commands.json (the depfile the build wrote, or Ninja's record of it,
else the compiler asked again with -M); a layer's header that no source of its own includes is
read for its direct includes too.

Usage: check_no_widgets.py SOURCE_ROOT BUILD_DIR LINK_CLOSURE_FILE FORBIDDEN_INCLUDE_DIR...
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

LAYERS = ("engine", "pdf", "print", "exports", "job")
TARGETS = tuple("ostrivel_" + layer for layer in LAYERS)
FORBIDDEN_LINK = re.compile(r"Qt\d?::(Widgets|PrintSupport)\b|libQt\d?(Widgets|PrintSupport)")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def layer_of(path, root, build):
    """The layer a compiled file belongs to: a source under its folder, or the moc output of the
    layer's library under the build folder."""
    for layer in LAYERS:
        if path.startswith(os.path.join(root, layer) + os.sep):
            return layer
        if path.startswith(os.path.join(build, layer, f"ostrivel_{layer}_autogen") + os.sep):
            return layer
    return None


def depfile_prerequisites(text):
    text = text.replace("\\\n", " ")
    names = []
    for rule in text.splitlines():
        if ":" not in rule:
            continue
        _, _, after = rule.partition(": ")
        names.extend(name.replace("\\ ", " ") for name in re.split(r"(?<!\\)\s+", after) if name)
    return names


def object_of(entry, arguments):
    if "output" in entry:
        return entry["output"]
    if "-o" in arguments:
        return arguments[arguments.index("-o") + 1]
    return None


def ninja_deps(build, ninja):
    """What Ninja recorded of the compiler's dependency output, {object: headers}, for the
    records that are still valid; Ninja keeps them in its own log instead of depfiles."""
    if not ninja or not os.path.exists(os.path.join(build, "build.ninja")):
        return {}
    result = subprocess.run([ninja, "-C", build, "-t", "deps"], capture_output=True, text=True,
                            check=False)
    records = {}
    current = None
    for line in result.stdout.splitlines():
        if line and not line[0].isspace():
            name, _, state = line.partition(": #deps")
            current = name if state.rstrip().endswith("(VALID)") else None
            if current is not None:
                records[current] = []
        elif line.strip() and current is not None:
            records[current].append(line.strip())
    return records


def included_headers(entry, source, recorded):
    """Every header the compiler read for one compile command: from the depfile the build wrote
    (Makefiles) or Ninja's record of it, else from the compiler, asked again with -M."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    directory = entry["directory"]
    target = object_of(entry, arguments)
    if target is not None:
        if target in recorded:
            return recorded[target]
        depfile = os.path.join(directory, target + ".d")
        if os.path.exists(depfile) and os.path.getmtime(depfile) >= os.path.getmtime(source):
            with open(depfile, encoding="utf-8", errors="replace") as deps:
                return depfile_prerequisites(deps.read())
    asked = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
        elif argument in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
        elif argument not in ("-c", "-MD", "-MMD"):
            asked.append(argument)
    result = subprocess.run(asked + ["-M", "-MF", "/dev/stdout"], cwd=directory,
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"cannot read the includes of {entry['file']}: {result.stderr}")
    return depfile_prerequisites(result.stdout)


def forbidden_header(path, forbidden_dirs):
    real = os.path.realpath(path)
    return any(real.startswith(folder + os.sep) for folder in forbidden_dirs)


def forbidden_names(forbidden_dirs):
    names = set()
    for folder in forbidden_dirs:
        module = os.path.basename(folder)
        for name in os.listdir(folder):
            names.add(name)
            names.add(f"{module}/{name}")
    return names


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    root, build, closure = (os.path.realpath(a) for a in sys.argv[1:4])
    # The modules' include folders, out of their targets' lists, which hold Qt's root as well.
    given = [folder for argument in sys.argv[4:] for folder in argument.split(";")]
    forbidden_dirs = sorted({os.path.realpath(folder) for folder in given
                             if os.path.basename(folder.rstrip("/")) in ("QtWidgets", "QtPrintSupport")
                             and os.path.isdir(folder)})
    if not forbidden_dirs:
        sys.exit("no QtWidgets or QtPrintSupport include folder given")
    faults = []

    with open(closure, encoding="utf-8") as links:
        lines = links.read().splitlines()
    linked = [line for line in lines if line.split(":")[0] in TARGETS]
    if not any(line.startswith("ostrivel_engine:") for line in linked):
        sys.exit(f"{closure} lists nothing that ostrivel_engine links")
    for line in linked:
        if FORBIDDEN_LINK.search(line.partition(": ")[2].split(" -> ")[-1]):
            faults.append(f"links {line.partition(': ')[2]}")

    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
        entries = json.load(commands)
    recorded = ninja_deps(build, os.environ.get("OSTRIVEL_NINJA") or shutil.which("ninja"))
    compiled = 0
    included_by_layers = set()
    for entry in entries:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        layer = layer_of(source, root, build)
        if layer is None:
            continue
        compiled += 1
        forbidden = []
        for header in included_headers(entry, source, recorded):
            header = os.path.realpath(os.path.join(entry["directory"], header))
            included_by_layers.add(header)
            if forbidden_header(header, forbidden_dirs):
                forbidden.append(header)
        if forbidden:
            more = f" and {len(forbidden) - 1} more of theirs" if len(forbidden) > 1 else ""
            faults.append(f"{os.path.relpath(source, root)} includes {forbidden[0]}{more}")
    if compiled == 0:
        sys.exit("compile_commands.json holds no source of engine, pdf, print or exports")

    names = forbidden_names(forbidden_dirs)
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                path = os.path.realpath(os.path.join(folder, name))
                if not name.endswith(".h") or path in included_by_layers:
                    continue
                with open(path, encoding="utf-8", errors="replace") as header:
                    for number, line in enumerate(header, 1):
                        match = INCLUDE.match(line)
                        if match and match.group(1) in names:
                            faults.append(f"{os.path.relpath(path, root)}:{number} includes "
                                          f"<{match.group(1)}>")

    for fault in sorted(set(faults)):
        print(fault)
    if faults:
        print("engine, pdf, print, exports and job must use neither QtWidgets nor QtPrintSupport")
        return 1
    print(f"{compiled} sources of the layers below the window, and their links, use neither "
          "QtWidgets nor QtPrintSupport")
    return 0


if __name__ == "__main__":
    sys.exit(main())
