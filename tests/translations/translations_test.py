"""The translations are complete and current: lupdate, run over the game's sources, finds nothing
new, vanished or unfinished and leaves every .ts file byte for byte as it is; every translation
keeps the placeholders of its English text.

usage: translations_test.py LUPDATE TS_FOLDER LANGUAGES OPTIONS SOURCES (lists separated by ;)"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def placeholders(text):
    return sorted(re.findall(r"%\d", text or ""))


def main():
    lupdate, folder, languages, options, sources = sys.argv[1:6]
    languages, options, sources = languages.split(";"), options.split(";"), sources.split(";")
    problems = []
    with tempfile.TemporaryDirectory(prefix="brinemark-ts-") as scratch:
        for language in languages:
            name = "brinemark_%s.ts" % language
            committed = os.path.join(folder, name)
            copy = os.path.join(scratch, name)
            shutil.copyfile(committed, copy)
            result = subprocess.run([lupdate] + options + sources + ["-ts", copy], capture_output=True, text=True)
            if result.returncode != 0:
                problems.append("%s: lupdate failed:\n%s%s" % (name, result.stdout, result.stderr))
                continue
            if open(copy, "rb").read() != open(committed, "rb").read():
                problems.append("%s: out of date with the sources; lupdate says:\n%s" % (name, result.stdout))
            for context in ET.parse(copy).getroot().iter("context"):
                where = context.findtext("name")
                for message in context.iter("message"):
                    source = message.findtext("source")
                    translation = message.find("translation")
                    if translation is None or translation.get("type") or not (translation.text or "").strip():
                        problems.append("%s: %s: not translated: %r" % (name, where, source))
                    elif placeholders(translation.text) != placeholders(source):
                        problems.append("%s: %s: placeholders differ: %r -> %r" % (name, where, source,
                                                                                    translation.text))
    for problem in problems:
        print(problem)
    print("%d languages checked, %d problems" % (len(languages), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
