#!/usr/bin/env python3
"""A peer that answers one byte every few seconds, never finishing:
slow_peer.py SOCKET KIND READY_FILE, KIND "sway" (sway's IPC) or "dbus" (a
session bus in its authentication). Writes READY_FILE once it listens."""
import os
import socket
import sys
import threading
import time

ANSWERS = {
    "sway": b"i3-ipc" + (1000).to_bytes(4, "little") + (3).to_bytes(4, "little") + b"[" * 1000,
    "dbus": b"OK 0123456789abcdef0123456789abcdef\r\n",
}


def Trickle(connection, answer):
    connection.setblocking(False)
    try:
        for i in range(len(answer)):
            try:
                connection.recv(65536)
            except BlockingIOError:
                pass
            connection.send(answer[i:i + 1])
            time.sleep(4)
        time.sleep(3600)
    except OSError:
        pass
    finally:
        connection.close()


def main():
    path, kind, ready = sys.argv[1:4]
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(8)
    with open(ready, "w") as handle:
        handle.write("ready\n")
    while True:
        connection, _ = server.accept()
        threading.Thread(target=Trickle, args=(connection, ANSWERS[kind]), daemon=True).start()


if __name__ == "__main__":
    main()
