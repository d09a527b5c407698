#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A tiny IPP printer that is no CUPS, on a free port of 127.0.0.1, for tests of a queue's sheet.

Usage: ipp-sheet-server.py PREFERRED PORT_FILE
Writes its port to PORT_FILE once it listens, then answers until it is killed: its one queue,
"sheets", prints on A4 with margins of 5 mm on the left, 15 mm at the top, 10 mm on the right and
20 mm at the bottom, and turns landscape pages as PREFERRED says (IPP's
landscape-orientation-requested-preferred: 4 or 5; "none" leaves the attribute out). It has no
PPD: a request for one is not found."""
import struct
import sys

from ipp_wire import (attribute, integer, ipp_answer, ipp_http_answer, read_whole_request,
                      serve_forever)

QUEUE = b"sheets"
preferred, port_file = sys.argv[1], sys.argv[2]




def collection(name, members):
    """A collection value: (member name, value bytes) pairs, a value being its own encoding."""
    out = attribute(0x34, name, b"")
    for member, value in members:
        out += attribute(0x4A, b"", member) + value
    return out + attribute(0x37, b"", b"")


def a4_with_margins():
    size = collection(b"", [(b"x-dimension", integer(0x21, b"", 21000)),
                            (b"y-dimension", integer(0x21, b"", 29700))])
    return [(b"media-size", size),
            (b"media-left-margin", integer(0x21, b"", 500)),
            (b"media-top-margin", integer(0x21, b"", 1500)),
            (b"media-right-margin", integer(0x21, b"", 1000)),
            (b"media-bottom-margin", integer(0x21, b"", 2000))]


def printer_attributes(port):
    uri = b"ipp://127.0.0.1:%d/printers/%s" % (port, QUEUE)
    out = [
        attribute(0x42, b"printer-name", QUEUE),
        attribute(0x45, b"printer-uri-supported", uri),
        integer(0x23, b"printer-state", 3),
        attribute(0x22, b"printer-is-accepting-jobs", b"\x01"),
        integer(0x21, b"printer-type", 0x1004),
        attribute(0x44, b"printer-state-reasons", b"none"),
        attribute(0x49, b"document-format-supported", b"application/pdf"),
        attribute(0x44, b"media-supported", b"iso_a4_210x297mm"),
        attribute(0x44, b"media-default", b"iso_a4_210x297mm"),
        attribute(0x44, b"media-ready", b"iso_a4_210x297mm"),
        collection(b"media-col-database", a4_with_margins()),
        collection(b"media-col-default", a4_with_margins()),
        collection(b"media-col-ready", a4_with_margins()),
        integer(0x21, b"media-left-margin-supported", 500),
        integer(0x21, b"media-top-margin-supported", 1500),
        integer(0x21, b"media-right-margin-supported", 1000),
        integer(0x21, b"media-bottom-margin-supported", 2000),
    ]
    if preferred != "none":
        out.append(integer(0x23, b"landscape-orientation-requested-preferred", int(preferred)))
    return out




def serve(conn, port):
    try:
        pending = b""
        while True:
            head, body, pending = read_whole_request(conn, pending)
            if head is None or (not head.startswith(b"GET ") and len(body) < 8):
                return
            if head.startswith(b"GET "):
                conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
                continue
            operation, request_id = struct.unpack(">HI", body[2:8])
            if operation in (0x000B, 0x4005, 0x4002):  # Get-Printer-Attributes, Get-Default, Get-Printers
                answer = ipp_answer(request_id, 0, [(0x04, printer_attributes(port))])
            else:
                answer = ipp_answer(request_id, 0x0501, [])  # server-error-operation-not-supported
            conn.sendall(ipp_http_answer(answer))
    except OSError:
        pass
    finally:
        conn.close()


serve_forever(port_file, serve)
