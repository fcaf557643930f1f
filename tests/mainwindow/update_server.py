#!/usr/bin/env python3
"""A stand-in for the update service, over HTTPS on localhost.

    update_server.py CERT KEY ROOT PORTFILE

Answers "/verinfo?...&type=KEY" with the bytes of ROOT/KEY and any other path with
ROOT/<path>; "{PORT}" in an answer becomes the server's port. A missing file gives 404;
a file ROOT/<name>.hang makes that request wait without an answer. Every requested path
is appended to ROOT/requests.log. The chosen port is written to PORTFILE.
"""
import http.server
import os
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import https_serve  # noqa: E402

cert, key, root, portfile = sys.argv[1:5]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(os.path.join(root, "requests.log"), "a") as log:
            log.write(self.path + "\n")
        parsed = urllib.parse.urlsplit(self.path)
        if parsed.path == "/verinfo":
            name = urllib.parse.parse_qs(parsed.query).get("type", [""])[0]
        else:
            name = parsed.path.lstrip("/")
        if not name or "/" in name or name.startswith("."):
            self.send_error(404)
            return
        if os.path.exists(os.path.join(root, name + ".hang")):
            time.sleep(30)
            return
        path = os.path.join(root, name)
        if not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read().replace(b"{PORT}", str(self.server.server_port).encode())
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


https_serve.serve(Handler, cert, key, portfile)
