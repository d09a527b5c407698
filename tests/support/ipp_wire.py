# SPDX-License-Identifier: GPL-3.0-or-later
"""IPP over HTTP as the tests' small print servers speak it: attributes and answers encoded,
requests read whole and their operation attributes decoded."""
import os
import socket
import struct
import threading


def attribute(tag, name, value):
    return struct.pack(">BH", tag, len(name)) + name + struct.pack(">H", len(value)) + value


def integer(tag, name, value):
    return attribute(tag, name, struct.pack(">i", value))


def ipp_answer(request_id, status, groups):
    out = struct.pack(">BBHI", 2, 0, status, request_id)
    out += b"\x01" + attribute(0x47, b"attributes-charset", b"utf-8")
    out += attribute(0x48, b"attributes-natural-language", b"en")
    for tag, attributes in groups:
        out += bytes([tag])
        for attr in attributes:
            out += attr
    return out + b"\x03"


def ipp_http_answer(answer, length=None):
    return (b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
            b"Content-Length: %d\r\n\r\n" % (len(answer) if length is None else length)) + answer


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


def read_whole_request(conn, pending):
    """One request, its head and whole body, without a deadline: the client is a local run that may
    be slow, never one that gives up. Says "100 Continue" to a client that waits for it. Returns
    (head, body, what followed), or (None, None, b"") when the connection ended first."""
    data = pending
    while b"\r\n\r\n" not in data:
        got = conn.recv(65536)
        if not got:
            return None, None, b""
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
                    return None, None, b""
                body += got
            size_line, _, body = body.partition(b"\r\n")
            size = int(size_line.split(b";")[0] or b"0", 16)
            while len(body) < size + 2:
                got = conn.recv(65536)
                if not got:
                    return None, None, b""
                body += got
            if size == 0:
                return head, out, body[2:]
            out += body[:size]
            body = body[size + 2:]
    length = 0
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":", 1)[1])
    while len(body) < length:
        got = conn.recv(65536)
        if not got:
            return None, None, b""
        body += got
    return head, body[:length], body[length:]


def serve_forever(port_file, serve):
    """Listens on a free port of 127.0.0.1, writes it to `port_file` whole once it listens, then
    answers each connection with serve(connection, port) on a thread of its own."""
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
