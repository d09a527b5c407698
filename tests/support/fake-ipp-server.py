#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A print server that misbehaves, on a free port of 127.0.0.1, for tests of the print hand-over.

Usage: fake-ipp-server.py MODE PORT_FILE
Writes its port to PORT_FILE once it listens, then serves every connection as MODE says until it
is killed:
    silent    reads the request and never answers
    drip      answers an HTTP status line and headers one byte every 200 ms, without end
    chunked   answers a whole IPP header, then a chunked body one byte every 200 ms, without end
    close     closes each connection at once, unread
    garbage   answers bytes that are neither HTTP nor IPP, then closes
    html      answers as a web server does, with a page of HTML
    refusing  a real (tiny) IPP server whose one queue, "listings", does not accept jobs
    accepting the same queue, accepting jobs (Create-Job then gets no answer)
    hold-create-job, hold-send-document
              the same queue, accepting and printing jobs, that holds each request of the
              operation named until the test releases it: a held request is read whole, then
              "holding OPERATION job N" is appended to PORT_FILE.log, and the answer waits until
              the file PORT_FILE.release exists. Every request is logged there as it is answered
              ("Create-Job job 1", "Send-Document job 1", "Cancel-Job job 1")."""
import os
import socket
import struct
import sys
import threading
import time

DRIP_INTERVAL = 0.2
QUEUE = b"listings"

mode, port_file = sys.argv[1], sys.argv[2]


def read_request(conn):
    """The request's head and what has come of its body (all of a small IPP request)."""
    data = b""
    conn.settimeout(2)
    try:
        while b"\r\n\r\n" not in data:
            got = conn.recv(65536)
            if not got:
                return data
            data += got
        head, _, body = data.partition(b"\r\n\r\n")
        length = 0
        for line in head.split(b"\r\n"):
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":", 1)[1])
        chunked = b"chunked" in head.lower()
        while (len(body) < length) or (chunked and not body.endswith(b"0\r\n\r\n")):
            got = conn.recv(65536)
            if not got:
                break
            body += got
        if chunked:
            body = unchunk(body)
        return head + b"\r\n\r\n" + body
    except OSError:
        return data
    finally:
        conn.settimeout(None)


def unchunk(body):
    out = b""
    while body:
        size_line, _, rest = body.partition(b"\r\n")
        size = int(size_line.split(b";")[0] or b"0", 16)
        if size == 0:
            break
        out += rest[:size]
        body = rest[size + 2:]
    return out


def drip(conn, data, forever=b""):
    """Sends `data` then `forever` over and over, one byte at a time."""
    def byte_stream():
        yield from data
        while forever:
            yield from forever
    for byte in byte_stream():
        conn.sendall(bytes([byte]))
        time.sleep(DRIP_INTERVAL)


def attribute(tag, name, value):
    return struct.pack(">BH", tag, len(name)) + name + struct.pack(">H", len(value)) + value


def ipp_answer(request_id, status, groups):
    out = struct.pack(">BBHI", 2, 0, status, request_id)
    out += b"\x01" + attribute(0x47, b"attributes-charset", b"utf-8")
    out += attribute(0x48, b"attributes-natural-language", b"en")
    for tag, attributes in groups:
        out += bytes([tag])
        for attr in attributes:
            out += attr
    return out + b"\x03"


def printer_attributes(port, accepting):
    uri = b"ipp://127.0.0.1:%d/printers/%s" % (port, QUEUE)
    return [
        attribute(0x42, b"printer-name", QUEUE),
        attribute(0x45, b"printer-uri-supported", uri),
        attribute(0x45, b"device-uri", b"file:///dev/null"),
        attribute(0x23, b"printer-state", struct.pack(">i", 3)),
        attribute(0x22, b"printer-is-accepting-jobs", b"\x01" if accepting else b"\x00"),
        attribute(0x21, b"printer-type", struct.pack(">i", 0x1004)),
        attribute(0x44, b"printer-state-reasons", b"none"),
        attribute(0x49, b"document-format-supported", b"application/pdf"),
    ]


def request_attributes(body):
    """The operation attributes of an IPP request, name to first value."""
    attributes, at, name = {}, 9, b""
    while at < len(body):
        tag = body[at]
        at += 1
        if tag <= 0x0F:
            if tag != 0x01:
                break  # only the operation group matters here
            continue
        length = struct.unpack(">H", body[at:at + 2])[0]
        name = body[at + 2:at + 2 + length] or name
        at += 2 + length
        length = struct.unpack(">H", body[at:at + 2])[0]
        attributes.setdefault(name, body[at + 2:at + 2 + length])
        at += 2 + length
    return attributes


def named_printer(body):
    """The queue a request names in its printer-name or printer-uri, else None."""
    attributes = request_attributes(body)
    for key in (b"printer-name", b"printer-uri"):
        if key in attributes:
            return attributes[key].rsplit(b"/", 1)[-1]
    return None


def serve_ipp(conn, port, accepting):
    while True:
        request = read_request(conn)
        if not request:
            return
        head, _, body = request.partition(b"\r\n\r\n")
        if len(body) < 8:
            return
        operation, request_id = struct.unpack(">HI", body[2:8])
        known = named_printer(body) in (QUEUE, None)
        if operation in (0x000B, 0x4005, 0x4002) and known:  # Get-Printer-Attributes, Get-Default, Get-Printers
            answer = ipp_answer(request_id, 0, [(0x04, printer_attributes(port, accepting))])
        elif operation in (0x000B, 0x4005):
            answer = ipp_answer(request_id, 0x0406, [])  # client-error-not-found
        elif operation == 0x0005:  # Create-Job: the run must not get this far with a refusing queue
            time.sleep(3600)
            return
        else:
            answer = ipp_answer(request_id, 0x0501, [])  # server-error-operation-not-supported
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
                     b"Content-Length: %d\r\n\r\n" % len(answer) + answer)


HOLDABLE = {"hold-create-job": 0x0005, "hold-send-document": 0x0006}
OPERATION_NAMES = {0x0005: "Create-Job", 0x0006: "Send-Document", 0x0008: "Cancel-Job"}
log_lock = threading.Lock()
jobs = iter(range(1, 1 << 30))


def log(line):
    with log_lock, open(port_file + ".log", "a") as out:
        out.write(line + "\n")


def read_whole_request(conn, pending):
    """One request, head and whole body, without a deadline: the client is a local run that may
    be slow, never one that gives up. Says "100 Continue" to a client that waits for it. Returns
    the request and what followed it, or (None, b"") when the connection ended first."""
    data = pending
    while b"\r\n\r\n" not in data:
        got = conn.recv(65536)
        if not got:
            return None, b""
        data += got
    head, _, body = data.partition(b"\r\n\r\n")
    lower = head.lower()
    if b"expect: 100-continue" in lower:
        conn.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
    if b"chunked" in lower:
        out = b""
        while True:
            while b"\r\n" not in body:
                got = conn.recv(65536)
                if not got:
                    return None, b""
                body += got
            size_line, _, body = body.partition(b"\r\n")
            size = int(size_line.split(b";")[0] or b"0", 16)
            while len(body) < size + 2:
                got = conn.recv(65536)
                if not got:
                    return None, b""
                body += got
            if size == 0:
                return out, body[2:]
            out += body[:size]
            body = body[size + 2:]
    length = 0
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":", 1)[1])
    while len(body) < length:
        got = conn.recv(65536)
        if not got:
            return None, b""
        body += got
    return body[:length], body[length:]


def job_attributes(port, job):
    uri = b"ipp://127.0.0.1:%d/jobs/%d" % (port, job)
    return [
        attribute(0x21, b"job-id", struct.pack(">i", job)),
        attribute(0x45, b"job-uri", uri),
        attribute(0x23, b"job-state", struct.pack(">i", 3)),
    ]


def serve_holding(conn, port, held):
    pending = b""
    while True:
        body, pending = read_whole_request(conn, pending)
        if body is None or len(body) < 8:
            return
        operation, request_id = struct.unpack(">HI", body[2:8])
        attributes = request_attributes(body)
        job = 0
        if b"job-id" in attributes:
            job = struct.unpack(">i", attributes[b"job-id"])[0]
        elif attributes.get(b"job-uri", b"").rsplit(b"/", 1)[-1].isdigit():
            job = int(attributes[b"job-uri"].rsplit(b"/", 1)[-1])
        if operation == 0x0005:
            job = next(jobs)
        name = OPERATION_NAMES.get(operation)
        if operation == held:
            log("holding %s job %d" % (name, job))
            while not os.path.exists(port_file + ".release"):
                time.sleep(0.002)
        if operation in (0x000B, 0x4005, 0x4002):
            answer = ipp_answer(request_id, 0, [(0x04, printer_attributes(port, True))])
        elif name is not None:
            answer = ipp_answer(request_id, 0, [(0x02, job_attributes(port, job))])
        else:
            answer = ipp_answer(request_id, 0x0501, [])
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
                     b"Content-Length: %d\r\n\r\n" % len(answer) + answer)
        if name is not None:
            log("%s job %d" % (name, job))


def serve(conn, port):
    try:
        if mode in HOLDABLE:
            serve_holding(conn, port, HOLDABLE[mode])
            return
        if mode == "close":
            conn.close()
            return
        if mode in ("refusing", "accepting"):
            serve_ipp(conn, port, mode == "accepting")
            return
        read_request(conn)
        if mode == "silent":
            while conn.recv(65536):
                pass
        elif mode == "drip":
            drip(conn, b"HTTP/1.1 200 OK\r\n", b"X-Drip: a\r\n")
        elif mode == "chunked":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
                         b"Transfer-Encoding: chunked\r\n\r\n")
            drip(conn, b"", b"1\r\n\x00\r\n")
        elif mode == "html":
            page = b"<html><body>It works!</body></html>"
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                         b"Content-Length: %d\r\n\r\n" % len(page) + page)
        elif mode == "garbage":
            conn.sendall(b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 not a print server\r\n\r\n")
    except OSError:
        pass
    finally:
        conn.close()


listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(16)
port = listener.getsockname()[1]
with open(port_file + ".part", "w") as out:
    out.write(str(port))
os.rename(port_file + ".part", port_file)
while True:
    client, _ = listener.accept()
    threading.Thread(target=serve, args=(client, port), daemon=True).start()
