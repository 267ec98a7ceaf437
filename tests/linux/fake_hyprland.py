#!/usr/bin/env python3
"""Stands in for Hyprland and hyprpaper, which cannot run here: answers
"j/monitors" on Hyprland's request socket with the monitors given, and records
every hyprpaper request line, answering "ok".

fake_hyprland.py SOCKET_DIR LOG MONITORS_JSON [GONE]  (prints "ready", runs until killed)
GONE names a monitor that was unplugged after the list was given: hyprpaper
answers its wallpaper request with an error.
"""
import os
import socket
import sys
import threading


def Serve(path, answer):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(8)

    def Loop():
        while True:
            connection, _ = server.accept()
            with connection:
                request = connection.recv(65536).decode("utf-8", "replace")
                connection.sendall(answer(request).encode("utf-8"))

    threading.Thread(target=Loop, daemon=True).start()


def main():
    folder, log, monitors = sys.argv[1], sys.argv[2], sys.argv[3]
    gone = sys.argv[4] if len(sys.argv) > 4 else None
    os.makedirs(folder, exist_ok=True)

    def Hyprland(request):
        return monitors if request == "j/monitors" else "unknown request"

    def Hyprpaper(request):
        with open(log, "a", encoding="utf-8") as handle:
            handle.write(request + "\n")
        if gone and request.startswith("wallpaper " + gone + ","):
            return "wallpaper failed (no such monitor)"
        return "ok"

    Serve(os.path.join(folder, ".socket.sock"), Hyprland)
    Serve(os.path.join(folder, ".hyprpaper.sock"), Hyprpaper)
    print("ready", flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    main()
