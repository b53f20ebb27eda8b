#!/usr/bin/env python3
"""Writes a raw image as Motorola S-records or Intel HEX, for the loader tests.

usage: image_to_records.py srec|ihex IMAGE OUTPUT [--origin N] [--skip FROM-TO]...

The image's first byte goes to the origin address (default 0). Bytes in a
skipped range (hex addresses, inclusive) get no record. S-records come with a
header, a count and a start record and LF line ends; Intel HEX with an
extended linear address record and the end record and CR LF line ends.
"""
import argparse

PER_RECORD = 16


def chunks(image, origin, skips):
    """(address, bytes) runs of at most PER_RECORD bytes outside the skips."""
    run_start, run = None, bytearray()
    for offset, byte in enumerate(image):
        address = origin + offset
        if any(lo <= address <= hi for lo, hi in skips):
            if run:
                yield run_start, bytes(run)
            run_start, run = None, bytearray()
            continue
        if run_start is None:
            run_start = address
        run.append(byte)
        if len(run) == PER_RECORD:
            yield run_start, bytes(run)
            run_start, run = None, bytearray()
    if run:
        yield run_start, bytes(run)


def s_record(kind, address, data):
    body = bytes([len(data) + 3]) + address.to_bytes(2, "big") + data
    checksum = 0xFF - (sum(body) & 0xFF)
    return "S%d%s%02X" % (kind, body.hex().upper(), checksum)


def intel_record(kind, offset, data):
    body = bytes([len(data)]) + offset.to_bytes(2, "big") + bytes([kind]) + data
    checksum = (-sum(body)) & 0xFF
    return ":%s%02X" % (body.hex().upper(), checksum)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("format", choices=["srec", "ihex"])
    parser.add_argument("image")
    parser.add_argument("output")
    parser.add_argument("--origin", type=lambda t: int(t, 0), default=0)
    parser.add_argument("--skip", action="append", default=[])
    args = parser.parse_args()
    skips = [tuple(int(part, 16) for part in text.split("-")) for text in args.skip]
    image = open(args.image, "rb").read()
    data = list(chunks(image, args.origin, skips))
    if args.format == "srec":
        lines = [s_record(0, 0, b"test")]
        lines += [s_record(1, address, run) for address, run in data]
        lines.append(s_record(5, len(data), b""))
        lines.append(s_record(9, args.origin, b""))
        ending = "\n"
    else:
        lines = [intel_record(4, 0, b"\x00\x00")]
        lines += [intel_record(0, address, run) for address, run in data]
        lines.append(intel_record(1, 0, b""))
        ending = "\r\n"
    with open(args.output, "w", newline="") as out:
        out.write("".join(line + ending for line in lines))


if __name__ == "__main__":
    main()
