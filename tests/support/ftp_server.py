#!/usr/bin/python3
"""A throw-away FTP server on the loopback interface for tests.

    ftp_server.py ROOT USER PASSWORD

Serves ROOT to USER (read and write) on 127.0.0.1 at a free port, which it
prints as the first line of its output. It stops when its standard input
closes (the test that started it ended) or after two minutes, whichever comes
first.
"""
import logging
import select
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password = sys.argv[1:4]
logging.basicConfig(level=logging.WARNING)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")


class Handler(FTPHandler):
    pass


Handler.authorizer = authorizer
Handler.permit_foreign_addresses = False
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)

end = time.monotonic() + 120
while time.monotonic() < end:
    server.serve_forever(timeout=0.05, blocking=False)
    ready, _, _ = select.select([sys.stdin], [], [], 0)
    if ready and not sys.stdin.buffer.read1(64):
        break
server.close_all()
