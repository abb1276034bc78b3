#!/usr/bin/env python3
"""The share of held-out calls for which each resolver found the file's own DXCC entity, by
form of call (see holdout.py), as a table.

  score.py calls.tsv NAME=ANSWERS [NAME=ANSWERS ...]

calls.tsv is holdout.py's; each ANSWERS file has one DXCC number a line, in the order of the
calls (0 or anything else that is not the file's number counts as not found).
"""
import collections
import sys

FORMS = ['one letter', 'several letters', 'digit', 'other']


def main():
    calls = [line.rstrip('\n').split('\t') for line in open(sys.argv[1])]
    totals = collections.Counter(form for _, _, form in calls)
    rows = []
    for arg in sys.argv[2:]:
        name, path = arg.split('=', 1)
        answers = [line.strip() for line in open(path)]
        if len(answers) != len(calls):
            sys.exit(f'{path}: {len(answers)} answers for {len(calls)} calls')
        right = collections.Counter(form for (_, number, form), got in zip(calls, answers)
                                    if got == number)
        rows.append((name, right))
    width = max(len(name) for name, _ in rows)
    print(f"{'':{width}}  " + '  '.join(f'{f:>15}' for f in FORMS + ['all']))
    print(f"{'calls':{width}}  " + '  '.join(f'{totals[f]:>15}' for f in FORMS) +
          f'  {sum(totals.values()):>15}')
    for name, right in rows:
        cells = [f'{100 * right[f] / totals[f]:>14.1f}%' if totals[f] else f"{'-':>15}" for f in FORMS]
        cells.append(f'{100 * sum(right.values()) / sum(totals.values()):>14.1f}%')
        print(f'{name:{width}}  ' + '  '.join(cells))


if __name__ == '__main__':
    main()
