#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A TCP proxy in front of a print server that stops reading a client's connection once the
client has sent more than LIMIT bytes on it, as a server that stalls in the middle of a document
would; later connections are forwarded as they are until they too pass the limit.

Usage: stalling-proxy.py SERVER_PORT LIMIT PORT_FILE
Listens on a free port of 127.0.0.1, writes it to PORT_FILE, and runs until killed. Each time it
stops reading a connection it appends a line to PORT_FILE.stalled, so a test knows the client is
held in the middle of its document at that moment."""
import os
import socket
import sys
import threading

server_port, limit, port_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]


def pump(source, target, counted):
    sent = 0
    try:
        while True:
            if counted and sent > limit:
                with open(port_file + ".stalled", "a") as stalled:
                    stalled.write("stalled after %d bytes\n" % sent)
                threading.Event().wait()  # stop reading: the client's data piles up
            data = source.recv(65536)
            if not data:
                break
            target.sendall(data)
            sent += len(data)
    except OSError:
        pass
    for s in (source, target):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(16)
with open(port_file + ".part", "w") as out:
    out.write(str(listener.getsockname()[1]))
os.rename(port_file + ".part", port_file)
while True:
    client, _ = listener.accept()
    server = socket.create_connection(("127.0.0.1", server_port))
    threading.Thread(target=pump, args=(client, server, True), daemon=True).start()
    threading.Thread(target=pump, args=(server, client, False), daemon=True).start()
