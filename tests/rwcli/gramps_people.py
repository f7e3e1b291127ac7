#!/usr/bin/env python3
"""The people of GEDCOM files as Gramps reads them, compared with Gramps' reading of an original.

usage: gramps_people.py [--allow=N] ORIGINAL.ged EXPORT.ged [EXPORT.ged ...]

Gramps imports each file on its own (under a home folder of its own, several at a time) and
writes its Gramps XML; per person, by identifier, the script compares name, sex, births, deaths,
the places of the person's events, parents (with the child's relations to them), spouses,
children, notes, citations (source title and page; the person's, its names' and its events')
and media (file and title). Gramps' notes on the lines it could not import are left out, and
the titles it makes up for sources without one count as one. For each export it prints one line 'EXPORT: D of N people differ'
and then up to twenty differences, 'ID FIELD: ORIGINAL != EXPORT'. Exit status 0 when no export
has more than N people that differ (0 unless given), 1 when one has, 2 when Gramps failed."""
import collections
import concurrent.futures
import gzip
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SHOWN = 20
UNTITLED = re.compile(r'^(@[^@]*@|No title - ID .*)$')
QUOTED = re.compile(r'"[^"]*"')
GRAMPS_IMPORT_NOTE = 'Records not imported into '


def local(tag):
    return tag.rsplit('}', 1)[-1]


def children(element, name):
    return [c for c in element if local(c.tag) == name]


def child(element, name):
    found = children(element, name)
    return found[0] if found else None


def text_of(element, name):
    found = child(element, name)
    return (found.text or '') if found is not None else ''


def gramps_xml(path, work):
    """Runs Gramps on one file; returns the root of the XML it wrote."""
    home = tempfile.mkdtemp(dir=work)
    out = os.path.join(home, 'out.gramps')
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
               XDG_DATA_HOME=os.path.join(home, '.local', 'share'),
               XDG_CACHE_HOME=os.path.join(home, '.cache'), LANG='C.UTF-8', LC_ALL='C.UTF-8')
    run = subprocess.run(['gramps', '-y', '-i', path, '-e', out], env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
    if run.returncode != 0 or not os.path.exists(out):
        raise RuntimeError(f'gramps failed on {path}: ' +
                           run.stdout.decode('utf-8', 'replace')[-2000:])
    with gzip.open(out) as f:
        return ET.parse(f).getroot()


class Database:
    """The handles of one Gramps XML file, and the people summed up from them."""

    def __init__(self, root):
        self.by_handle = {}
        for section in root:
            for record in section:
                handle = record.get('handle')
                if handle:
                    self.by_handle[handle] = record
        self.people = {}
        for section in children(root, 'people'):
            for person in children(section, 'person'):
                self.people[person.get('id')] = self.person(person)

    def get(self, handle):
        return self.by_handle.get(handle)

    def ident(self, handle):
        record = self.get(handle)
        return record.get('id') if record is not None else None

    def place(self, handle):
        names = []
        seen = set()
        while handle and handle not in seen:
            seen.add(handle)
            place = self.get(handle)
            if place is None:
                break
            name = child(place, 'pname')
            names.append(name.get('value') if name is not None else text_of(place, 'ptitle'))
            parent = child(place, 'placeref')
            handle = parent.get('hlink') if parent is not None else None
        return ', '.join(names)

    @staticmethod
    def date(event):
        for kind in ('dateval', 'daterange', 'datespan', 'datestr'):
            found = child(event, kind)
            if found is not None:
                return kind + ' ' + ' '.join(f'{k}={v}' for k, v in sorted(found.attrib.items()))
        return ''

    def citation(self, handle):
        cite = self.get(handle)
        if cite is None:
            return '?'
        source = child(cite, 'sourceref')
        source = self.get(source.get('hlink')) if source is not None else None
        title = text_of(source, 'stitle') if source is not None else ''
        # Gramps names a source without a title after its identifier, in a form of its own.
        if UNTITLED.match(title):
            title = '(untitled)'
        return f'{title} | {text_of(cite, "page")}'

    def citations(self, element):
        return [self.citation(c.get('hlink')) for c in children(element, 'citationref')]

    def notes(self, element):
        out = []
        for ref in children(element, 'noteref'):
            note = self.get(ref.get('hlink'))
            text = text_of(note, 'text') if note is not None else '?'
            # Gramps' own account of the lines it could not import is no note of the file.
            if not text.startswith(GRAMPS_IMPORT_NOTE):
                out.append(text)
        return out

    def event(self, ref):
        event = self.get(ref.get('hlink'))
        if event is None:
            return None
        place = child(event, 'place')
        return {'type': text_of(event, 'type'), 'role': ref.get('role', 'Primary'),
                'date': self.date(event), 'description': text_of(event, 'description'),
                'place': self.place(place.get('hlink')) if place is not None else '',
                'citations': self.citations(event)}

    @staticmethod
    def name(name):
        # The nickname is left aside: a quoted nickname in a file's NAME line becomes a NICK
        # line of its own in an export, which Gramps reads where it read it as part of the
        # given name before.
        surnames = ' '.join(' '.join(filter(None, (s.get('prefix', ''), s.text or '',
                                                   s.get('connector', ''))))
                            for s in children(name, 'surname'))
        first = ' '.join(QUOTED.sub(' ', text_of(name, 'first')).split())
        parts = [text_of(name, 'title'), first, surnames, text_of(name, 'suffix')]
        return ' / '.join(parts)

    def family_parents(self, family, person_handle):
        relations = [(c.get('frel', 'Birth'), c.get('mrel', 'Birth'))
                     for c in children(family, 'childref') if c.get('hlink') == person_handle]
        father = child(family, 'father')
        mother = child(family, 'mother')
        return (f'{self.ident(father.get("hlink")) if father is not None else "-"} '
                f'{self.ident(mother.get("hlink")) if mother is not None else "-"} '
                f'{relations}')

    def person(self, person):
        handle = person.get('handle')
        names = children(person, 'name')
        events = [e for e in (self.event(r) for r in children(person, 'eventref')) if e]
        own = [e for e in events if e['role'] == 'Primary']

        def of_type(kind):
            return sorted(f'{e["date"]} @ {e["place"]}' for e in own if e['type'] == kind)

        parents, spouses, kids = [], [], []
        for ref in children(person, 'childof'):
            family = self.get(ref.get('hlink'))
            if family is not None:
                parents.append(self.family_parents(family, handle))
        for ref in children(person, 'parentin'):
            family = self.get(ref.get('hlink'))
            if family is None:
                continue
            for role in ('father', 'mother'):
                partner = child(family, role)
                if partner is not None and partner.get('hlink') != handle:
                    spouses.append(self.ident(partner.get('hlink')))
            kids.append(' '.join(self.ident(c.get('hlink')) or '?'
                                 for c in children(family, 'childref')))
        citations = self.citations(person)
        for name in names:
            citations += self.citations(name)
        for e in own:
            citations += e['citations']
        media = []
        for ref in children(person, 'objref'):
            obj = self.get(ref.get('hlink'))
            file = child(obj, 'file') if obj is not None else None
            media.append(f'{file.get("src")} | {file.get("description", "")}'
                         if file is not None else '?')
        return collections.OrderedDict([
            ('name', [self.name(n) for n in names]),
            ('sex', text_of(person, 'gender')),
            ('births', of_type('Birth')),
            ('deaths', of_type('Death')),
            ('places', sorted(e['place'] for e in own if e['place'])),
            ('parents', parents),
            ('spouses', sorted(filter(None, spouses))),
            ('children', kids),
            ('notes', sorted(self.notes(person))),
            ('citations', sorted(citations)),
            ('media', sorted(media)),
        ])


def differences(original, export):
    out = []
    for ident, person in original.people.items():
        other = export.people.get(ident)
        if other is None:
            out.append((ident, 'person', 'present', 'missing'))
            continue
        for field, value in person.items():
            if other[field] != value:
                out.append((ident, field, value, other[field]))
    for ident in export.people.keys() - original.people.keys():
        out.append((ident, 'person', 'missing', 'present'))
    return out


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    allowed = 0
    if argv[1].startswith('--allow='):
        allowed = int(argv[1].split('=', 1)[1])
        argv = argv[:1] + argv[2:]
    files = argv[1:]
    with tempfile.TemporaryDirectory() as work:
        jobs = min(len(files), max(1, (os.cpu_count() or 2) // 2), 4)
        try:
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                roots = list(pool.map(lambda f: gramps_xml(f, work), files))
        except (RuntimeError, subprocess.TimeoutExpired) as failure:
            print(failure)
            return 2
    original = Database(roots[0])
    status = 0
    for path, root in zip(files[1:], roots[1:]):
        found = differences(original, Database(root))
        people = len({d[0] for d in found})
        fields = collections.Counter(d[1] for d in found)
        print(f'{path}: {people} of {len(original.people)} people differ' +
              (' (' + ', '.join(f'{k} {v}' for k, v in sorted(fields.items())) + ')'
               if fields else ''))
        for ident, field, a, b in found[:SHOWN]:
            print(f'  {ident} {field}: {a!r} != {b!r}')
        if people > allowed:
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv))
