#!/usr/bin/env python3
"""Makes a copy of a GEDCOM file as another researcher might have it, for measuring the merge.

The copy drops a tenth of the individuals, puts typing errors into some names, shifts some
dates by a year, respells some places, renumbers every record and adds new people. Beside it a
truth file lists, for every record of the copy that comes from the original, the copy's
identifier and the original's, tab-separated, with the record tag first.

    merge-perturb.py IN.ged OUT.ged TRUTH.tsv [--seed N]
    merge-perturb.py --measure TRUTH.tsv MERGE-OUTPUT.tsv

The second form reads the lines of `rwcli merge ORIGINAL COPY` and prints the precision and the
recall of its matches per record kind, over all matches and over those shown at 40 or more.
"""
import random
import re
import sys

POINTER = re.compile(r'@([^@]+)@')


def read_records(path):
    with open(path, encoding='utf-8-sig', errors='surrogateescape') as f:
        lines = f.read().splitlines()
    records, current = [], None
    for line in lines:
        if line.startswith('0 '):
            current = [line]
            records.append(current)
        elif current is not None:
            current.append(line)
    return records


def record_id(record):
    parts = record[0].split(' ')
    return parts[1][1:-1] if len(parts) > 2 and parts[1].startswith('@') else None


def record_tag(record):
    parts = record[0].split(' ')
    return parts[2] if len(parts) > 2 and parts[1].startswith('@') else parts[1]


def typo(word, rng):
    letters = [i for i, c in enumerate(word) if c.isalpha()]
    if len(letters) < 3:
        return word
    i = rng.choice(letters[1:])
    kind = rng.randrange(3)
    if kind == 0:  # a letter doubled
        return word[:i] + word[i] + word[i:]
    if kind == 1 and i + 1 < len(word):  # two letters exchanged
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    return word[:i] + word[i + 1:]  # a letter dropped


def shift_year(value, rng):
    years = list(re.finditer(r'\b(1[0-9]{3}|20[0-9]{2})\b', value))
    if not years:
        return value
    m = years[-1]
    return value[:m.start()] + str(int(m.group(1)) + rng.choice((-1, 1))) + value[m.end():]


def respell(place, rng):
    swaps = [('County', 'Co.'), ('Saint', 'St.'), ('shire', 'sh.'), (', ', ','), ('ck', 'k')]
    for a, b in swaps:
        if a in place:
            return place.replace(a, b, 1)
    words = place.split(' ')
    k = rng.randrange(len(words))
    words[k] = typo(words[k], rng)
    return ' '.join(words)


def perturb(args):
    src, out, truth = args[:3]
    seed = int(args[args.index('--seed') + 1]) if '--seed' in args else 1
    rng = random.Random(seed)
    records = read_records(src)
    indis = [r for r in records if record_tag(r) == 'INDI']
    dropped = {record_id(r) for r in rng.sample(indis, len(indis) // 10)}
    kept = [r for r in records if record_id(r) not in dropped]
    # New identifiers, in a shuffled order, for every record with one.
    ids = [record_id(r) for r in kept if record_id(r)]
    numbers = list(range(1, len(ids) + 1))
    rng.shuffle(numbers)
    new_id = {old: 'X%d' % n for old, n in zip(ids, numbers)}
    result = []
    for r in kept:
        tag = record_tag(r)
        lines = []
        for line in r:
            parts = line.split(' ', 2)
            ltag = parts[1] if len(parts) > 1 else ''
            pointers = POINTER.findall(line)
            if any(p in dropped for p in pointers) and ltag in ('HUSB', 'WIFE', 'CHIL', 'ASSO', 'ALIA'):
                continue
            line = POINTER.sub(lambda m: '@%s@' % new_id.get(m.group(1), m.group(1)), line)
            if tag == 'INDI' and len(parts) > 2:
                if ltag in ('NAME', 'GIVN', 'SURN') and rng.random() < 0.15:
                    words = parts[2].split(' ')
                    k = rng.randrange(len(words))
                    words[k] = typo(words[k], rng)
                    line = '%s %s %s' % (parts[0], ltag, ' '.join(words))
                elif ltag == 'DATE' and rng.random() < 0.2:
                    line = '%s DATE %s' % (parts[0], shift_year(parts[2], rng))
                elif ltag == 'PLAC' and rng.random() < 0.2:
                    line = '%s PLAC %s' % (parts[0], respell(parts[2], rng))
            lines.append(line)
        result.append(lines)
    # New people, one in twenty, before the trailer.
    given = ['Ada', 'Bertil', 'Clemence', 'Dorothea', 'Eduard', 'Fenna', 'Gustav', 'Hilde']
    surnames = ['Ackroyd', 'Brannigan', 'Cuthbertson', 'Dimitrov', 'Eriksdotter', 'Faulkner']
    trailer = [r for r in result if r[0].startswith('0 TRLR')]
    result = [r for r in result if not r[0].startswith('0 TRLR')]
    for n in range(len(indis) // 20):
        result.append(['0 @NEW%d@ INDI' % n,
                       '1 NAME %s /%s/' % (rng.choice(given), rng.choice(surnames)),
                       '1 SEX %s' % rng.choice('MF'),
                       '1 BIRT', '2 DATE %d' % rng.randrange(1700, 1950)])
    result += trailer or [['0 TRLR']]
    with open(out, 'w', encoding='utf-8', errors='surrogateescape', newline='\r\n') as f:
        for r in result:
            f.write('\n'.join(r) + '\n')
    with open(truth, 'w', encoding='utf-8') as f:
        for r in kept:
            old = record_id(r)
            if old:
                f.write('%s\t%s\t%s\n' % (record_tag(r), new_id[old], old))


def measure(args):
    truth_path, output_path = args
    truth = {}
    with open(truth_path, encoding='utf-8') as f:
        for line in f:
            tag, new, old = line.rstrip('\n').split('\t')
            truth[(tag, new)] = old
    stats = {}
    with open(output_path, encoding='utf-8') as f:
        for line in f:
            tag, incoming, project, score = line.rstrip('\n').split('\t')
            s = stats.setdefault(tag, {'true': 0, 'found': 0, 'right': 0, 'found40': 0, 'right40': 0})
            expected = truth.get((tag, incoming))
            s['true'] += expected is not None
            if project != '-':
                s['found'] += 1
                s['right'] += project == expected
                if int(score) >= 40:
                    s['found40'] += 1
                    s['right40'] += project == expected
    for tag, s in sorted(stats.items()):
        def ratio(a, b):
            return '%.3f' % (a / b) if b else '-'
        print('%s\tpairs %d\tmatched %d\tprecision %s\trecall %s\tat 40+: precision %s\trecall %s'
              % (tag, s['true'], s['found'], ratio(s['right'], s['found']), ratio(s['right'], s['true']),
                 ratio(s['right40'], s['found40']), ratio(s['right40'], s['true'])))


if __name__ == '__main__':
    if len(sys.argv) > 1 and sys.argv[1] == '--measure':
        measure(sys.argv[2:])
    elif len(sys.argv) >= 4:
        perturb(sys.argv[1:])
    else:
        sys.exit(__doc__)
