#!/usr/bin/env python3
"""Writes a generated 6805 program for timing whole MIRVA runs.

    gen_bench_program.py SIZE DIR [KIND]

SIZE is the address space in KB (8, 16 or 32). DIR receives BENCH.BIN and
BENCH.CFG (ReadWrite on, every fourth routine named in a JSR table, a vector
table at the top). The program looks like compiled firmware: routines of
straight code with direct and extended loads and stores, bit tests and bit
changes, forward branches and short loops, calls to other routines, indexed
reads from tables, and strings. The same SIZE and KIND always give the same
bytes.

KIND `firmware` (the default) fills the code area with short routines that
call a few of the routines just after them, so that a routine reaches a few
dozen others. KIND `deep` has 400 longer routines in 32 KB (100 in 8 KB),
each calling two or three others up to 40 routines further on and now and
then one before it (recursion), so that a routine reaches hundreds of others.
"""
import random
import sys

KB = 1024


def call_target(rng, index, deep):
    """The routine that a call of routine `index` goes to."""
    if not deep:
        return index + rng.randint(1, 11)
    if index > 0 and rng.random() < 0.1:
        return rng.randint(0, index - 1)
    return index + rng.randint(1, 40)


def routine(rng, index, address_of, table, deep=False):
    """Bytes of one routine; `address_of(k)` is the address of routine k, or
    None past the last. The call targets do not change the length."""
    count = rng.randint(6, 12) if deep else rng.randint(3, 9)
    calls = set(rng.sample(range(count), rng.randint(2, 3))) if deep else set()
    blocks = []
    for number in range(count):
        kind = rng.random()
        if deep:
            # Exactly the chosen blocks call; the others are of the other kinds.
            kind = 0.6 if number in calls else (kind * 0.55 if kind < 0.8 else kind)
        ram = rng.randint(0x80, 0xff)
        if kind < 0.25:
            block = [0xb6, ram, 0xab, rng.randint(0, 255), 0xb7, rng.randint(0x80, 0xff)]
        elif kind < 0.40:
            ext = rng.randint(0x0100, 0x01ff)
            block = [0xc6, ext >> 8, ext & 0xff, 0x4c, 0xc7, ext >> 8, ext & 0xff]
        elif kind < 0.55:
            bit = rng.randint(0, 7)
            block = [0x10 + 2 * bit + rng.randint(0, 1), ram, 0x3c, rng.randint(0x80, 0xff)]
        elif kind < 0.80:
            target = address_of(call_target(rng, index, deep))
            block = [0xcd, target >> 8, target & 0xff, 0x5f] if target else [0x4f, 0x5f, 0x4c, 0x9d]
        elif kind < 0.90:
            block = [0xae, rng.randint(0, 15), 0xd6, table >> 8, table & 0xff, 0xb7, ram]
        else:
            block = [0x9f, 0xa4, 0x0f, 0x97, 0xa1, rng.randint(0, 255)]
        blocks.append(block)
    # Branches between block starts: bit tests that skip the next block, and
    # short counted loops back to an earlier block.
    code = []
    starts = []
    for index, block in enumerate(blocks):
        starts.append(len(code))
        code += block
        if index + 2 < len(blocks) and rng.random() < 0.5:
            bit = rng.randint(0, 7)
            code += [2 * bit + rng.randint(0, 1), rng.randint(0x80, 0xff), ('to', index + 2)]
        elif index > 0 and rng.random() < 0.2:
            code += [0x5a, 0x26, ('to', index)]
    starts.append(len(code))
    resolved = []
    for position, byte in enumerate(code):
        if isinstance(byte, tuple):
            offset = starts[byte[1]] - (position + 1)
            resolved.append(offset & 0xff if -128 <= offset <= 127 else 0)
        else:
            resolved.append(byte)
    return resolved + [0x81]


def main():
    size = int(sys.argv[1]) * KB
    directory = sys.argv[2]
    deep = len(sys.argv) > 3 and sys.argv[3] == "deep"
    rng = random.Random(size)
    max_addr = min(size - 1, 0x7ffe)
    image = bytearray([0xff] * (max_addr + 1))

    code_end = max_addr + 1 - size // 8
    table = code_end
    strings = table + 0x40
    # The routines stand back to back from $0200 ($0100-$01ff holds data
    # addressed extended). A first pass with dummy targets gives the lengths.
    seed = size * 1000 + (500 if deep else 0)
    limit = 400 * size // (32 * KB) if deep else None
    starts = []
    address = 0x0200
    while limit is None or len(starts) < limit:
        body = routine(random.Random(seed + len(starts)), len(starts), lambda k: 0x0200, table, deep)
        if address + len(body) > code_end:
            break
        starts.append(address)
        address += len(body)
    for index, start in enumerate(starts):
        address_of = lambda k: starts[k] if k < len(starts) else None
        body = routine(random.Random(seed + index), index, address_of, table, deep)
        image[start:start + len(body)] = bytes(body)
    for i in range(0x40):
        image[table + i] = rng.randint(0, 255)
    text = b"MIRVA BENCH " * 20
    image[strings:strings + len(text)] = text

    # Every fourth routine is in the table (the address stack holds 301
    # entries); the others are reached through calls.
    jsr_table = strings + len(text) + 2
    entries = starts[::4]
    for index, start in enumerate(entries):
        image[jsr_table + 2 * index] = start >> 8
        image[jsr_table + 2 * index + 1] = start & 0xff
    jsr_end = jsr_table + 2 * len(entries) - 1
    vectors = max_addr + 1 - 0x10
    for i in range(8):
        image[vectors + 2 * i] = starts[i] >> 8
        image[vectors + 2 * i + 1] = starts[i] & 0xff

    with open(f"{directory}/BENCH.BIN", "wb") as out:
        out.write(image)
    config = [
        f"MaxAddr = ${max_addr:04x}",
        "InputFile = BENCH.BIN",
        "OutputFile = BENCH.OUT",
        "ReadWrite = on",
        f"InterruptTable = ${vectors:04x}-${max_addr:04x}, Vektoren",
        f"JsrTable = ${jsr_table:04x}-${jsr_end:04x}, Routinen",
        f"ByteTable = ${table:04x}-${table + 0x3f:04x}, Tabelle",
        f"String = ${strings:04x}-${strings + len(text) - 1:04x}, Texte",
        "",
    ]
    with open(f"{directory}/BENCH.CFG", "wb") as out:
        out.write("\r\n".join(config).encode("ascii"))


if __name__ == "__main__":
    main()
