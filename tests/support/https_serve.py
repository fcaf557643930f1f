"""Serving a test's request handler over HTTPS on localhost, for the stand-ins of the
program's web services.

serve(Handler, cert, key, portfile) listens on a free port of 127.0.0.1 with the given
certificate, writes the port to PORTFILE (whole, by a rename), serves until standard
input ends, then returns.
"""
import http.server
import os
import ssl
import sys
import threading


def serve(handler, cert, key, portfile):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(portfile + ".tmp", "w") as f:
        f.write(str(server.server_port))
    os.rename(portfile + ".tmp", portfile)
    threading.Thread(target=lambda: (sys.stdin.read(), server.shutdown()), daemon=True).start()
    server.serve_forever()
