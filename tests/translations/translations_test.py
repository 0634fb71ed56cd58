"""The translations are complete and current: lupdate, run over the game's sources, finds nothing
new, vanished or unfinished and leaves every .ts file byte for byte as it is; every translation
keeps the placeholders of its English text and uses the glossary's words (glossary.md beside the
.ts files), as the printable rules (rules.LANGUAGE.txt in assets/) do for the symbols.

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


def glossary(folder, languages):
    """[(English, context or None, {language: word})] of the checked rows of glossary.md."""
    rows, header = [], None
    for line in open(os.path.join(folder, "glossary.md"), encoding="utf-8"):
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if not line.startswith("|") or set(line.strip()) <= set("|-"):
            continue
        if header is None:
            header = cells
            continue
        row = dict(zip(header, cells))
        if row["checked"] == "yes":
            rows.append((row["English"], row["where"] or None, {language: row[language] for language in languages}))
    return rows


def holds(text, term):
    """Whether text holds the term as a whole word: in its capitals, or in any case when it is lower case."""
    flags = re.IGNORECASE if term.islower() else 0
    return re.search(r"(?<!\w)%s(?!\w)" % re.escape(term), text, flags) is not None


def term_for(terms, english, where):
    """The glossary's row for a term in a context: the context's own row, else the general one."""
    rows = [row for row in terms if row[0] == english and row[1] in (where, None)]
    return max(rows, key=lambda row: row[1] is not None)


def glossary_problems(name, language, context, source, translation, terms):
    problems = []
    for english in sorted({row[0] for row in terms}):
        if not holds(source, english):
            continue
        word = term_for(terms, english, context)[2][language]
        if word.lower() not in translation.lower():
            problems.append("%s: %s: %r has %r but not %r: %r" % (name, context, source, english, word, translation))
    return problems


def rules_problems(folder, languages, terms):
    problems = []
    for language in languages:
        path = os.path.join(folder, os.pardir, "assets", "rules.%s.txt" % language)
        rules = open(path, encoding="utf-8").read()
        for english, where, words in terms:
            if english.isupper() and where is None:
                if not holds(rules, words[language]):
                    problems.append("%s: never names %s %r" % (os.path.basename(path), english, words[language]))
                if english != words[language] and holds(rules, english):
                    problems.append("%s: names %s in English" % (os.path.basename(path), english))
    return problems


def main():
    lupdate, folder, languages, options, sources = sys.argv[1:6]
    languages, options, sources = languages.split(";"), options.split(";"), sources.split(";")
    terms = glossary(folder, languages)
    problems = rules_problems(folder, languages, terms)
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
                    else:
                        problems += glossary_problems(name, language, where, source, translation.text, terms)
    for problem in problems:
        print(problem)
    print("%d languages checked, %d problems" % (len(languages), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
