#!/usr/bin/env python3
"""Turns MIRVA's asm listing (Motorola syntax, as 6805 assemblers take it)
into the ASxxxx syntax of sdas6808, so that the listing can be assembled
back into an image on this machine.

The translation is purely syntactic: "$" hex becomes "0x", direct-page
operands get ASxxxx's "*", bit numbers get "#", the ">" that forces an
extended address is dropped (ASxxxx takes a plain symbol as extended), db
strings become byte lists, "LABEL: equ $XXXX" an assignment, the
index-offset symbols "oXX"/"oXXXX", which the listing uses without
defining, are defined as their values, and an instruction with a 16-bit
index offset below $100 is written as its bytes (sdas6808 would shorten it).
Labels (the automatic "lXXXX" and the user's symbols, also on a line of
their own) are left as they are: a label that the listing uses but never
defines makes the assembly fail, as it should. An operand without ">" that
is not a branch target names the direct page.

usage: as05_to_asxxxx.py LISTING OUT.ASM
"""
import re
import sys

# The opcodes of the indexed mode with a 16-bit offset. sdas6808 takes an
# offset below $100 in the 8-bit form whatever the listing forces with ">",
# so such an instruction is written as its bytes.
INDEXED_16 = {"sub": 0xd0, "cmp": 0xd1, "sbc": 0xd2, "cpx": 0xd3, "and": 0xd4,
              "bit": 0xd5, "lda": 0xd6, "sta": 0xd7, "eor": 0xd8, "adc": 0xd9,
              "ora": 0xda, "add": 0xdb, "jmp": 0xdc, "jsr": 0xdd, "ldx": 0xde,
              "stx": 0xdf}

BRANCHES = {"bra", "brn", "bhi", "bls", "bcc", "bcs", "bne", "beq", "bhcc",
            "bhcs", "bpl", "bmi", "bmc", "bms", "bil", "bih", "bsr", "bhs", "blo"}


def split_comment(line):
    quoted = False
    for i, ch in enumerate(line):
        if ch == '"':
            quoted = not quoted
        elif ch == ';' and not quoted:
            return line[:i], line[i:]
    return line, ""


def split_items(text):
    items, cur, quoted = [], "", False
    for ch in text:
        if ch == '"':
            quoted = not quoted
            cur += ch
        elif ch == ',' and not quoted:
            items.append(cur.strip())
            cur = ""
        else:
            cur += ch
    items.append(cur.strip())
    return items


# A symbol of the listing, with the offset into its block.
SYMBOL = r"[A-Za-z_][A-Za-z0-9_]*(?:\+[0-9]+)?"


def number(item):
    if item.startswith("$"):
        return "0x" + item[1:]
    if re.fullmatch(r"[0-9]+", item) or re.fullmatch(SYMBOL, item):
        return item
    raise ValueError("not a value: " + item)


def data_directive(kind, operand):
    values = []
    for item in split_items(operand):
        if kind == "db" and len(item) >= 2 and item[0] == '"' and item[-1] == '"':
            values += [str(b) for b in item[1:-1].encode("cp437")]
        else:
            values.append(number(item))
    return "." + kind + " " + ", ".join(values)


def short_indexed_16(mnemonic, operand):
    """The bytes of an instruction with a 16-bit offset below $100, else None."""
    m = re.fullmatch(r">o([0-9a-f]{4}),x", operand.strip())
    if not m or mnemonic not in INDEXED_16 or int(m.group(1), 16) > 0xff:
        return None
    return ".db 0x%02x, 0x%s, 0x%s" % (INDEXED_16[mnemonic], m.group(1)[:2], m.group(1)[2:])


def operand_text(mnemonic, operand, offsets):
    op = operand.strip()
    op = re.sub(r"#\$([0-9a-f]+)", r"#0x\1", op)
    offsets.update(re.findall(r"(?<![A-Za-z0-9_])(o(?:[0-9a-f]{4}|[0-9a-f]{2}))(?![A-Za-z0-9_])", op))
    if op.startswith(">"):
        return op[1:]
    if mnemonic in ("brset", "brclr", "bset", "bclr"):
        parts = op.split(",")
        parts[0] = "#" + parts[0]
        parts[1] = "*" + parts[1]
        op = ",".join(parts)
    elif mnemonic not in BRANCHES and re.fullmatch(SYMBOL + r"(,x)?", op):
        op = "*" + op
    return op


def convert(lines):
    body = []
    offsets = set()
    for raw in lines:
        code, _ = split_comment(raw.rstrip("\r\n"))
        if not code.strip():
            continue
        label = ""
        m = re.match(r"^([A-Za-z_][A-Za-z0-9_]*):(.*)$", code)
        if m:
            label, code = m.group(1) + ":", m.group(2)
        words = code.strip().split(None, 1)
        if not words:
            body.append(label)
            continue
        mnemonic = words[0].lower()
        operand = words[1] if len(words) > 1 else ""
        if mnemonic == "noopt":
            text = ""
        elif mnemonic == "equ":
            body.append(label[:-1] + " = " + number(operand.strip()))
            continue
        elif mnemonic == "org":
            text = ".org " + number(operand.strip())
        elif mnemonic in ("db", "dw"):
            text = data_directive(mnemonic, operand)
        elif bytes_text := short_indexed_16(mnemonic, operand):
            text = bytes_text
        else:
            text = mnemonic + (" " + operand_text(mnemonic, operand, offsets) if operand else "")
        body.append((label + " " + text).rstrip())
    defs = ["%s = 0x%s" % (name, name[1:]) for name in sorted(offsets)]
    return [".area LISTING (ABS)"] + defs + body


def main():
    with open(sys.argv[1], encoding="cp437", newline="") as f:
        lines = f.read().split("\r\n")
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(convert(lines)) + "\n")


if __name__ == "__main__":
    main()
