"""The table of press cases shared with the GUI tests (tests/shared/press_cases.h), read from
the C++ header itself so that every runner checks the same lines."""

import re
from dataclasses import dataclass
from pathlib import Path

ADD = "Add"
REMOVE = "Remove"

# Tokens of the table's initialiser: braces, commas, string literals, Press::Add/Remove.
_TOKEN = re.compile(r'\s*(?:(?P<brace>[{},])|"(?P<string>(?:[^"\\]|\\.)*)"|Press::(?P<press>\w+))')


@dataclass(frozen=True)
class PressCase:
    name: str
    presses: tuple[str, ...]
    lines: tuple[str, ...]


def _unescape(literal: str) -> str:
    return literal.encode("latin-1", "backslashreplace").decode("unicode_escape")


class _Press(str):
    """A press name in the parsed table, told apart from the table's strings."""


def _parse_initialiser(text: str, where: str) -> list:
    """Turns the brace initialiser into nested lists of strings and presses."""
    stack: list[list] = [[]]
    previous_was_string = False
    position = 0
    while text[position:].strip():
        match = _TOKEN.match(text, position)
        if not match:
            raise ValueError(f"{where}: cannot read the press table near {text[position:position + 40]!r}")
        position = match.end()
        if match["string"] is not None:
            value = _unescape(match["string"])
            if previous_was_string:  # adjacent literals are one string, as in C++
                stack[-1][-1] += value
            else:
                stack[-1].append(value)
            previous_was_string = True
            continue
        previous_was_string = False
        if match["brace"] == "{":
            stack.append([])
        elif match["brace"] == "}":
            if len(stack) < 2:
                raise ValueError(f"{where}: unbalanced braces in the press table")
            inner = stack.pop()
            stack[-1].append(inner)
        elif match["press"] is not None:
            if match["press"] not in (ADD, REMOVE):
                raise ValueError(f"{where}: unknown press Press::{match['press']}")
            stack[-1].append(_Press(match["press"]))
    if len(stack) != 1 or len(stack[0]) != 1:
        raise ValueError(f"{where}: the press table is not one brace-enclosed list")
    return stack[0][0]


def load(header: Path) -> list[PressCase]:
    text = header.read_text(encoding="utf-8")
    found = re.search(r"PressCases\s*=\s*(\{.*\})\s*;", text, re.DOTALL)
    if not found:
        raise ValueError(f"{header}: no 'PressCases = {{...}};' table found")
    cases = []
    for entry in _parse_initialiser(found.group(1), str(header)):
        if len(entry) != 3 or not isinstance(entry[0], str):
            raise ValueError(f"{header}: a press case must be {{name, presses, lines}}, got {entry!r}")
        name, presses, lines = entry
        cases.append(
            PressCase(name, tuple(str(p) for p in presses), tuple(lines))
        )
    if not cases:
        raise ValueError(f"{header}: the press table is empty")
    return cases


class StatusLines:
    """The two status-line wordings, learnt from the table, so cases that mix presses with typing
    can say which lines they expect without spelling the wording a second time."""

    def __init__(self, cases: list[PressCase]):
        formats: dict[str, str] = {}
        for case in cases:
            count = 0
            for press, line in zip(case.presses, case.lines[1:]):
                count = count + 1 if press == ADD else max(count - 1, 0)
                wording = re.sub(rf"(?<!\d){count}(?!\d)", "{}", line, count=1)
                if formats.setdefault(press, wording) != wording:
                    raise ValueError(
                        f"press table: case {case.name} words a {press} line as {line!r}, "
                        f"other cases as {formats[press].format(count)!r}"
                    )
        missing = {ADD, REMOVE} - formats.keys()
        if missing:
            raise ValueError(f"press table: no case shows the line of {', '.join(sorted(missing))}")
        self._formats = formats

    def after(self, press: str, count: int) -> str:
        return self._formats[press].format(count)
