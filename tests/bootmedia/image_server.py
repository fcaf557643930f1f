#!/usr/bin/env python3
"""A stand-in for the recovery image server, over HTTPS on localhost.

    image_server.py CERT KEY ROOT PORTFILE

Serves ROOT/files/... for HEAD (Content-Length only) and GET. A GET with a "Range:
Bytes=A-B" header (any case) gets a 206 with Content-Range. Behaviour switches are files
in ROOT, read at every request:
  mode      "norange": answer every GET with 200 and the whole file;
            "wrongrange": answer 206 but name a range that starts one byte later;
            "slow": send 512 bytes every 20 ms;
            "hang": send the headers, then nothing.
  stallonce the next range request sends half its bytes, waits this many seconds,
            then closes (the file is removed when used).
Every request is appended to ROOT/requests.log as "METHOD PATH RANGE".
"""
import http.server
import os
import re
import ssl
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import https_serve  # noqa: E402

cert, key, root, portfile = sys.argv[1:5]
lock = threading.Lock()


def switch(name):
    try:
        with open(os.path.join(root, name)) as f:
            return f.read().strip()
    except OSError:
        return ""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def target(self):
        path = self.path.split("?", 1)[0]
        if not path.startswith("/files/") or ".." in path:
            return None
        full = os.path.join(root, path.lstrip("/"))
        return full if os.path.isfile(full) else None

    def log_request_line(self):
        with lock, open(os.path.join(root, "requests.log"), "a") as log:
            log.write("%s %s %s\n" % (self.command, self.path, self.headers.get("Range", "-")))

    def do_HEAD(self):
        self.log_request_line()
        path = self.target()
        if not path:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(os.path.getsize(path)))
        self.end_headers()

    def do_GET(self):
        self.log_request_line()
        path = self.target()
        if not path:
            self.send_error(404)
            return
        with open(path, "rb") as f:
            data = f.read()
        mode = switch("mode")
        wanted = re.match(r"^bytes=(\d+)-(\d+)$", self.headers.get("Range", ""), re.I)
        if not wanted or mode == "norange":
            body, status, first = data, 200, None
        else:
            first, last = int(wanted.group(1)), min(int(wanted.group(2)), len(data) - 1)
            body, status = data[first:last + 1], 206
        self.send_response(status)
        if status == 206:
            shown = first + 1 if mode == "wrongrange" else first
            self.send_header("Content-Range", "bytes %d-%d/%d" % (shown, first + len(body) - 1, len(data)))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "hang":
            time.sleep(30)
            return
        stall = ""
        with lock:
            if status == 206 and os.path.exists(os.path.join(root, "stallonce")):
                stall = switch("stallonce")
                os.remove(os.path.join(root, "stallonce"))
        try:
            if stall:
                self.wfile.write(body[:len(body) // 2])
                self.wfile.flush()
                time.sleep(float(stall))
                self.close_connection = True
                return
            if mode == "slow":
                for i in range(0, len(body), 512):
                    self.wfile.write(body[i:i + 512])
                    self.wfile.flush()
                    time.sleep(0.02)
                return
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            self.close_connection = True

    def log_message(self, *args):
        pass


https_serve.serve(Handler, cert, key, portfile)
