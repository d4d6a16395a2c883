#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/<name>/corpus/).

The targets read their inputs through libFuzzer's FuzzedDataProvider, which
takes byte strings from the front of an input and numbers and choices from
its back; each seed is built that way: payload in front, the choices behind
it in reverse order of use.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, target, 'corpus')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


class Seed:
    def __init__(self):
        self.front = bytearray()
        self.back = []          # choices in order of use

    def choice(self, value, width=1):
        self.back.extend(reversed([(value >> (8 * i)) & 0xFF for i in range(width)]))

    def in_range(self, low, high, value):
        width = 1 if high - low <= 0xFF else 2
        self.choice(value - low, width)

    def bytes(self, data):
        self.front += data

    def text(self, data):
        # ConsumeRandomLengthString: a backslash and another character end it.
        self.front += data.replace(b'\\', b'\\\\') + b'\\ '

    def build(self):
        return bytes(self.front) + bytes(reversed(self.back))


# --- INI file --------------------------------------------------------------

def ini_seed(content, set_file=b'C:\\Setups\\line 3.set', section=b'General', key=b'SetFile', value=b'x.set'):
    seed = Seed()
    seed.choice(1, 4)               # Language
    seed.choice(3, 4)               # Comport
    seed.choice(1)                  # Tooltips
    for text in (set_file, section, key, value):
        seed.choice(0)              # Windows-1252, not UTF-8
        seed.text(text)
    seed.bytes(content)
    return seed.build()


write('ini_file', 'program_crlf', ini_seed(b'[General]\r\nLanguage=0\r\nComport=3\r\nSetFile=C:\\a.set\r\nTooltips=1\r\n'))
write('ini_file', 'other_sections', ini_seed(
    b'\xef\xbb\xbf; kept\n[Other]\nKey = value\n\n[general]\nlanguage = 1 \nTooltips=7\n[Last]\nA=\xe4\xf6\xfc'))
write('ini_file', 'empty', ini_seed(b''))
write('ini_file', 'broken_lines', ini_seed(b'[General\nComport\n=5\n[ General ]\r\nComport=abc\r\r\n;Language=0', section=b'Neu', key=b'Gr\xfc\xdfe', value=b' 12 '))


# --- receive path ----------------------------------------------------------

def start(seed, model, mode, pulse=False, complete=False):
    seed.choice(model)
    seed.choice(1 if pulse else 0)
    seed.choice(1 if complete else 0)
    seed.in_range(0, 4, 0)          # DebugLevel
    seed.choice(0)                  # no log memo
    seed.in_range(-1, 3, mode)


def chunk(seed, data, parts=1):
    step = max(1, -(-len(data) // parts))
    for i in range(0, len(data), step):
        piece = data[i:i + step]
        seed.in_range(0, 8, 0)
        seed.in_range(0, 24, len(piece))
        seed.bytes(piece)


def block_reply(block):
    data = bytes((block * 8 + i) & 0xFF for i in range(8))
    total = sum(data)
    return data + bytes([total >> 8, total & 0xFF])


SLOTS = {3: 2, 4: 4, 5: 4, 1: 8, 2: 8}
STATUS_LENGTH = {2: 3, 4: 6, 8: 11}

for model in (1, 2, 3, 4, 5):
    slots = SLOTS[model]
    seed = Seed()
    start(seed, model, 1)
    chunk(seed, bytes(range(STATUS_LENGTH[slots])), parts=2)
    for block in range(37):
        chunk(seed, block_reply(block), parts=1 + block % 3)
    chunk(seed, bytes(STATUS_LENGTH[slots]))
    write('receive', 'main_cycle_model%d' % model, seed.build())

    seed = Seed()
    start(seed, model, 2, pulse=(model == 3))
    for step in range(2 * slots + 2):
        length = STATUS_LENGTH[slots] if step % 2 == 0 else slots + 8
        chunk(seed, bytes((step + i) & 0xFF for i in range(length)), parts=1 + step % 2)
    write('receive', 'channel_cycle_model%d' % model, seed.build())

# Stop, then blocking requests whose replies come in chunks from a timer.
seed = Seed()
start(seed, 4, 0)
seed.in_range(0, 8, 6)              # a blocking request
seed.choice(1)                      # polling stopped first
seed.in_range(0, 3, 0)              # block read
seed.in_range(-2, 520, 40)          # block 40 % 70 - 3 = 37
seed.in_range(0, 6, 3)
for piece in (block_reply(37)[:3], block_reply(37)[3:7], block_reply(37)[7:]):
    seed.in_range(0, 24, len(piece))
    seed.bytes(piece)
seed.in_range(0, 8, 6)
seed.choice(0)
seed.in_range(0, 3, 1)              # byte write
seed.in_range(-2, 520, 300)
seed.in_range(0, 6, 1)
seed.in_range(0, 24, 1)
seed.bytes(b'\x06')
seed.in_range(0, 8, 5)              # then the main cycle
seed.in_range(-1, 3, 1)
seed.in_range(0, 8, 4)              # a tick
chunk(seed, bytes(6))
write('receive', 'blocking_requests', seed.build())

# A time-out: ticks without an answer, then Retry.
seed = Seed()
start(seed, 2, 1)
for _ in range(35):
    seed.in_range(0, 8, 4)
chunk(seed, bytes(11))
write('receive', 'timeout_retry', seed.build())

# A status reply that comes over the line in two writes.
seed = Seed()
start(seed, 1, 1, complete=True)
for piece in (bytes(range(5)), bytes(range(5, 11))):
    seed.in_range(0, 8, 8)
    seed.in_range(0, 24, len(piece))
    seed.bytes(piece)
seed.in_range(0, 8, 7)
write('receive', 'over_the_line', seed.build())


# --- setup files -----------------------------------------------------------

def setup_file_text(values, channels=4, designation=b'NVX-4000'):
    lines = [b'[Header]', b'Format=3', b'Channels=%d' % channels, b'Type=' + designation, b'Version=V003', b'',
             b'[Data]']
    lines += [b'Val%d=%d' % (k, v) for k, v in enumerate(values)]
    return b'\r\n'.join(lines) + b'\r\n'


def setup_area():
    area = []
    for setup in range(8):
        for channel in range(8):
            area += [channel & 0x07 | (0x08 if setup % 2 else 0), 50 + 10 * setup, 0]
        area.append(setup & 0x0F)
    return area + [0x09, 4, 0, 0, 0, 0, 0, 0]


def setup_seed(auto_levels, manual_levels, round_trip, tail):
    seed = Seed()
    seed.in_range(0, 8, auto_levels)
    seed.in_range(0, 4, manual_levels)
    seed.choice(1 if round_trip else 0)
    tail(seed)
    return seed.build()


write('setup_file', 'saved_file', setup_seed(6, 2, False, lambda seed: seed.bytes(setup_file_text(setup_area()))))
write('setup_file', 'lower_case_reordered', setup_seed(4, 4, False, lambda seed: seed.bytes(
    b'[data]\nval200=11\nVAL0=999\nval1=-4\n[HEADER]\nchannels=8\nformat=3\n')))
write('setup_file', 'wrong_format', setup_seed(8, 4, False, lambda seed: seed.bytes(
    setup_file_text(setup_area()).replace(b'Format=3', b'Format=2'))))


def round_trip(seed, channels, designation, area):
    seed.in_range(0, 9, channels)
    seed.text(designation)
    seed.bytes(bytes(area))


write('setup_file', 'round_trip', setup_seed(6, 2, True, lambda seed: round_trip(seed, 6, b'NVX-6000 \x01', setup_area())))
write('setup_file', 'round_trip_wrong_count', setup_seed(0, 0, True, lambda seed: round_trip(seed, 5, b'', [255] * 208)))
