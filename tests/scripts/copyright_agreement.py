#!/usr/bin/env python3
"""Checks debian/copyright (DEP-5) against the sources' SPDX lines: for every file of the
repository with an SPDX-License-Identifier comment line, the last Files paragraph whose
pattern matches it must name the same licence, and every licence named has its text.
Usage: copyright_agreement.py SOURCE_DIR"""
import fnmatch
import os
import re
import subprocess
import sys

SPDX_LINE = re.compile(r'^\s*(?:#|//|/?\*+|\.\\"|;|<!--)?\s*SPDX-License-Identifier:\s*'
                       r'([A-Za-z0-9.+-]+(?: (?:AND|OR) [A-Za-z0-9.+-]+)*)\s*(?:-->|\*/)?\s*$')


def paragraphs(text):
    blocks, fields, key = [], {}, None
    for line in text.split('\n') + ['']:
        if not line.strip():
            if fields:
                blocks.append(fields)
            fields, key = {}, None
        elif line[0] in ' \t' and key:
            fields[key] += '\n' + line.strip()
        else:
            key, _, value = line.partition(':')
            fields[key] = value.strip()
    return blocks


def source_files(root):
    try:
        out = subprocess.run(['git', '-C', root, 'ls-files', '-z'], check=True, capture_output=True).stdout
        return [f for f in out.decode().split('\0') if f]
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(('build', 'obj-', '.git'))]
            found += [os.path.relpath(os.path.join(folder, f), root) for f in files]
        return found


def main():
    root = sys.argv[1]
    blocks = paragraphs(open(os.path.join(root, 'debian', 'copyright'), encoding='utf-8').read())
    header, rest = blocks[0], blocks[1:]
    problems = []
    if not header.get('Format', '').startswith('https://www.debian.org/doc/packaging-manuals/copyright-format/1.0'):
        problems.append('the first paragraph names no DEP-5 Format')
    files = [(b['Files'].split(), b['License'].split('\n')[0].strip()) for b in rest if 'Files' in b]
    texts = {b['License'].split('\n')[0].strip() for b in rest if 'Files' not in b and 'License' in b}
    if not files or files[0][0] != ['*']:
        problems.append('the first Files paragraph is not "Files: *"')
    for _, licence in files:
        for name in re.split(r' (?:and|or|AND|OR) ', licence):
            if name not in texts:
                problems.append('no stand-alone License paragraph holds the text of ' + name)
    checked = 0
    for path in source_files(root):
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            continue
        try:
            lines = open(full, encoding='utf-8').read().split('\n')[:40]
        except (UnicodeDecodeError, OSError):
            continue
        declared = next((m.group(1) for m in map(SPDX_LINE.match, lines) if m), None)
        if declared is None:
            continue
        checked += 1
        licence = None
        for patterns, named in files:
            if any(fnmatch.fnmatchcase(path, p) for p in patterns):
                licence = named
        if licence != declared:
            problems.append('%s says %s, debian/copyright gives it %s' % (path, declared, licence))
    if checked < 10:
        problems.append('only %d files with an SPDX line were found' % checked)
    for problem in problems:
        print('FAIL:', problem, file=sys.stderr)
    if not problems:
        print('%d files with SPDX lines agree with debian/copyright' % checked)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
