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
    not-http  greets each connection in another protocol (an SSH server's line), reads the
              request, answers that protocol's complaint, then closes
    random    answers 4 KB of random bytes, then closes; FAKE_IPP_SEED seeds them (each
              connection gets the same bytes)
    bad-status  answers valid HTTP and IPP whose status is 0x7777, which IPP does not define
    nameless  answers valid HTTP and IPP with 100 MB of printer attributes (FAKE_IPP_BODY_BYTES
              sets the size) among which no printer-name
    hold-answer  answers as nameless does, but holds each answer in the middle of its body: once
              the client has taken all that was sent, "holding the answer after N bytes" is
              appended to PORT_FILE.log, and the rest waits until the file PORT_FILE.release exists
    hold-document  the accepting queue taking jobs: Create-Job makes job 1, Send-Document is read
              whole and never answered, Cancel-Job is answered
    hold-cancel  the same, except that Cancel-Job too is read and never answered
    dribble   the accepting queue taking jobs (Create-Job, Send-Document and Cancel-Job answered),
              each answer sent in ten pieces spread over FAKE_IPP_ANSWER_SECONDS (default 1)
    hold-create-job, hold-send-document
              the same queue, accepting and printing jobs, that holds each request of the
              operation named until the test releases it: a held request is read whole, then
              "holding OPERATION job N" is appended to PORT_FILE.log, and the answer waits until
              the file PORT_FILE.release exists. Every request is logged there as it is answered
              ("Create-Job job 1", "Send-Document job 1", "Cancel-Job job 1").
FAKE_IPP_LOG, when set, names a file to which each request that hold-document, hold-cancel and
dribble get is appended as a line ("Create-Job", "Send-Document held", "Cancel-Job 1"), flushed at once."""
import fcntl
import os
import random
import struct
import sys
import termios
import threading
import time

from ipp_wire import (attribute, ipp_answer, ipp_http_answer, read_whole_request,
                      request_attributes, serve_forever)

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
        conn.sendall(ipp_http_answer(answer))


# The modes below answer in their own functions, one request after another on a connection.

IPP_OPERATIONS = {0x0002: "Print-Job", 0x0005: "Create-Job", 0x0006: "Send-Document",
                  0x0008: "Cancel-Job", 0x000B: "Get-Printer-Attributes", 0x4001: "CUPS-Get-Default",
                  0x4002: "CUPS-Get-Printers"}


def log_request(what):
    path = os.environ.get("FAKE_IPP_LOG")
    if path:
        with open(path, "a") as out:
            out.write(what + "\n")



def each_ipp_request(conn):
    """Yields (operation, request id, body) for each IPP request on the connection."""
    while True:
        request = read_request(conn)
        if not request:
            return
        _, _, body = request.partition(b"\r\n\r\n")
        if len(body) < 8:
            return
        operation, request_id = struct.unpack(">HI", body[2:8])
        yield operation, request_id, body


def serve_not_http(conn):
    """An SSH server's greeting; then, as such a server does, it waits for the client's."""
    conn.sendall(b"SSH-2.0-OpenSSH_9.2p1 Debian-2+deb12u3\r\n")
    read_request(conn)
    conn.sendall(b"Invalid SSH identification string.\r\n")


def serve_random(conn):
    read_request(conn)
    seed = int(os.environ.get("FAKE_IPP_SEED", "1"))
    conn.sendall(random.Random(seed).randbytes(4096))


def serve_bad_status(conn):
    for _, request_id, _ in each_ipp_request(conn):
        conn.sendall(ipp_http_answer(ipp_answer(request_id, 0x7777, [])))


def serve_nameless(conn, hold=False):
    """A successful answer of the size asked for whose printer group names no printer: filler
    attributes of 32000 bytes each (IPP values are at most 32767), sent without building them all.
    With `hold`, each answer stops halfway until the test releases it."""
    size = int(os.environ.get("FAKE_IPP_BODY_BYTES", str(100 * 1024 * 1024)))
    filler = attribute(0x30, b"x-filler", b"f" * 32000)
    for _, request_id, _ in each_ipp_request(conn):
        head = ipp_answer(request_id, 0, [(0x04, [])])[:-1]  # the groups, still open
        count = max(1, (size - len(head) - 1) // len(filler))
        conn.sendall(ipp_http_answer(head, len(head) + count * len(filler) + 1))
        batch = filler * 32
        for sent in range(count // 32):
            if hold and sent == count // 64:
                hold_answer(conn, len(head) + sent * len(batch))
            conn.sendall(batch)
        conn.sendall(filler * (count % 32) + b"\x03")


def hold_answer(conn, sent):
    """Says that the answer is held once the client's side has taken every byte sent (none is left
    unacknowledged in the socket's send queue), then waits for the release."""
    unsent = struct.pack("i", 0)
    while struct.unpack("i", fcntl.ioctl(conn.fileno(), termios.TIOCOUTQ, unsent))[0] > 0:
        time.sleep(0.002)
    log("holding the answer after %d bytes" % sent)
    while not os.path.exists(port_file + ".release"):
        time.sleep(0.002)


def job_answer(request_id, port, job):
    uri = b"ipp://127.0.0.1:%d/jobs/%d" % (port, job)
    return ipp_answer(request_id, 0, [(0x02, [attribute(0x21, b"job-id", struct.pack(">i", job)),
                                             attribute(0x45, b"job-uri", uri),
                                             attribute(0x23, b"job-state", struct.pack(">i", 3))])])


def serve_jobs(conn, port, hold, answer):
    """A queue that takes jobs. `hold` says which operations are read and never answered;
    `answer` sends the answer of the others."""
    for operation, request_id, body in each_ipp_request(conn):
        name = IPP_OPERATIONS.get(operation, "0x%04x" % operation)
        if operation == 0x0008:
            job = request_attributes(body).get(b"job-id", b"\0\0\0\0")
            name += " %d" % struct.unpack(">i", job)[0]
        if name.split()[0] in hold:
            log_request(name + " held")
            threading.Event().wait()
        log_request(name)
        if operation in (0x000B, 0x4001, 0x4002):
            reply = ipp_answer(request_id, 0, [(0x04, printer_attributes(port, True))])
        elif operation in (0x0005, 0x0006):
            reply = job_answer(request_id, port, 1)
        else:
            reply = ipp_answer(request_id, 0, [])  # Cancel-Job and the rest: done
        answer(conn, ipp_http_answer(reply))


def answer_at_once(conn, data):
    conn.sendall(data)


def answer_in_dribbles(conn, data):
    seconds = float(os.environ.get("FAKE_IPP_ANSWER_SECONDS", "1"))
    pieces = 10
    step = (len(data) + pieces - 1) // pieces
    for at in range(0, len(data), step):
        time.sleep(seconds / pieces)
        conn.sendall(data[at:at + step])


SELF_CONTAINED_MODES = {
    "not-http": lambda conn, port: serve_not_http(conn),
    "random": lambda conn, port: serve_random(conn),
    "bad-status": lambda conn, port: serve_bad_status(conn),
    "nameless": lambda conn, port: serve_nameless(conn),
    "hold-answer": lambda conn, port: serve_nameless(conn, hold=True),
    "hold-document": lambda conn, port: serve_jobs(conn, port, {"Send-Document"}, answer_at_once),
    "hold-cancel": lambda conn, port: serve_jobs(conn, port, {"Send-Document", "Cancel-Job"},
                                                 answer_at_once),
    "dribble": lambda conn, port: serve_jobs(conn, port, set(), answer_in_dribbles),
}


HOLDABLE = {"hold-create-job": 0x0005, "hold-send-document": 0x0006}
OPERATION_NAMES = {0x0005: "Create-Job", 0x0006: "Send-Document", 0x0008: "Cancel-Job"}
log_lock = threading.Lock()
jobs = iter(range(1, 1 << 30))


def log(line):
    with log_lock, open(port_file + ".log", "a") as out:
        out.write(line + "\n")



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
        _, body, pending = read_whole_request(conn, pending)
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
        conn.sendall(ipp_http_answer(answer))
        if name is not None:
            log("%s job %d" % (name, job))


def serve(conn, port):
    try:
        if mode in SELF_CONTAINED_MODES:
            SELF_CONTAINED_MODES[mode](conn, port)
            return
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


serve_forever(port_file, serve)
