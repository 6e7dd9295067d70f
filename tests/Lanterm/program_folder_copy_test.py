#!/usr/bin/env python3
"""A copy of the program folder runs on its own: every library that the
program, its desks, its engines and its platform libraries need, and that the
program folder ships, is found inside the copy by the dynamic loader, never
in the folder the copy was made from (which stays where it is)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

LINE = re.compile(r"^\s*(\S+)\s+=>\s+(.*?)(?:\s+\(0x[0-9a-f]+\))?\s*$")


def is_elf(path):
    try:
        with open(path, "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


def copy_program_folder(source, target):
    # Hard links where the file system allows (the loader judges a file by
    # the folder it is found in), a copy otherwise. Files that other tests'
    # runs add or remove meanwhile (logs) may be missed; the binaries stay.
    probe = os.path.join(os.path.dirname(target), ".probe")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    try:
        os.link(os.path.join(source, "Lanterm"), probe)
        os.unlink(probe)
        copy = os.link
    except OSError:
        copy = shutil.copy2
    try:
        shutil.copytree(source, target, symlinks=True, copy_function=copy)
    except shutil.Error:
        pass


def resolutions(binary):
    env = {k: v for k, v in os.environ.items() if not k.startswith("LD_")}
    out = subprocess.run(["ldd", binary], capture_output=True, text=True, env=env, check=False).stdout
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            yield m.group(1), m.group(2)


def inside(path, folder):
    return os.path.realpath(path).startswith(os.path.realpath(folder) + os.sep)


def main():
    source = os.path.abspath(sys.argv[1])
    if not os.path.isfile(os.path.join(source, "Lanterm")):
        print(f"no program in {source}")
        return 1
    work = tempfile.mkdtemp(prefix="copied-program-", dir=os.path.dirname(source))
    try:
        copy = os.path.join(work, "elsewhere", "bin")
        copy_program_folder(source, copy)
        binaries = []
        shipped = set()
        for folder, _, files in os.walk(copy):
            for name in files:
                path = os.path.join(folder, name)
                if not os.path.islink(path) and is_elf(path):
                    binaries.append(path)
                    shipped.add(name)
        faults = []
        for binary in sorted(binaries):
            where = os.path.relpath(binary, copy)
            for name, found in resolutions(binary):
                if found == "not found":
                    faults.append(f"{where}: {name} not found")
                elif inside(found, source):
                    faults.append(f"{where}: {name} loads from the original folder: {found}")
                elif name in shipped and not inside(found, copy):
                    faults.append(f"{where}: {name} found outside the copy: {found}")
        for f in faults:
            print(f)
        checked = [b for b in binaries if os.path.basename(b) in ("Lanterm", "libLancore.so", "libkplsim.so")]
        if len(checked) < 3:
            print("the copy lacks the program, its base library or the simulated broker")
            return 1
        print(f"{len(binaries)} binaries of the copy checked, {len(faults)} faults")
        return 1 if faults else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
