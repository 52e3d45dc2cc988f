"""What the whole-program benchmarks share: the rotating order of turns, and the table of
medians and the ratios they print at the end."""

import statistics
import sys


def turns(names: list[str], rounds: int):
    """Each round once through every name, the order rotating by one each round."""
    for round_number in range(rounds):
        shift = round_number % len(names)
        yield round_number, names[shift:] + names[:shift]


def median(values: list[float]):
    return statistics.median(values) if values else None


def print_medians(results: dict, columns: list[tuple[str, str, str]], name_title: str,
                  name_width: int, cell_width: int):
    """results: name -> key -> values; columns: (key, title, short name in the ratio line)."""
    print(f"{name_title:<{name_width}}"
          + "".join(f"{title:>{cell_width}}" for _, title, _ in columns))
    for name, figures in results.items():
        cells = []
        for key, _, _ in columns:
            values = figures[key]
            cells.append(f"{statistics.median(values):8.1f} ({min(values):.1f}-{max(values):.1f})"
                         if values else "-")
        print(f"{name:<{name_width}}" + "".join(f"{cell:>{cell_width}}" for cell in cells))


def print_ratios(results: dict, columns: list[tuple[str, str, str]], pairs: list[str],
                 tool: str) -> int:
    """One line per "A/B": each column's median of A over B. Gives 2 for a pair not measured."""
    for pair in pairs:
        one, _, other = pair.partition("/")
        if one not in results or other not in results:
            print(f"{tool}: --ratio {pair}: not among those measured", file=sys.stderr)
            return 2
        parts = []
        for key, _, short in columns:
            a, b = median(results[one][key]), median(results[other][key])
            if a is not None and b:
                parts.append(f"{short} {a / b:.2f}")
        print(f"ratio {one} / {other}: " + ", ".join(parts))
    return 0
