#!/usr/bin/python3
"""A throw-away HTTPS server on the loopback interface for tests.

    tls_server.py CERTIFICATE KEY

Answers every GET with "200 OK" and the text "ok" over TLS, showing
CERTIFICATE, on 127.0.0.1 at a free port, which it prints as the first line of
its output. It stops when its standard input closes (the test that started it
ended) or after two minutes, whichever comes first.
"""
import http.server
import select
import ssl
import sys
import time

certificate, key = sys.argv[1:3]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"ok"
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
server.timeout = 0.05
print(server.server_address[1], flush=True)

end = time.monotonic() + 120
while time.monotonic() < end:
    try:
        server.handle_request()
    except (ssl.SSLError, OSError):
        pass   # a client that refused the certificate
    ready, _, _ = select.select([sys.stdin], [], [], 0)
    if ready and not sys.stdin.buffer.read1(64):
        break
server.server_close()
