#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every tessela-batch and tessela-demo command of the README as it is written.

Each ```sh block of README.md is read; its backslash-continued lines are joined, and every command
that calls tessela-batch or tessela-demo runs in one scratch folder, in the README's order (a
later command may read what an earlier one wrote). Other commands of those blocks (the window
program, a browser, ctest) are listed and left alone. The README's paths are rewritten:

- build/<preset>/apps/<program>/<program> becomes the program of the build under test;
- a folder under /tmp/ becomes a folder of the same name in the scratch folder, and every other
  relative path (demo, historico, out, pacote ...) lands in the scratch folder by itself;
- a folder an exercise is read from (--ini, --config) that no earlier README command creates is
  generated once, before the first command, as run.sh generates the demo: tessela-demo --year
  2024 --size S;
- tessela-demo's --size M or L becomes S (the same flags otherwise): the commands' meaning does
  not depend on the exercise's size, and the test stays short.

A command is expected to end with exit status 0 and to write (afresh: they are removed first)
the files its comment names ("# out/restos_registro.pdf", "# out/BAL_SITUACAO.pdf, .json": a
bare extension names the previous file with that extension). A command meant to show a refusal
carries, in its own comment or on a comment line right above it, the marker

    # recusa: saída 1, "A entidade 9 não existe neste exercício."

and is then expected to end with that exit status and to print that text (standard output or
error). Any other comment line (a sample of what a command prints) is not checked.

Usage: readme_commands.py --readme README.md --batch PATH --demo PATH
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAMS = ("tessela-batch", "tessela-demo")
REFUSAL = re.compile(r'recusa:\s*saída\s+(\d+)\s*(?:,\s*"([^"]*)")?')
FILE_EXTENSIONS = ("pdf", "csv", "json", "html", "txt", "xml", "png", "rtf")
FILE = re.compile(r"^(?:[\w.-]+/)*[\w-][\w.-]*\.(?:%s)$" % "|".join(FILE_EXTENSIONS))
BARE_EXTENSION = re.compile(r"^\.(%s)$" % "|".join(FILE_EXTENSIONS))
COMMAND_TIMEOUT_S = 600


class Command:
    def __init__(self, line, text, comment, refusal):
        self.line = line  # the README's line where the command begins
        self.text = text
        self.comment = comment
        self.argv = shlex.split(text)
        self.refusal = refusal  # (status, message or None), or None when it should succeed

    @property
    def program(self):
        return os.path.basename(self.argv[0]) if self.argv else ""


def split_comment(line):
    """The command and its comment: the first # outside quotes that begins a word."""
    quote = None
    for i, c in enumerate(line):
        if quote:
            if c == quote:
                quote = None
        elif c in "'\"":
            quote = c
        elif c == "#" and (i == 0 or line[i - 1].isspace()):
            return line[:i].strip(), line[i + 1 :].strip()
    return line.strip(), ""


def refusal_in(comment):
    match = REFUSAL.search(comment)
    if not match:
        return None
    return int(match.group(1)), match.group(2)


def sh_blocks(readme):
    """Every ```sh block as a list of (line number, logical line), continuations joined."""
    blocks, block, pending, start = [], None, "", 0
    with open(readme, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if block is None:
                if line.strip() == "```sh":
                    block = []
                continue
            if line.strip() == "```":
                if pending:
                    block.append((start, pending))
                    pending = ""
                blocks.append(block)
                block = None
                continue
            if not pending:
                start = number
            if line.rstrip().endswith("\\") and not split_comment(line)[1]:
                pending += line.strip()[:-1].strip() + " "
                continue
            block.append((start, pending + line.strip()))
            pending = ""
    if block is not None:
        sys.exit("README.md: a ```sh block is not closed")
    return blocks


def commands_of(block):
    commands, marker = [], None
    for number, line in block:
        text, comment = split_comment(line)
        if not text:
            marker = refusal_in(comment) or marker
            continue
        commands.append(Command(number, text, comment, refusal_in(comment) or marker))
        marker = None
    return commands


def expected_files(comment):
    comment = REFUSAL.sub("", comment)
    files = []
    for word in re.split(r"[\s,;]+", comment):
        word = word.rstrip(".:)").lstrip("(")
        if FILE.match(word):
            files.append(word)
        elif files and BARE_EXTENSION.match(word):
            files.append(os.path.splitext(files[-1])[0] + word)
    return files


def option_values(argv, option):
    return [argv[i + 1] for i, a in enumerate(argv[:-1]) if a == option]


def rewrite(command, programs, scratch):
    argv = [programs[command.program]]
    for arg in command.argv[1:]:
        argv.append(local_path(arg, scratch))
    if command.program == "tessela-demo":
        for i, arg in enumerate(argv[:-1]):
            if arg == "--size" and argv[i + 1] in ("M", "L"):
                argv[i + 1] = "S"
    return argv


def local_path(path, scratch):
    if path.startswith("/tmp/"):
        return os.path.join(scratch, path[len("/tmp/") :])
    return path


def run(argv, scratch, env):
    started = time.monotonic()
    try:
        done = subprocess.run(argv, cwd=scratch, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=COMMAND_TIMEOUT_S)
        status, output = done.returncode, done.stdout.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as expired:
        status = None
        output = (expired.stdout or b"").decode("utf-8", "replace")
        output += "\n(stopped after %d s)" % COMMAND_TIMEOUT_S
    return status, output, time.monotonic() - started


def check(command, status, output, scratch):
    """What is wrong with a command's outcome, as a list of sentences (empty when all is well)."""
    faults = []
    want_status, want_text = command.refusal if command.refusal else (0, None)
    if status != want_status:
        faults.append("exit status %s, expected %d" % (status, want_status))
    if want_text and want_text not in output:
        faults.append('it does not print "%s"' % want_text)
    if not command.refusal:
        for name in expected_files(command.comment):
            path = os.path.join(scratch, local_path(name, scratch))
            if not os.path.isfile(path) or os.path.getsize(path) == 0:
                faults.append("it did not write %s" % name)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--readme", required=True)
    parser.add_argument("--batch", required=True)
    parser.add_argument("--demo", required=True)
    args = parser.parse_args()
    programs = {"tessela-batch": args.batch, "tessela-demo": args.demo}

    commands, skipped = [], []
    for block in sh_blocks(args.readme):
        block_commands = commands_of(block)
        if not any(c.program in PROGRAMS for c in block_commands):
            continue
        for c in block_commands:
            (commands if c.program in PROGRAMS else skipped).append(c)
    if not commands:
        sys.exit("README.md: no sh block calls tessela-batch or tessela-demo")
    for c in skipped:
        print("README.md:%d: not run (%s is not one of %s)" % (c.line, c.program, ", ".join(PROGRAMS)))

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    scratch = tempfile.mkdtemp(prefix="tessela-readme-")
    failures = 0
    try:
        # The exercises the README reads without creating them (the demo run.sh makes).
        created, needed = set(), []
        for c in commands:
            if c.program == "tessela-demo":
                created.update(option_values(c.argv, "--dir"))
            elif c.program == "tessela-batch":
                for folder in option_values(c.argv, "--ini") + option_values(c.argv, "--config"):
                    if folder not in created and folder not in needed:
                        needed.append(folder)
        for folder in needed:
            argv = [args.demo, "--dir", local_path(folder, scratch), "--year", "2024", "--size", "S"]
            status, output, seconds = run(argv, scratch, env)
            print("demo exercise %s: %.1f s" % (folder, seconds))
            if status != 0:
                print(output)
                sys.exit("tessela-demo could not create %s (exit status %s)" % (folder, status))

        for c in commands:
            for name in expected_files(c.comment):
                path = os.path.join(scratch, local_path(name, scratch))
                if os.path.isfile(path):
                    os.remove(path)
            argv = rewrite(c, programs, scratch)
            status, output, seconds = run(argv, scratch, env)
            faults = check(c, status, output, scratch)
            print("README.md:%d: %s: %s (%.1f s)" % (c.line, "FAIL" if faults else "ok", c.text, seconds))
            if faults:
                failures += 1
                print("  ran: %s" % shlex.join(argv))
                for fault in faults:
                    print("  %s" % fault)
                print("  output:")
                lines = output.rstrip().splitlines()
                if len(lines) > 30:
                    lines = lines[:10] + ["[…]"] + lines[-20:]
                for line in lines:
                    print("    " + line)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("%d of %d README commands as written" % (len(commands) - failures, len(commands)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
